/*
 * Sells extras for a duel: a drawn letter, a replayed turn, boosters and bot offers, and also
 * records hints. Commands that cost something go through TryPay, which takes the whole price or
 * nothing, and go on only if it succeeds. Extra letters and hints also change the turn state of
 * the match, which must exist by then. The amounts come from the command, and the currency is the
 * default one of Price.
 */
#include "commands/match/PowerUpCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "commands/match/Payment.h"
#include "commands/match/Rack.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PowerUpCommands"};

CommandResult Execute(const game::MatchPlayerActivateExtraLetterCommand& command, CommandContext& context) {
    Log.Info("Executing MatchPlayerActivateExtraLetter command.");
    // Both requirements stand before the payment, so a command they turn down has not taken any
    // gems.
    game::PlayerTurnState& turn = RequireTurnState(context.Player, command.match_id());
    RequireMatchLetters(command.match_letters());
    // Only the amount is given, so the price falls back to premium currency.
    if (!TryPay(context.Player, {command.cost()}, context.CommandTime, GrantContextType::ExtraLetter)) {
        return Fail("not enough currency");
    }

    game::MatchPlayerActivateExtraLetterCommandResult result;
    // The rack works on the turn state itself and the match's letters, and lives just for this
    // draw.
    result.set_new_letter(Rack(turn, command.match_letters()).Draw());
    turn.set_extra_letter_activated(true);
    return Ok(result);
}

// Names no match and touches only the balance, so it needs no turn state.
CommandResult Execute(const game::MatchPlayerActivateReplayTurnCommand& command, CommandContext& context) {
    Log.Info("Executing MatchPlayerActivateReplayTurn command.");
    if (!TryPay(context.Player, {command.cost()}, context.CommandTime, GrantContextType::ReplayTurn)) {
        return Fail("not enough currency");
    }
    return Ok();
}

CommandResult Execute(const game::MatchAddHintWordCommand& command, CommandContext& context) {
    game::PlayerTurnState& turn = RequireTurnState(context.Player, command.match_id());
    // Words add up over several commands. Without a word the turn is still marked below, so the
    // flag alone does not mean that a word is stored.
    if (!command.word().empty()) {
        turn.add_hint_words(command.word());
    }
    turn.set_hint_powerup_purchased(true);
    return Ok();
}

CommandResult Execute(const game::FinishExtraBoosterSelectionCommand& command, CommandContext& context) {
    // With no boosters a gems_cost of 50 becomes 0, and the command succeeds even on an empty
    // balance.
    const Price price{command.boosters().empty() ? 0 : command.gems_cost()};
    if (!TryPay(context.Player, price, context.CommandTime, GrantContextType::ExtraBooster)) {
        // A failed TryPay has taken nothing, so the balance named in the message is the one the
        // price was checked against.
        return FailToPay(context.Player, price, context.CommandTime);
    }
    return Ok();
}

CommandResult Execute(const game::ClaimHardBotOfferCommand& command, CommandContext& context) {
    const game::HardBotOffer& offer = command.offer();
    // Other offer types skip the payment through the short circuit. The price must be taken before
    // the grants are given: with 30 gems and a price of 50 the command fails and gives nothing,
    // whereas gems among the grants could otherwise help to pay for the offer itself.
    if (offer.offer_type() == game::HardBotOfferType_Gems &&
        !TryPay(context.Player, {offer.gem_price()}, context.CommandTime, GrantContextType::HardBotOffer)) {
        return Fail("cant afford offer gem price");
    }
    const GrantResult given = GrantManager::ProcessGrants(offer.grants(), context.Player, context.CommandTime,
                                                          GrantContextType::HardBotOffer);
    return OkWithGrants(given.AllGrants);
}

GLIMMER_COMMAND(MatchPlayerActivateExtraLetterCommand);
GLIMMER_COMMAND(MatchPlayerActivateReplayTurnCommand);
GLIMMER_COMMAND(MatchAddHintWordCommand);
// The match service holds the boosters before their gems are taken: saved at once, or a crash would give them back.
GLIMMER_COMMAND(FinishExtraBoosterSelectionCommand, Booked);
GLIMMER_COMMAND(ClaimHardBotOfferCommand);

} // namespace

game::PlayerCommand MatchPlayerActivateExtraLetterCommand::Create(const Args& args) {
    game::MatchPlayerActivateExtraLetterCommand command;
    command.set_match_id(args.MatchId);
    command.set_cost(args.Cost);
    command.set_match_letters(args.MatchLetters);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MatchPlayerActivateReplayTurnCommand::Create(const Args& args) {
    game::MatchPlayerActivateReplayTurnCommand command;
    command.set_cost(args.Cost);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MatchAddHintWordCommand::Create(const Args& args) {
    game::MatchAddHintWordCommand command;
    command.set_match_id(args.MatchId);
    command.set_word(args.Word);
    return InEnvelope(std::move(command));
}

// The match and player ids travel along, but Execute decides by the boosters and their cost alone.
game::PlayerCommand FinishExtraBoosterSelectionCommand::Create(const Args& args) {
    game::FinishExtraBoosterSelectionCommand command;
    command.set_match_id(args.MatchId);
    command.set_player_id(args.PlayerId);
    command.mutable_boosters()->Add(args.Boosters.begin(), args.Boosters.end());
    command.set_gems_cost(args.GemsCost);
    return InEnvelope(std::move(command));
}

// Copies the whole offer, and Execute takes the type, price and grants from this copy.
game::PlayerCommand ClaimHardBotOfferCommand::Create(const game::HardBotOffer& hardBotOffer) {
    game::ClaimHardBotOfferCommand command;
    *command.mutable_offer() = hardBotOffer;
    return InEnvelope(std::move(command));
}

} // namespace glimmer
