#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/DeedCommands.h"
#include "commands/match/LocalMatchCommands.h"
#include "commands/match/Payment.h"
#include "commands/match/PowerUpCommands.h"
#include "commands/match/TurnCommands.h"
#include "common/ProtoJson.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/BotTurnOffers.h"
#include "game/Deeds.h"
#include "game/MatchStats.h"
#include "game/TurnTexts.h"
#include "game/ZorbickGameManager.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

#include <stdexcept>

namespace glimmer {
namespace {

constexpr Logger Log{"ZorbickGameManager"};

/// Boosters bought for a match, as the save keeps them from before the match service hears of them until their price
/// is booked: a kill after the service took them and before the payment was saved leaves them to the next start.
constexpr std::string_view BoosterDeed = "ExtraBoosters ";

/// The boosters' price, booked with the end of their deed in one batch and saved at once.
Task<> PayForBoosters(std::string matchId, std::vector<game::ExtraBoosterModifierData> boosters, int gemsCost,
                      std::string deedKey) {
    std::vector<game::PlayerCommand> commands{
        FinishExtraBoosterSelectionCommand::Create({.MatchId = std::move(matchId),
                                                    .PlayerId = GameState::Player->Id(),
                                                    .Boosters = std::move(boosters),
                                                    .GemsCost = gemsCost})};
    if (!deedKey.empty()) {
        commands.push_back(ForgetPendingDeedCommand::Create(deedKey));
    }
    for (Task<game::PlayerCommandResult>& booked : EnqueueTogether(std::move(commands))) {
        co_await booked;
    }
}

/// One turn to catch up, and one to go ahead.
constexpr int TurnsPerBotAnswer = 2;

struct BotAnswer {
    game::MatchGameState State;
    BotTurn LastTurn;
};

/// Throws when no bot plays.
const DuelBot& Bot() {
    const DuelBot* const bot = DuelBots.Find("Bots");
    if (!bot) {
        throw std::logic_error("No bot plays the bot's side of a duel");
    }
    return *bot;
}

Task<BotAnswer> PlayBotAnswer(MatchPtr match, game::MatchGameState state) {
    BotTurn turn;
    for (int played = 0; played < TurnsPerBotAnswer && !IsMatchComplete(state); ++played) {
        turn = co_await Bot().NextTurn(*match, state);
        SubmitBotTurn(state, {turn.WordSlotIndex, turn.TurnScore, turn.Word}, turn.DebugText);
        MatchStats::CountBotTurn(*match, state, turn);
    }
    co_return BotAnswer{std::move(state), std::move(turn)};
}

TurnReport DescribePlayerMove(const Match& match, const game::MatchGameState& state) {
    const TurnSummary turn = GetPnDataForTurn(match.DeserializedGameState.value(), state);
    const auto opponent = match.OpponentProfile();
    return {.TurnDescription = GenerateTurnDescription(GameState::Player->Id(), turn.TurnScore),
            .PushNotifText = GeneratePushNotifText(state.turns_size(), turn.TurnScore, opponent.get(),
                                                   turn.IsMatchComplete, /*asOpponent=*/false),
            .PushNotifTitle = GeneratePushNotifTitle(state.turns_size(), opponent.get(), /*asOpponent=*/false)};
}

NextBotMove DescribeBotMove(const Match& match, const BotAnswer& answer) {
    const auto bot = match.OpponentProfile();
    const int turnCount = answer.State.turns_size();
    const int score = answer.LastTurn.TurnScore;
    const bool endsMatch = IsMatchComplete(answer.State);
    return {.BotTurnData = ToProtoJson(answer.State),
            .BotTurnDelay = answer.LastTurn.BotTurnDelay,
            .BotNewMoveDescription = GenerateTurnDescription(match.OpponentId(), score),
            .BotNextMovePNTitle = GeneratePushNotifTitle(turnCount, bot.get(), /*asOpponent=*/true),
            .BotNextMovePNBody = GeneratePushNotifText(turnCount, score, bot.get(), endsMatch, /*asOpponent=*/true),
            .BotNextMoveCompleted = endsMatch};
}

Task<> HandOverLocally(MatchPtr match, game::MatchGameState state) {
    const bool isComplete = IsMatchComplete(state);
    const BotAnswer answer = co_await PlayBotAnswer(match, std::move(state));
    co_await Enqueue(MatchLocalSubmitTurnCommand::Create(
        {.MatchId = match->UniqueId, .GameState = answer.State, .IsComplete = isComplete}));
}

Task<PassTurnResult> HandOverToService(MatchPtr match, game::MatchGameState state) {
    const TurnReport report = DescribePlayerMove(*match, state);
    if (IsMatchComplete(state)) {
        co_return co_await ServiceLocator::Matches->CompleteMatch(match, state, GetWinningPlayer(state), report);
    }
    NextBotMove botMove;
    if (match->IsBotMatch) {
        botMove = DescribeBotMove(*match, co_await PlayBotAnswer(match, state));
    }
    co_return co_await ServiceLocator::Matches->PassTurn(match, state, report, botMove);
}

/// False for a match that has been resolved meanwhile, which has no turn state to attach anything to.
Task<bool> Attach(game::MatchGameState state, bool detach = false) {
    if (!GameState::Player->Record().player_turn_states().contains(state.match_id())) {
        co_return false;
    }
    const auto result =
        co_await Enqueue(MatchPlayerTurnAttachGameStateCommand::Create({.GameState = state, .Detach = detach}));
    co_return result.successful();
}

/// The turn is booked only once it is stored, so that a failure leaves rack, statistics and chest as they were.
Task<bool> HandOver(MatchPtr match, game::MatchGameState state) {
    if (match->IsLocalMatch()) {
        state = co_await EndPlayerTurns(std::move(state));
        co_await HandOverLocally(match, state);
    } else if (const PassTurnResult handed = co_await HandOverToService(match, state); handed.WasSuccessful) {
        state = co_await EndPlayerTurns(std::move(state));
    } else {
        if (IsUnanswered(handed) && ServiceLocator::Presenter) {
            // The turn's answer did not come: the word goes back to the stage, and the player is told why, rather than
            // left to think that the tap did not register. Only the service's list of matches, when it came, tells
            // that the word was not played.
            WrapErrors(ServiceLocator::Presenter->Alert(
                Loc::alize("turn_unanswered_header"),
                Loc::alize(handed.IsKnownUntaken ? "turn_unanswered_body" : "turn_unknown_body")));
        }
        co_return false;
    }
    co_await Attach(state, /*detach=*/true);
    co_return true;
}

/// A match whose state the service keeps, and ends with however it ends: by play, a concession or a time-out. A person
/// on the other side may be watching it too. The service never forfeits the first lesson, played alone, whose every
/// word is one after which the player goes on: it ends by play or by a concession, which carry its state.
bool IsKeptByService(const Match& match, const game::MatchGameState& state) {
    return !match.IsLocalMatch() && match.IsInProgress() && !IsSoloMatch(state);
}

/// For a turn after which the player goes on, or has finished a match played alone. The turn is attached already, so
/// a save that holds its booking holds the board that shows it too. False when the service refused the turn: the
/// match has ended meanwhile, and the screen shows that end rather than the turn, which books nothing, as a refused
/// pass does.
Task<bool> KeepTurn(MatchPtr match, game::MatchGameState state) {
    // Rather than with the turn that passes, which may never come: the rival's open game shows it at once, and a match
    // that the player gives up or lets run out of time ends with it. A turn that did not reach the service stays the
    // player's, and the pass carries it; a start after a kill books one that did.
    const bool isShared = !IsMatchOver(state) && IsKeptByService(*match, state);
    if (isShared && !co_await ServiceLocator::Matches->ShareKeptTurn(match, state)) {
        co_return false;
    }
    const int sharedPlace = RequireMyPlayer(state).letter_index();
    state = co_await EndPlayerTurns(std::move(state));
    // With the player's new place in the letters, which the service's copy holds too: a device that a kill leaves
    // without its save deals on from there.
    co_await Attach(state);
    if (isShared && RequireMyPlayer(state).letter_index() != sharedPlace) {
        co_await ServiceLocator::Matches->ShareKeptTurn(match, state);
    }
    if (IsMatchOver(state)) {
        co_await ServiceLocator::Matches->CompleteMatch(match, state, GetWinningPlayer(state));
    }
    co_return true;
}

} // namespace

Task<bool> ZorbickGameManager::SubmitPlayerTurn(MatchPtr match, int turnScore, int wordSlotIndex, std::string word) {
    return PlayTurn(std::move(match), PlayedWord{wordSlotIndex, turnScore, std::move(word)});
}

Task<bool> ZorbickGameManager::SkipPlayerTurn(MatchPtr match) {
    return PlayTurn(std::move(match), std::nullopt);
}

Task<bool> ZorbickGameManager::PlayTurn(MatchPtr match, std::optional<PlayedWord> word) {
    const game::MatchGameState original = RequireGameState(match);
    // Until the turn is handed over or taken back, the board that it is attached to is not the match's: an end that
    // the service gives the match meanwhile is booked after it.
    const std::string id = match->UniqueId;
    _turnsInPlay.insert(id);
    const ScopeGuard played([this, id] {
        _turnsInPlay.erase(id);
        WrapErrors(BookEndsOfTheService());
    });
    game::MatchGameState state = original;
    if (word) {
        RecordPlayerTurn(state, *word);
    } else {
        RecordSkippedTurn(state);
    }
    // Before anything books the turn: the next start finds it on the board, and books or hands over what is left.
    if (!co_await Attach(state)) {
        co_return false;
    }
    if (ShouldPassTurn(state) ? co_await HandOver(match, state) : co_await KeepTurn(match, state)) {
        co_return true;
    }
    co_await Attach(original);
    co_return false;
}

Task<bool> ZorbickGameManager::FinishInterruptedTurn(MatchPtr match) {
    const auto state = GetGameState(match);
    if (!state || !match->DeserializedGameState) {
        co_return true;
    }
    const bool hasUnsentTurn = state->turns_size() > match->DeserializedGameState->turns_size();
    if (hasUnsentTurn && match->IsInProgress() && ShouldPassTurn(*state)) {
        co_return co_await HandOver(match, *state);
    }
    co_await EndPlayerTurns(*state);
    co_return true;
}

Task<bool> ZorbickGameManager::BuyExtraBoosters(std::string matchId,
                                                std::vector<game::ExtraBoosterModifierData> boosters, int gemsCost) {
    const int64_t me = GameState::Player->Id();
    const MatchPtr match = GetMatch(matchId);
    std::optional<game::MatchGameState> state = match ? GetGameState(match) : std::nullopt;
    game::MatchGamePlayer* side = state ? GetPlayer(*state, me) : nullptr;
    if (!side) {
        Log.Error("Player {} is not in match {}", me, matchId);
        co_return false;
    }
    const Price price{boosters.empty() ? 0 : gemsCost};
    if (!CanPay(*GameState::Player, price, GameTime::Now())) {
        Log.Error("The extra boosters of {} cost {}, which the player cannot pay", matchId, price.Amount);
        co_return false;
    }

    game::ExtraBoosterData& data = *side->mutable_extra_booster_data();
    std::string deedKey;
    if (price.Amount > 0) {
        deedKey =
            co_await Deeds::Begin(fmt::format("{}{}", BoosterDeed, matchId), {{"MatchId", matchId},
                                                                              {"GemsCost", gemsCost},
                                                                              {"HeldBefore", data.boosters_size()},
                                                                              {"Bought", boosters.size()}});
        if (deedKey.empty()) {
            Log.Error("The extra boosters of {} could not be kept in the save before they were sent", matchId);
            co_return false;
        }
    }
    data.set_is_extra_booster_selected(true);
    if (price.Amount > 0) {
        data.mutable_boosters()->Add(boosters.begin(), boosters.end());
    }
    if (!co_await ServiceLocator::Matches->UpdateMatchState(match, std::move(*state))) {
        // A lost connection is no reason to panic the game, as a refusal would. The service may have taken them all
        // the same: the deed stays for the next start, which looks at its copy.
        Log.Warn("Failed to store the extra boosters {}", matchId);
        co_return false;
    }
    co_await PayForBoosters(matchId, std::move(boosters), gemsCost, std::move(deedKey));
    co_return true;
}

Task<> ZorbickGameManager::SettleBoughtBoosters() {
    for (const game::PendingDeed& deed : Deeds::Kept(BoosterDeed)) {
        const Json details = Deeds::DetailsOf(deed);
        const std::string matchId = details.value("MatchId", "");
        const MatchPtr match = GetMatch(matchId);
        std::optional<game::MatchGameState> state;
        if (match && ServiceLocator::Matches) {
            state = co_await ServiceLocator::Matches->FetchMatchState(match, /*skipCache=*/true);
            if (!state) {
                // Unanswered: the next start looks again.
                continue;
            }
        }
        const game::MatchGamePlayer* side = state ? GetPlayer(*state, GameState::Player->Id()) : nullptr;
        const int held = side ? side->extra_booster_data().boosters_size() : 0;
        const int bought = details.value("Bought", 0);
        const int gemsCost = details.value("GemsCost", 0);
        if (bought <= 0 || held < details.value("HeldBefore", 0) + bought) {
            Log.Info("The extra boosters of {} never reached the match service; nothing is charged", matchId);
            co_await Deeds::Finish(deed.key());
            continue;
        }
        if (!CanPay(*GameState::Player, Price{gemsCost}, GameTime::Now())) {
            Log.Error("The extra boosters of {} cost {}, which the player no longer has; they are not charged", matchId,
                      gemsCost);
            co_await Deeds::Finish(deed.key());
            continue;
        }
        const auto& kept = side->extra_booster_data().boosters();
        co_await PayForBoosters(matchId, {kept.end() - bought, kept.end()}, gemsCost, deed.key());
    }
}

} // namespace glimmer
