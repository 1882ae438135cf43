#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "engine/core/Logger.h"
#include "engine/scene/Scene.h"
#include "game/Deeds.h"
#include "game/GameStakesManager.h"
#include "game/ZorbickGameManager.h"
#include "game/bots/BotFrequencyTuning.h"
#include "game/bots/BotTurnGenerator.h"
#include "game/bots/FeatureHardBotManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/matches/GameMatchManager.h"
#include "player/Player.h"
#include "services/chat/ChatManager.h"
#include "services/matches/MatchManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameMatchManager"};

constexpr char UnknownError[] = "UnknownError";
/// The subject of a search for a match, followed by its format, stake and locale.
constexpr char SearchDeed[] = "FindMatch ";
/// The subject of a challenge or a rematch, followed by its opponent, format, stake and locale.
constexpr char ChallengeDeed[] = "CreateCustomMatch ";

std::string LocaleOrDevices(std::string locale) {
    return locale.empty() ? ServiceLocator::Preferences->Locale() : std::move(locale);
}

/// Each language has a queue of its own.
std::string QueueFor(const std::string& locale) {
    if (locale.empty() || locale == DefaultMatchLocale) {
        return GameMatchManager::MainMatchmakingQueue;
    }
    return fmt::format("{}_{}", GameMatchManager::MainMatchmakingQueue, locale);
}

/// A player with nothing to play gets a bot now and then, which answers sooner than a person.
bool IsQuickplayBotDue(const MatchList& matches) {
    const bool isOccupied = std::ranges::any_of(matches, [](const auto& entry) {
        const Match& match = *entry.second;
        return match.IsInProgress() && (match.IsBotMatch || match.IsLocalPlayersTurn());
    });
    const game::Player& player = GameState::Player->Record();
    const std::chrono::seconds sinceLastBot(ToUnixSeconds(GameTime::Now()) - player.last_bot_match_time());
    return !isOccupied && sinceLastBot > std::chrono::hours(BotFrequencyTuning::QuickplayBotHours) &&
           (player.sequential_bot_matches() < 1 || !BotFrequencyTuning::RequireHuman);
}

bool ShouldAskForBot(const NewMatchRequest& request, const MatchManager& service) {
    if (request.ForceBotMatch) {
        return true;
    }
    const FormatConfiguration* format = FindOrNull(service.Formats(), request.Format);
    if (format && (!format->BotsEnabled || format->BotsDefaulted)) {
        return format->BotsEnabled;
    }
    // Holding Shift down asks for a bot at once, for whoever tries a duel from a keyboard.
    return request.Stakes < 1 && (IsQuickplayBotDue(service.AllMatches()) || Input::IsShiftHeld());
}

/// Gives the record to go on with. A buy-in that fails does not stop the match.
Task<MatchPtr> BuyInIfStaked(MatchPtr match) {
    if (!match->IsStakesMatch()) {
        co_return match;
    }
    co_await ServiceLocator::GameStakes->InitializeHighStakesMatch(match);
    const DepositStakesResult deposit = co_await ServiceLocator::GameStakes->DoBuyIn(match, match->StakesAmount);
    co_return deposit.Successful&& deposit.NewMatchState ? deposit.NewMatchState : match;
}

void ShowCreationFailure(int errorCode) {
    if (errorCode == MatchErrorCodes::TooManyMatches) {
        Log.Info("The list of matches is full, so no new match was begun");
        WrapErrors(ServiceLocator::Presenter->Alert(Loc::alize("create_match_error_max_matches_header"),
                                                    Loc::alize("create_match_error_max_matches_body")));
    } else {
        WrapErrors(ServiceLocator::Presenter->Alert(Loc::alize("create_match_error_generic_header"),
                                                    Loc::alize("create_match_error_generic_body")));
    }
}

/// Nothing when no board could be made.
Task<std::optional<game::MatchGameState>> CreateOpeningState(MatchPtr match, std::string locale, bool botGoFirst,
                                                             MatchKind kind) {
    const FeatureHardBotManager& hardBots = *ServiceLocator::FeatureHardBotManager;
    kind.IsHardBotMatch = match->IsBotMatch && hardBots.IsFeatureUnlocked() && hardBots.ShouldNextBotMatchBeHard();

    game::MatchGameState state;
    try {
        state = ServiceLocator::ZorbickGameManager->CreateMatchGameState(match, locale, kind);
    } catch (const std::exception& error) {
        Log.Error("Failed creating level: {}", error.what());
        co_return std::nullopt;
    }
    state.set_match_id(match->UniqueId);
    if (match->IsBotMatch && botGoFirst) {
        const BotTurn turn = co_await BotTurnGenerator::GenerateTurn(*match, state);
        SubmitBotTurn(state, {turn.WordSlotIndex, turn.TurnScore, turn.Word}, turn.DebugText);
    }
    co_return state;
}

} // namespace

// A search whose answer was lost may have made its match all the same: it is kept in the save under its key until an
// answer comes, and the player's next search of the same kind sends that key again and is answered with that match,
// rather than making a second one with a second stake.
Task<BaseMatchCommandResponse> GameMatchManager::FindMatch(NewMatchRequest request) {
    const std::string deedKey = co_await Deeds::Begin(
        fmt::format("{}{} {} {}", SearchDeed, request.Format.empty() ? GameFormatDefault : request.Format,
                    request.Stakes, request.Locale));
    const BaseMatchCommandResponse response =
        co_await Service().FindMatch({.ScoreName = Player::DefaultMatchMakingScore,
                                      .QueueName = QueueFor(request.Locale),
                                      .IsBotMatch = ShouldAskForBot(request, Service()),
                                      .BotMoveFirst = request.BotGoFirst,
                                      .Format = request.Format,
                                      .IsActiveMatch = true,
                                      .Stakes = request.Stakes,
                                      .Locale = request.Locale,
                                      .ExpiryMessages = GenerateExpiryMessages(request.Format, request.Stakes),
                                      .DeedKey = deedKey});
    if (Deeds::IsAnswered(response)) {
        co_await Deeds::Finish(deedKey);
    }
    co_return response;
}

