#include "base/GameState.h"
#include "base/PreferredLocale.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/match/LocalMatchCommands.h"
#include "commands/match/TurnCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/EnergyManager.h"
#include "game/GamePresenter.h"
#include "game/GameScreenArgs.h"
#include "game/MatchSetUpOffers.h"
#include "game/MatchStats.h"
#include "game/ZorbickGameManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "services/social/PlayerProfile.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ZorbickGameManager"};
constexpr auto CustomMatchSource = "custom";
constexpr auto FtueSource = "ftue";

struct EntryTexts {
    const char* LoadingKey;
    const char* ErrorHeaderKey;
    const char* ErrorBodyKey;
};

constexpr EntryTexts CreateTexts{"creating_match_loading_screen", "create_match_error_header",
                                 "create_match_error_body"};
constexpr EntryTexts EventTexts{"creating_match_loading_screen", "create_match_error_generic_header",
                                "create_match_error_generic_body"};
constexpr EntryTexts PlayTexts{"play_match_loading_screen", "play_match_error_header", "play_match_error_body"};

/// Covers the screen while the flow runs, and tells the player if it fails, unless a step of it already said why, as
/// the match service's refusal of one more match for a full list does.
Task<bool> RunCovered(EntryTexts texts, std::function<Task<bool>()> flow) {
    const std::unique_ptr<ScreenCover> cover = ServiceLocator::Presenter->Cover(Loc::alize(texts.LoadingKey));
    co_await cover->Shown();
    const int alertsBefore = ServiceLocator::Presenter->AlertsShown();
    const bool succeeded = co_await flow();
    if (!succeeded && ServiceLocator::Presenter->AlertsShown() == alertsBefore) {
        WrapErrors(ServiceLocator::Presenter->Alert(Loc::alize(texts.ErrorHeaderKey), Loc::alize(texts.ErrorBodyKey)));
    }
    co_await cover->Hide();
    co_return succeeded;
}

Task<bool> CheckEnergy() {
    if (ServiceLocator::EnergyManager->HasEnergyForNewMatch()) {
        co_return true;
    }
    co_await ServiceLocator::GamePresenter->OfferEnergyRefill();
    co_return false;
}

void ShowGameScreen(const GameScreenArgs& args) {
    WrapErrors(ServiceLocator::Presenter->ShowScreen(GameScreenArgs::ScreenId, args));
}

bool IsResolved(const std::string& matchId) {
    return Contains(GameState::Player->Record().resolved_matches(), matchId);
}

Task<> TakeSeat(MatchPtr match) {
    GameMatchManager::AddPlayerToMatch(*match, GameState::Player->Id());
    co_await match->LoadProfiles();
}

/// The match's current record, with a game state that seats the local player. Null when it cannot be started.
Task<MatchPtr> StartOnService(MatchPtr match) {
    if (match->Status == Match::MatchStatus_Init || match->SerializedGameState.empty()) {
        const auto started = co_await ServiceLocator::Matches->StartMatch(match);
        if (!started || !started->MatchState) {
            co_return nullptr;
        }
        match = started->MatchState;
    }
    co_await TakeSeat(match);
    co_return match;
}

/// A copy, which stays valid across waits. Nothing, with an error logged, for an event that offered no game.
std::optional<EventGameStart> FindEventGame(const std::string& event) {
    const EventGameStart* const start = EventGameStarts.Find(event);
    if (!start) {
        Log.Error("No game of the event {} can be played", event);
        return std::nullopt;
    }
    return *start;
}

/// The first-time matches still running on the service. The lobby shows none of them, so the player cannot give one
/// up there, and each takes one of the places for the bot matches that they may keep running.
std::vector<MatchPtr> UnfinishedFtueMatches() {
    return ServiceLocator::Matches->MatchesWhere(
        [](const Match& match) { return !match.IsComplete() && !match.IsLocalMatch() && match.IsFirstTimeMatch(); });
}

} // namespace

Task<bool> ZorbickGameManager::BeginPlayNewMatch(bool forceBotMatch, std::string source, bool forceDuelMatch) {
    if (!co_await CheckEnergy()) {
        co_return false;
    }
    const bool isLevelMatch = LevelMatchManager::IsUnlocked() && !forceDuelMatch;
    if (co_await ServiceLocator::LevelMatchManager->TryContinueExistingMatch(isLevelMatch, source)) {
        co_return true;
    }
    co_return co_await RunCovered(CreateTexts,
                                  [&] { return PlayNewMatch(forceBotMatch || isLevelMatch, source, isLevelMatch); });
}

Task<bool> ZorbickGameManager::BeginPlayFtueMatch() {
    // A lesson restarts with a fresh match, whose letters it knows; the new match calls off the one it replaces. Once
    // the lesson is over, a new match would leave the interrupted one in the lobby, to be counted and paid as a
    // first-time match a second time.
    if (const MatchPtr interrupted = FindInterruptedFtueMatch()) {
        co_return co_await OpenMatch(interrupted->UniqueId, FtueSource);
    }
    co_return co_await BeginPlayNewMatch(/*forceBotMatch=*/true, FtueSource);
}

