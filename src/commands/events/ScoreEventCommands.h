#pragma once

#include "schema/player_command.pb.h"

#include <vector>

// The player's side of high-score and total-score events. Every game of a kind is played as a local match under the
// kind's fixed id; the score itself lives on the event service.

namespace glimmer {

inline constexpr char NotEnoughTicketsError[] = "not enough tickets";

/// Enters a new game: counts the try, and takes the ticket cost once the free tries are used up. A game entered by
/// a rewarded video is free.
namespace EventHighScoreBeginCommand {
struct Args {
    int64_t EventId = 0;
    bool IsRv = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace EventHighScoreBeginCommand

/// Ends the game, also when the player left it: the fixed match is resolved and its turn forgotten.
namespace EventHighScoreFinishCommand {
struct Args {
    int64_t EventId = 0;
    int Score = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace EventHighScoreFinishCommand

/// Pays the reward tier of the final place (from 1; -1 for none) and removes the player's entry.
namespace EventHighScoreCollectCommand {
struct Args {
    int64_t EventId = 0;
    int Rank = -1;
};
game::PlayerCommand Create(const Args& args);
} // namespace EventHighScoreCollectCommand

/// Removes the entries of events that the service no longer knows.
namespace EventHighScoreCleanupCommand {
struct Args {
    std::vector<int64_t> EventIds;
};
game::PlayerCommand Create(const Args& args);
} // namespace EventHighScoreCleanupCommand

namespace EventTotalScoreBeginCommand {
using Args = EventHighScoreBeginCommand::Args;
game::PlayerCommand Create(const Args& args);
} // namespace EventTotalScoreBeginCommand

namespace EventTotalScoreFinishCommand {
using Args = EventHighScoreFinishCommand::Args;
game::PlayerCommand Create(const Args& args);
} // namespace EventTotalScoreFinishCommand

namespace EventTotalScoreCollectCommand {
using Args = EventHighScoreCollectCommand::Args;
game::PlayerCommand Create(const Args& args);
} // namespace EventTotalScoreCollectCommand

namespace EventTotalScoreCleanupCommand {
using Args = EventHighScoreCleanupCommand::Args;
game::PlayerCommand Create(const Args& args);
} // namespace EventTotalScoreCleanupCommand

} // namespace glimmer