Task<MatchPtr> GameMatchManager::BeginNewMatch(NewMatchRequest request) {
    request.Locale = LocaleOrDevices(request.Locale);
    request.BotGoFirst = request.BotGoFirst && request.ForceBotMatch;

    const BaseMatchCommandResponse response = co_await FindMatch(request);
    if (response.NewMatch) {
        if (const MatchPtr match = co_await StartOrJoin(co_await BuyInIfStaked(response.NewMatch), request)) {
            co_return match;
        }
        Log.Error("Failed to start new match");
    }
    ShowCreationFailure(response.ErrorCode);
    co_return nullptr;
}

/// A match that comes with a state was begun by someone who has been waiting in the queue.
Task<MatchPtr> GameMatchManager::StartOrJoin(MatchPtr match, NewMatchRequest request) {
    if (match->SerializedGameState.empty()) {
        const auto started = co_await StartMatch(match, request.Locale, request.BotGoFirst, request.Modes);
        co_return started && started->GameState ? started->MatchState : nullptr;
    }
    AddPlayerToMatch(*match, GameState::Player->Id());
    co_return match;
}

Task<CreateMatchResult> GameMatchManager::BeginRematch(MatchPtr match, std::string locale) {
    co_return co_await CreateAndStart({.OpponentPlayerId = match->OpponentId(),
                                       .RematchId = match->UniqueId,
                                       .IsBotMatch = match->IsBotMatch,
                                       .Source = "rematch",
                                       .Format = match->FormatName,
                                       .Stakes = match->StakesAmount,
                                       .ExpiryMessages = GenerateExpiryMessages(*match)},
                                      locale);
}

Task<CreateMatchResult> GameMatchManager::CreateCustomMatch(CustomMatchRequest request) {
    co_return co_await CreateAndStart({.OpponentPlayerId = request.PlayerId,
                                       .Difficulty = request.Difficulty,
                                       .IsBotMatch = request.IsBotMatch,
                                       .Source = request.Source,
                                       .Format = request.Format,
                                       .Stakes = request.Stakes,
                                       .InvitationId = request.InvitationId,
                                       .ExpiryMessages = GenerateExpiryMessages(request.Format, request.Stakes)},
                                      request.Locale);
}

// A challenge or a rematch is kept under its key until an answer comes, as a search is: the next try of the same one
// is answered with the match that a try whose answer was lost made.
Task<CreateMatchResult> GameMatchManager::CreateAndStart(CreateCustomMatchCommand command, std::string locale) {
    command.DeedKey = co_await Deeds::Begin(fmt::format("{}{} {} {} {}", ChallengeDeed, command.OpponentPlayerId,
                                                        command.Format.empty() ? GameFormatDefault : command.Format,
                                                        command.Stakes, locale));
    const std::string deedKey = command.DeedKey;
    const BaseMatchCommandResponse response = co_await Service().CreateCustomMatch(std::move(command));
    if (Deeds::IsAnswered(response)) {
        co_await Deeds::Finish(deedKey);
    }
    if (!response.NewMatch) {
        Log.Error("Failed to create a new match");
        co_return {.ErrorMessage = UnknownError, .ErrorCode = response.ErrorCode};
    }
    const auto started = co_await StartMatch(co_await BuyInIfStaked(response.NewMatch), locale);
    if (!started) {
        co_return {.ErrorMessage = UnknownError};
    }
    OnMatchUpdated.Raise(started->MatchState);
    co_return {.MatchState = started->MatchState, .GameState = started->GameState};
}

Task<std::optional<StartMatchResult>> GameMatchManager::StartMatch(MatchPtr match, std::string locale, bool botGoFirst,
                                                                   MatchKind modes) {
    locale = LocaleOrDevices(locale);
    if (match->SerializedGameState.empty()) {
        const auto state = co_await CreateOpeningState(match, locale, botGoFirst, modes);
        if (!state) {
            co_return std::nullopt;
        }
        if (!StoreMatchData(*match, *state)) {
            Log.Error("Failed to store match data");
            co_return std::nullopt;
        }
    }

    const BaseMatchCommandResponse response =
        co_await Service().StartMatch({.MatchId = match->UniqueId,
                                       .MatchLetters = match->DeserializedGameState.value().match_letters(),
                                       .Locale = locale,
                                       .StoreGameStateOnMatch = true,
                                       .SerializedGameState = match->SerializedGameState});
    if (!response.Successful || !response.NewMatch) {
        Log.Error("StartMatch failed with error code {}", response.ErrorCode);
        co_return std::nullopt;
    }

    const MatchPtr started = response.NewMatch;
    WrapErrors(ServiceLocator::Social->Chat()->DoPresenceSubscribe(started->OpponentId()));
    started->Status = Match::MatchStatus_InProgress;
    OnMatchUpdated.Raise(started);
    ServiceLocator::LevelMatchManager->OnMatchCreated(*started);
    co_return StartMatchResult{started, started->DeserializedGameState};
}

} // namespace glimmer
