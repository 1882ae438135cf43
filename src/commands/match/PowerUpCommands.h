#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>
#include <vector>

// What a player may buy in and around a duel. Prices are in gems, and one below 1 is free.
namespace glimmer {

/// Adds a letter to the rack at once, and to the racks that follow. Its result names the letter.
namespace MatchPlayerActivateExtraLetterCommand {
game::PlayerCommand Create(const std::string& matchId, int cost, const std::string& matchLetters);
}

/// Only takes the price: the replay itself is a swap.
namespace MatchPlayerActivateReplayTurnCommand {
game::PlayerCommand Create(int cost);
}

/// Marks the turn's hint as bought, and keeps the word unless it is empty. Charges nothing.
namespace MatchAddHintWordCommand {
game::PlayerCommand Create(const std::string& matchId, const std::string& word);
}

/// Buys multipliers for one player's side of the board, and waits until the match's state is stored.
namespace FinishExtraBoosterSelectionCommand {

game::PlayerCommand Create(const std::string& matchId, std::int64_t playerId,
                           const std::vector<game::ExtraBoosterModifierData>& extraBoosters, int gemsCost);

/// False when the service did not take the state. The player has then paid nothing and may choose again.
bool WasStored(const game::PlayerCommandResult& result);

} // namespace FinishExtraBoosterSelectionCommand

/// Gives the offer's grants, which its result lists. Only an offer priced in gems is paid for here.
namespace ClaimHardBotOfferCommand {
game::PlayerCommand Create(const game::HardBotOffer& hardBotOffer);
}

} // namespace glimmer
