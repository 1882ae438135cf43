#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <string>
#include <vector>

namespace glimmer {

class Player;

/// Makes the achievement's state when the player has none; an existing one is left as it is.
namespace CreateAchievementStateCommand {
struct Args {
    int AchievementEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace CreateAchievementStateCommand

/// Records that the player has been told of every tier that the score reaches now.
namespace AchievementNotificationSeenCommand {
struct Args {
    int AchievementEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace AchievementNotificationSeenCommand

/// Pays the current tier and moves on to the next: with `tier_reset` the goal is taken off the score, and after the
/// last tier the group's completion is counted and recycled tiers start over. It does not check that the score
/// reaches the goal; its caller does. Answers a `ClaimAchievementTierRewardsResult`.
namespace ClaimAchievementTierRewardsCommand {
struct Args {
    int EntityTemplateId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimAchievementTierRewardsCommand

/// Adds to the score as it stands, uncapped: the caller caps it. A score that resets at the end of a day is given its
/// next reset.
namespace ScoreAchievementCommand {
struct Args {
    int EntityTemplateId = 0;
    int Score = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ScoreAchievementCommand

/// Drops the score to the goal score of the highest tier that it reaches, or to 0.
namespace ResetAchievementScoreCommand {
struct Args {
    int AchievementEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ResetAchievementScoreCommand

/// Forgets a group's state; its achievements keep theirs.
namespace RemoveAchievementGroupStateCommand {
struct Args {
    int AchievementGroupEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace RemoveAchievementGroupStateCommand

/// Hands out new achievements in a group, each in the place of the removed one at the same position. With a
/// `PickCount`, it draws that many of the candidates in place of `AddAchievementEtids`. Answers those it handed out as
/// a `GroupAchievementPicksResult`.
namespace ReplaceAchievementsInGroupCommand {
struct Args {
    int AchievementGroupEtid = 0;
    std::vector<int> RemoveAchievementEtids;
    std::vector<int> AddAchievementEtids;
    std::vector<game::GroupAchievementCandidate> Candidates;
    int PickCount = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ReplaceAchievementsInGroupCommand

/// For commands: starts the achievements afresh as a group hands them out. Each state is made when missing and reset,
/// its first tier's goal locked in if it locks goals, its "_seen" flag cleared, and an achievement of opening the app
/// on a new day begins at 1, for the day of its handing out. The goal is chosen at `now`, the command's time.
void ActivateAchievements(Player& player, const std::vector<int>& achievementEtids, DateTime now);

/// For commands: draws up to `count` of a group's candidates, none twice, on the player's default stream, which goes on
/// with the saved player. A required one is taken first, without a draw; otherwise one of the fresh ones, or of all
/// when none is fresh. The engagement readings of those drawn are stored, for their goals to be scaled by.
std::vector<int>
DrawGroupAchievements(Player& player,
                      const google::protobuf::RepeatedPtrField<game::GroupAchievementCandidate>& candidates, int count);

/// The flag that marks an achievement as seen, by its template's name.
std::string AchievementSeenFlag(const Player& player, int achievementEtid);

} // namespace glimmer
