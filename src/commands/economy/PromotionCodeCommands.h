#pragma once

#include "commands/economy/GrantManager.h"
#include "schema/player_command.pb.h"

#include <string>
#include <string_view>

namespace glimmer {

/// A promotion code as it is checked, recorded and compared: in upper case, without blanks around it.
std::string NormalizedPromotionCode(std::string_view typed);

/// Pays what the promotion-code service granted for a code, once for each code and player. A code that the player
/// has applied already, in any letter case, is refused.
namespace ApplyTrustedPromotionCodeCommand {
struct Args {
    std::string PromotionCode;
    GrantSequence Grants = {};
    /// Makes the account a gratis one: subscriber rewards without a subscription.
    bool IsGratis = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace ApplyTrustedPromotionCodeCommand

} // namespace glimmer
