#pragma once

#include "schema/player_command.pb.h"

#include <map>
#include <string>

/// Sends letters of the rack back and brings in as many new ones, which its result lists.
namespace glimmer::MatchPlayerTurnLetterSwapCommand {

enum class SwapPaymentType { Free, SwapResource, Rv, Gems, ReplayTurn };

struct Args {
    std::string MatchId;
    /// 0 for a free swap.
    int CostResourceEtid = 0;
    int CostResourceAmount = 0;
    /// The letters sent back, and how many of each.
    std::map<std::string, int> Letters;
    std::string MatchLetters;
    /// Paid with a rewarded video.
    bool IsRv = false;
    /// Brought in, in order, instead of the letters of the sequence.
    std::string ForceLetters;
    bool IsReplayTurn = false;
    /// Paid in gems beforehand, as the new rack of a replay is: counts as a swap for gems.
    bool SentBackForGems = false;
};
game::PlayerCommand Create(const Args& args);

} // namespace glimmer::MatchPlayerTurnLetterSwapCommand
