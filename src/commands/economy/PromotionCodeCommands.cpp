/*
 * Applies a promotion code to a player's account and pays its grants. The code is normalized and
 * looked up among those already on the player's record, and a match fails the command before
 * anything changes. Otherwise the code is recorded, the account is made gratis if the command says
 * so, and the grants are processed last.
 */
#include "commands/economy/PromotionCodeCommands.h"

#include "commands/Command.h"
#include "common/Containers.h"
#include "common/Text.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PromotionCodeCommands"};

CommandResult Execute(const game::ApplyTrustedPromotionCodeCommand& command, CommandContext& context) {
    Log.Info("Executing ApplyTrustedPromotionCode command.");
    Player& player = context.Player;
    const std::string code = NormalizedPromotionCode(command.promotion_code());
    if (Contains(player.Record().applied_promotion_codes(), code)) {
        return Fail("Duplicate promotion code applied!");
    }
    player.Record().add_applied_promotion_codes(code);
    if (command.is_gratis()) {
        player.SetGratis(true, context.CommandTime);
    }
    GrantManager::ProcessGrants(command.grants(), player, context.CommandTime, GrantContextType::PromoCode);
    return Ok();
}

} // namespace

// Both the lookup and the record in `Execute` use this form, so " abc1 " and "ABC1" count as one
// code.
std::string NormalizedPromotionCode(std::string_view typed) {
    return Trim(ToUpper(typed));
}

game::PlayerCommand ApplyTrustedPromotionCodeCommand::Create(const Args& args) {
    game::ApplyTrustedPromotionCodeCommand command;
    command.set_promotion_code(args.PromotionCode);
    command.mutable_grants()->Add(args.Grants.begin(), args.Grants.end());
    command.set_is_gratis(args.IsGratis);
    return InEnvelope(std::move(command));
}

GLIMMER_COMMAND(ApplyTrustedPromotionCodeCommand, CommandTraits{.Urgent = true, .ServerOnly = true});

} // namespace glimmer
