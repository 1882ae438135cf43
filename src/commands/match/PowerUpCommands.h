#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>
#include <vector>

// What a player may buy in and around a duel. Prices are in gems, and one below 1 is free.
namespace glimmer {

/// Adds a letter to the rack at once, and to the racks that follow. Its result names the letter.
namespace MatchPlayerActivateExtraLetterCommand {
struct Args {
    std::string MatchId;
    int Cost = 0;
    std::string MatchLetters;
};
game::PlayerCommand Create(const Args& args);
} // namespace MatchPlayerActivateExtraLetterCommand

/// Only takes the price: the replay itself is a swap.
namespace MatchPlayerActivateReplayTurnCommand {
struct Args {
    int Cost = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace MatchPlayerActivateReplayTurnCommand

/// Marks the turn's hint as bought, and keeps the word unless it is empty. Charges nothing.
namespace MatchAddHintWordCommand {
struct Args {
    std::string MatchId;
    std::string Word;
};
game::PlayerCommand Create(const Args& args);
} // namespace MatchAddHintWordCommand

/// Books multipliers for one player's side of the board once the match service has stored them: takes their price,
/// which is nothing without a booster. `ZorbickGameManager::BuyExtraBoosters` asks the service first. Fails for a
/// player who cannot pay.
namespace FinishExtraBoosterSelectionCommand {
struct Args {
    std::string MatchId;
    std::int64_t PlayerId = 0;
    std::vector<game::ExtraBoosterModifierData> Boosters;
    int GemsCost = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace FinishExtraBoosterSelectionCommand

/// Gives the offer's grants, which its result lists. Only an offer priced in gems is paid for here.
namespace ClaimHardBotOfferCommand {
game::PlayerCommand Create(const game::HardBotOffer& hardBotOffer);
}

} // namespace glimmer
