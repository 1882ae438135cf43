#include "commands/match/PowerUpCommands.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "commands/match/Payment.h"
#include "commands/match/Rack.h"
#include "game/ZorbickGameManager.h"
#include "game/matches/GameMatchManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PowerUpCommands"};

constexpr char BoostersNotStoredError[] = "Failed to store the extra boosters";

CommandResult Execute(const game::MatchPlayerActivateExtraLetterCommand& command, CommandContext& context) {
    Log.Info("Executing MatchPlayerActivateExtraLetter command.");
    game::PlayerTurnState* turn = FindTurnState(context.Player, command.match_id());
    if (!turn) {
        return Fail(NoTurnStateError);
    }
    if (command.match_letters().empty()) {
        return Fail(NoMatchLettersError);
    }
    if (!TryPay(context.Player, {command.cost()}, context.CommandTime, GrantContextType::ExtraLetter)) {
        return Fail("not enough currency");
    }

    game::MatchPlayerActivateExtraLetterCommandResult result;
    result.set_new_letter(Rack(*turn, command.match_letters()).Draw());
    turn->set_extra_letter_activated(true);
    return Ok(result);
}

CommandResult Execute(const game::MatchPlayerActivateReplayTurnCommand& command, CommandContext& context) {
    Log.Info("Executing MatchPlayerActivateReplayTurn command.");
    if (!TryPay(context.Player, {command.cost()}, context.CommandTime, GrantContextType::ReplayTurn)) {
        return Fail("not enough currency");
    }
    return Ok();
}

CommandResult Execute(const game::MatchAddHintWordCommand& command, CommandContext& context) {
    game::PlayerTurnState* turn = FindTurnState(context.Player, command.match_id());
    if (!turn) {
        return Fail(NoTurnStateError);
    }
    if (!command.word().empty()) {
        turn->add_hint_words(command.word());
    }
    turn->set_hint_powerup_purchased(true);
    return Ok();
}

/// The price is taken only once the state is stored. No other command can spend the gems in the meantime.
Task<CommandResult> StoreThenPay(MatchPtr match, game::MatchGameState state, std::shared_ptr<Player> player,
                                 Price price, DateTime now) {
    if (!co_await ServiceLocator::Matches->UpdateMatchState(match, std::move(state))) {
        // A lost connection is no reason to panic the game, as a refusal would.
        Log.Warn("{} {}", BoostersNotStoredError, match->UniqueId);
        CommandResult result = Ok();
        result.set_error_message(BoostersNotStoredError);
        co_return result;
    }
    co_return TryPay(*player, price, now, GrantContextType::ExtraBooster) ? Ok() : FailToPay(*player, price, now);
}

Task<CommandResult> Execute(const game::FinishExtraBoosterSelectionCommand& command, CommandContext& context) {
    const MatchPtr match = ServiceLocator::ZorbickGameManager->GetMatch(command.match_id());
    auto state = match ? ServiceLocator::ZorbickGameManager->GetGameState(match) : std::nullopt;
    game::MatchGamePlayer* side = state ? GetPlayer(*state, command.player_id()) : nullptr;
    if (!side) {
        return CompletedTask(Fail("Player {} is not in match {}", command.player_id(), command.match_id()));
    }
    const Price price{command.boosters().empty() ? 0 : command.gems_cost()};
    if (!CanPay(context.Player, price, context.CommandTime)) {
        return CompletedTask(FailToPay(context.Player, price, context.CommandTime));
    }

    game::ExtraBoosterData& data = *side->mutable_extra_booster_data();
    data.set_is_extra_booster_selected(true);
    if (price.Amount > 0) {
        data.mutable_boosters()->MergeFrom(command.boosters());
    }
    return StoreThenPay(match, std::move(*state), GameState::Player.Shared(), price, context.CommandTime);
}

CommandResult Execute(const game::ClaimHardBotOfferCommand& command, CommandContext& context) {
    const game::HardBotOffer& offer = command.offer();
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
GLIMMER_COMMAND(FinishExtraBoosterSelectionCommand);
GLIMMER_COMMAND(ClaimHardBotOfferCommand);

} // namespace

game::PlayerCommand MatchPlayerActivateExtraLetterCommand::Create(const std::string& matchId, int cost,
                                                                  const std::string& matchLetters) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_match_player_activate_extra_letter();
    command.set_match_id(matchId);
    command.set_cost(cost);
    command.set_match_letters(matchLetters);
    return envelope;
}

game::PlayerCommand MatchPlayerActivateReplayTurnCommand::Create(int cost) {
    game::PlayerCommand envelope;
    envelope.mutable_match_player_activate_replay_turn()->set_cost(cost);
    return envelope;
}

game::PlayerCommand MatchAddHintWordCommand::Create(const std::string& matchId, const std::string& word) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_match_add_hint_word();
    command.set_match_id(matchId);
    command.set_word(word);
    return envelope;
}

game::PlayerCommand
FinishExtraBoosterSelectionCommand::Create(const std::string& matchId, std::int64_t playerId,
                                           const std::vector<game::ExtraBoosterModifierData>& extraBoosters,
                                           int gemsCost) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_finish_extra_booster_selection();
    command.set_match_id(matchId);
    command.set_player_id(playerId);
    command.mutable_boosters()->Add(extraBoosters.begin(), extraBoosters.end());
    command.set_gems_cost(gemsCost);
    return envelope;
}

bool FinishExtraBoosterSelectionCommand::WasStored(const game::PlayerCommandResult& result) {
    return result.successful() && result.error_message().empty();
}

game::PlayerCommand ClaimHardBotOfferCommand::Create(const game::HardBotOffer& hardBotOffer) {
    game::PlayerCommand envelope;
    auto& command = *envelope.mutable_claim_hard_bot_offer();
    *command.mutable_offer() = hardBotOffer;
    return envelope;
}

} // namespace glimmer