Task<bool> ZorbickGameManager::BeginRematch(MatchPtr match, std::string source) {
    if (!co_await CheckEnergy()) {
        co_return false;
    }
    co_return co_await RunCovered(CreateTexts, [&] { return PlayRematch(match, source); });
}

Task<bool> ZorbickGameManager::BeginPlayMatchWithPlayer(std::shared_ptr<const PlayerProfile> opponent,
                                                        std::string source) {
    if (!co_await CheckEnergy()) {
        co_return false;
    }
    co_return co_await RunCovered(CreateTexts,
                                  [&] { return PlayCustomMatch(opponent->PlayerId, opponent->IsBot, source); });
}

Task<> ZorbickGameManager::BeginPlayMatch(std::string matchId, std::string source) {
    co_await OpenMatch(std::move(matchId), std::move(source));
}

Task<bool> ZorbickGameManager::OpenMatch(std::string matchId, std::string source) {
    const bool isStarted = HasPlayerStartedMatch(matchId);
    if (!isStarted && !co_await CheckEnergy()) {
        co_return false;
    }
    co_return co_await RunCovered(
        PlayTexts, [&] { return PlayMatch(matchId, source, /*isNewMatch=*/false, /*shouldSpendEnergy=*/!isStarted); });
}

Task<bool> ZorbickGameManager::PlayNewMatch(bool forceBotMatch, std::string source, bool isLevelMatch) {
    // A new first-time match takes the place of those begun before, which nothing else would ever end: a lesson
    // interrupted by a quit begins again with a match of its own.
    if (GetNextFtueMatchTuning()) {
        for (const MatchPtr& left : UnfinishedFtueMatches()) {
            co_await ConcedeMatch(left, /*isEarlyConcede=*/true, /*cancelled=*/true);
        }
    }
    const std::string matchId = co_await CreateMatch(forceBotMatch, isLevelMatch);
    co_return !matchId.empty() && co_await PlayMatch(matchId, source, /*isNewMatch=*/true, /*shouldSpendEnergy=*/true);
}

Task<bool> ZorbickGameManager::PlayRematch(MatchPtr match, std::string source) {
    const std::string matchId = co_await CreateRematch(match);
    co_return !matchId.empty() && co_await PlayMatch(matchId, source, /*isNewMatch=*/false, /*shouldSpendEnergy=*/true);
}

Task<bool> ZorbickGameManager::PlayCustomMatch(int64_t opponentId, bool isBot, std::string source) {
    const CreateMatchResult created = co_await ServiceLocator::Matches->CreateCustomMatch(
        {.PlayerId = opponentId, .Source = CustomMatchSource, .Locale = PreferredLocale(), .IsBotMatch = isBot});
    const std::string matchId = created.MatchState ? created.MatchState->UniqueId : std::string();
    co_return !matchId.empty() && co_await PlayMatch(matchId, source, /*isNewMatch=*/false, /*shouldSpendEnergy=*/true);
}

Task<bool> ZorbickGameManager::PlayNextMatch(std::string source) {
    const MatchPtr match = HasPlayerTurnMatch();
    co_return match&& co_await PlayMatch(match->UniqueId, source, /*isNewMatch=*/false, /*shouldSpendEnergy=*/false);
}

Task<bool> ZorbickGameManager::PrepareMatch(std::string matchId, std::string source) {
    MatchPtr match = GetMatch(matchId);
    if (match && !match->IsLocalMatch()) {
        match = co_await StartOnService(match);
    }
    if (!match) {
        co_return false;
    }
    if (!HasPlayerStartedMatch(matchId) && !IsResolved(matchId)) {
        co_await AcceptMatch(match, source);
    }
    co_return co_await FinishInterruptedTurn(match);
}

Task<bool> ZorbickGameManager::PlayMatch(std::string matchId, std::string source, bool isNewMatch,
                                         bool shouldSpendEnergy) {
    if (!co_await PrepareMatch(matchId, source)) {
        co_return false;
    }
    ShowGameScreen(
        {.MatchId = matchId, .StatsSource = source, .IsNewMatch = isNewMatch, .EnergySpent = shouldSpendEnergy});
    if (shouldSpendEnergy) {
        co_await ServiceLocator::EnergyManager->SpendEnergyForNewMatch();
    }
    co_return true;
}

