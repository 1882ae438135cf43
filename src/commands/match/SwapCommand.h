#pragma once

#include "schema/player_command.pb.h"

#include <map>
#include <string>

/// Sends letters of the rack back and brings in as many new ones, which its result lists.
namespace glimmer::MatchPlayerTurnLetterSwapCommand {

enum class SwapPaymentType { Free, SwapResource, Rv, Gems, ReplayTurn };

/// `letters` says how many of each go back. `forceLetters` come in, in order, instead of those of the sequence.
game::PlayerCommand Create(const std::string& matchId, const std::string& matchLetters,
                           const std::map<std::string, int>& letters, int costEtid, int costAmount, bool isRv,
                           const std::string& forceLetters, bool isReplayTurn);

} // namespace glimmer::MatchPlayerTurnLetterSwapCommand