Task<> ZorbickGameManager::AcceptMatch(MatchPtr match, std::string source) {
    const game::MatchGameState state = RequireGameState(match);
    const bool isClassicMatch = !IsEventMatch(state) && !match->IsLocalMatch();
    const int ftueMatchIndex =
        state.is_ftue_match() ? state.ftue_match_index() : MatchPlayerTurnAcceptCommand::NoFtueMatch;
    co_await Enqueue(MatchPlayerTurnAcceptCommand::Create({.MatchId = match->UniqueId,
                                                           .BoardEtid = state.board_etid(),
                                                           .MatchLetters = state.match_letters(),
                                                           .FtueMatchIndex = ftueMatchIndex,
                                                           .IsClassicMatch = isClassicMatch,
                                                           .IsHardBotMatch = state.hard_bot_match_etid() > 0}));
    co_await Enqueue(SetCounterCommand::Increment({.Counter = Player::Counter_MatchesStarted, .Amount = 1}));
    if (isClassicMatch) {
        for (const auto* report : ClassicMatchStartReporters.InOrder()) {
            co_await (*report)();
        }
    }
    // The match is taken up and saved, with what its start counts for, before it is reported started: a crash a moment
    // after the report would otherwise have the next opening take it up, and report it, again, or find it taken up
    // and its count lost.
    co_await Saved();
    MatchStats::CountStart(*match, state, source);
}

Task<std::string> ZorbickGameManager::CreateMatch(bool forceBotMatch, bool isLevelMatch) {
    const MatchPtr match = co_await ServiceLocator::Matches->BeginNewMatch(
        {.Locale = PreferredLocale(), .ForceBotMatch = forceBotMatch, .Modes = {.IsLevelMatch = isLevelMatch}});
    co_return match ? match->UniqueId : std::string();
}

Task<std::string> ZorbickGameManager::CreateRematch(MatchPtr match) {
    const CreateMatchResult created = co_await ServiceLocator::Matches->BeginRematch(
        match, match->Locale.empty() ? PreferredLocale() : match->Locale);
    if (!created.MatchState) {
        Log.Error("Failed creating rematch for match {}", match->UniqueId);
        co_return std::string();
    }
    co_return created.MatchState->UniqueId;
}

Task<> ZorbickGameManager::BeginPlayEventMatch(std::string event, std::string source, int64_t eventId, bool isRv) {
    co_await RunCovered(EventTexts, [&] { return OpenEventGame(event, source, eventId, isRv); });
}

Task<bool> ZorbickGameManager::OpenEventGame(std::string event, std::string source, int64_t eventId, bool isRv) {
    const std::optional<EventGameStart> start = FindEventGame(event);
    if (!start || !co_await PlayEventMatch(event, eventId, isRv)) {
        co_return false;
    }
    const bool isOpen = co_await PlayMatch(start->MatchId, source, /*isNewMatch=*/false, /*shouldSpendEnergy=*/false);
    if (isRv && isOpen && ServiceLocator::SimulationManager) {
        // The video has been watched for this game: a crash before the next save would lose the try that it paid
        // for, with the game, set up and taken on, that the event's screen offers to play on.
        ServiceLocator::SimulationManager->ForceSave();
    }
    co_return true;
}

Task<bool> ZorbickGameManager::PlayEventMatch(std::string event, int64_t eventId, bool isRv) {
    const std::optional<EventGameStart> start = FindEventGame(event);
    if (!start) {
        co_return false;
    }
    const std::string& matchId = start->MatchId;
    const auto* stored = FindOrNull(GameState::Player->Record().local_matches(), matchId);
    if (stored && stored->event_id() == eventId && !IsResolved(matchId)) {
        co_return true;
    }
    co_await Enqueue(
        CreateLocalMatchCommand::Create({.UniqueId = matchId,
                                         .Type = start->Type,
                                         .GameState = CreateMatchGameState(matchId, PreferredLocale(), start->Kind),
                                         .EventId = eventId,
                                         .BotDifficultyEtid = KnownETs::BotDifficultyDefault}));
    if (!GameState::Player->Record().local_matches().contains(matchId)) {
        co_return false;
    }
    // Counts the try and takes its ticket. A try that a watched video paid is saved at once, the new game with it: a
    // crash before the next save would lose what the video earned.
    game::PlayerCommand enter = start->Enter(eventId, isRv);
    co_await (isRv ? EnqueueAndSave(std::move(enter)) : Enqueue(std::move(enter)));
    co_return true;
}

Task<ZorbickGameManager::MatchRewards> ZorbickGameManager::ConcedeMatch(MatchPtr match, bool isEarlyConcede,
                                                                        bool cancelled) {
    if (!co_await ServiceLocator::Matches->ConcedeMatch(match, isEarlyConcede, /*concededByCurrentPlayer=*/true) ||
        cancelled) {
        co_return std::nullopt;
    }
    co_return co_await ProcessMatchEnd(match);
}

Task<> ZorbickGameManager::OpenConcededMatch(MatchPtr match, MatchRewards concededResult) {
    co_await TakeSeat(match);
    ShowGameScreen({.MatchId = match->UniqueId, .ConcededMatchResult = std::move(concededResult)});
}

} // namespace glimmer
