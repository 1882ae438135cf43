#include "common/Containers.h"
#include "common/ProtoJson.h"
#include "common/http/HTTP2Helper.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "game/Deeds.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchState.h"
#include "services/matches/MatchManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameMatchManager"};

constexpr auto MoveGuardTime = 15s;

/// Puts the match's present state back unless it is dismissed. A state that the service has not taken must not pass
/// for the service's.
ScopeGuard KeepStateUnlessDismissed(const MatchPtr& match) {
    return ScopeGuard([match, state = match->DeserializedGameState, text = match->SerializedGameState] {
        match->DeserializedGameState = state;
        match->SerializedGameState = text;
    });
}

bool HasEndedWithoutTheMove(const Match& match) {
    return match.IsComplete() && (match.TimedOut || match.Conceded);
}

/// The request is not cancelled when the guard time runs out, so a late answer still reaches the match list.
Task<PassTurnResult> AwaitMove(Task<BaseMatchCommandResponse> request, game::MatchGameState state, std::string name) {
    co_await WhenAny({request, Delay(MoveGuardTime)});
    if (!request.IsCompleted()) {
        Log.Error("{} timed out", name);
        co_return {.DidTimeOut = true};
    }
    // Only the match that comes back shows that the service has the move. A match that it gives back ended on time
    // or by a concession has ended without the move, which a repeated request is answered with as a success.
    const BaseMatchCommandResponse response = request.Result();
    if (!response.Successful || !response.NewMatch) {
        co_return {.ErrorCode = response.ErrorCode};
    }
    if (HasEndedWithoutTheMove(*response.NewMatch)) {
        Log.Warn("{}: match {} had ended without the move", name, response.NewMatch->UniqueId);
        co_return {.ErrorCode = MatchErrorCodes::WrongMatchStatus};
    }
    co_return {.WasSuccessful = true, .ResultingState = std::move(state)};
}

/// The request ended without an answer that could be read: the service may have the move, and only its list tells. One
/// that the guard time gave up on is still on its way, and its late answer reaches the list by itself.
bool IsLost(const PassTurnResult& result) {
    return IsUnanswered(result) && !result.DidTimeOut;
}

std::string CacheKey(const Match& match) {
    return match.UniqueId + std::to_string(match.TurnCount());
}

Task<std::optional<game::MatchGameState>> DownloadState(MatchPtr match) {
    HttpResponse response;
    try {
        response = (co_await HTTP2Helper::Execute(match->ReadStorageURL)).value_or(response);
    } catch (const std::runtime_error& error) {
        response.Error = error.what();
    }
    if (!response.Success) {
        Log.Error("Failed to fetch to signed read url {} - {} - {} bytes", match->UniqueId, response.Error,
                  response.Bytes.size());
        co_return std::nullopt;
    }
    try {
        auto state = ParseProtoBytes<game::MatchGameState>(response.Bytes);
        if (!IsWellFormed(state)) {
            throw std::invalid_argument("The game state is malformed");
        }
        state.set_match_id(match->UniqueId);
        co_return state;
    } catch (const std::invalid_argument& error) {
        // The opponent's device wrote it, so it is named and not shown.
        Log.Error("Refused the stored game state of match {} ({} bytes): {}", match->UniqueId, response.Bytes.size(),
                  error.what());
        co_return std::nullopt;
    }
}

} // namespace

bool IsUnanswered(const PassTurnResult& result) {
    ServiceResponse response;
    response.Fail(result.ErrorCode);
    return !result.WasSuccessful && (result.DidTimeOut || !Deeds::IsAnswered(response));
}

bool GameMatchManager::StoreMatchData(Match& match, const game::MatchGameState& state) {
    if (match.UniqueId != state.match_id()) {
        Log.Error("Tried to save a match and the unique IDs did not match. Match data {} State data {}", match.UniqueId,
                  state.match_id());
        return false;
    }
    match.SerializedGameState = ToJsonText(ToProtoJson(state));
    match.DeserializedGameState = state;
    return true;
}

Task<PassTurnResult> GameMatchManager::PassTurn(MatchPtr match, game::MatchGameState state, TurnReport report,
                                                NextBotMove botMove, bool isBotTurn) {
    if (match->UniqueId != state.match_id()) {
        Log.Error("ATTEMPING TO PASS TURN WITH WRONG STATE {} vs {}", match->UniqueId, state.match_id());
        co_return {.ErrorCode = MatchErrorCodes::WrongMatchState};
    }
    co_await AfterSharedTurn(match->UniqueId);
    ScopeGuard undo = KeepStateUnlessDismissed(match);
    if (!StoreMatchData(*match, state)) {
        Log.Error("Failed to store match data");
        co_return {.ErrorCode = MatchErrorCodes::StateNotStored};
    }

    const auto request = Service().PassTurn({.MatchId = match->UniqueId,
                                             .SerializedGameState = match->SerializedGameState,
                                             .Report = std::move(report),
                                             .BotMove = std::move(botMove),
                                             .IsBotTurn = isBotTurn,
                                             .ExpiryMessages = GenerateExpiryMessages(*match)});
    PassTurnResult result = co_await CheckLostMove(co_await AwaitMove(request, state, "Pass turn"), match, state);
    if (result.DidTimeOut) {
        FollowLateAnswer(request, match->UniqueId);
    }
    if (result.WasSuccessful) {
        undo.Dismiss();
    }
    // Also the end that the service found instead of the move, for the screen to show.
    if (result.WasSuccessful || result.ErrorCode == MatchErrorCodes::WrongMatchStatus) {
        RaiseWithCurrentRecord(OnMatchUpdated, match->UniqueId);
    }
    co_return result;
}

Task<PassTurnResult> GameMatchManager::CompleteMatch(MatchPtr match, game::MatchGameState state,
                                                     int64_t winningPlayerId, TurnReport report,
                                                     std::string completeDescription, BotChatLine botChat) {
    co_await AfterSharedTurn(match->UniqueId);
    ScopeGuard undo = KeepStateUnlessDismissed(match);
    if (!StoreMatchData(*match, state)) {
        Log.Error("Failed to store match data");
        co_return {};
    }

    const auto request = Service().CompleteMatch({.MatchId = match->UniqueId,
                                                  .SerializedGameState = match->SerializedGameState,
                                                  .WinningPlayer = winningPlayerId,
                                                  .CompleteDescription = std::move(completeDescription),
                                                  .Report = std::move(report),
                                                  .BotChat = std::move(botChat)});
    PassTurnResult result = co_await CheckLostMove(co_await AwaitMove(request, state, "Complete match"), match, state);
    if (result.DidTimeOut) {
        FollowLateAnswer(request, match->UniqueId);
    }
    if (result.WasSuccessful) {
        undo.Dismiss();
        OnMatchUpdated.Raise(match);
    } else if (result.ErrorCode == MatchErrorCodes::WrongMatchStatus) {
        RaiseWithCurrentRecord(OnMatchUpdated, match->UniqueId);
    }
    co_return result;
}

Task<PassTurnResult> GameMatchManager::CheckLostMove(PassTurnResult result, MatchPtr match,
                                                     game::MatchGameState state) {
    if (!IsLost(result)) {
        co_return result;
    }
    const std::optional<bool> hasIt = co_await ServiceHasMove(match, state);
    if (hasIt && *hasIt) {
        co_return PassTurnResult{.WasSuccessful = true, .ResultingState = std::move(state)};
    }
    result.IsKnownUntaken = hasIt.has_value();
    co_return result;
}

void GameMatchManager::FollowLateAnswer(const Task<BaseMatchCommandResponse>& request, const std::string& matchId) {
    // The request lives on without the manager, so its callback holds the manager only weakly.
    request.OnCompleted([manager = Ref<GameMatchManager>(this), request, matchId] {
        GameMatchManager* const alive = manager.Get();
        if (alive && request.IsCompletedSuccessfully() && request.Result().NewMatch) {
            Log.Warn("The move on {} was answered after the game had stopped waiting for it", matchId);
            alive->BeginRefreshMatches(matchId);
        }
    });
}

Task<std::optional<bool>> GameMatchManager::ServiceHasMove(MatchPtr match, game::MatchGameState state) {
    if (!co_await Service().RefreshMatches(/*cleanMissingMatches=*/false)) {
        co_return std::nullopt;
    }
    // Only a record that the refresh brought speaks for the service: the one sent holds the move already.
    const MatchPtr now = Service().GetMatch(match->UniqueId);
    const bool hasIt = now && now != match && now->DeserializedGameState &&
                       now->DeserializedGameState->turns_size() >= state.turns_size();
    if (hasIt) {
        Log.Warn("The service took the move on {} whose answer was lost", match->UniqueId);
    }
    co_return hasIt;
}

Task<std::optional<game::MatchGameState>> GameMatchManager::UpdateMatchState(MatchPtr match,
                                                                             game::MatchGameState state) {
    if (!(co_await SendState(std::move(match), state)).Successful) {
        co_return std::nullopt;
    }
    co_return state;
}

Task<BaseMatchCommandResponse> GameMatchManager::SendState(MatchPtr match, game::MatchGameState state) {
    BaseMatchCommandResponse response;
    if (match->UniqueId != state.match_id()) {
        Log.Error("ATTEMPING TO UPDATE MATCH WITH WRONG STATE {} vs {}", match->UniqueId, state.match_id());
        response.Fail(MatchErrorCodes::WrongMatchState);
        co_return response;
    }
    ScopeGuard undo = KeepStateUnlessDismissed(match);
    StoreMatchData(*match, state);
    response = co_await Service().UpdateMatchState(match->UniqueId, match->SerializedGameState);
    if (response.Successful) {
        undo.Dismiss();
        RaiseWithCurrentRecord(OnMatchUpdated, match->UniqueId);
    }
    co_return response;
}

Task<bool> GameMatchManager::ShareKeptTurn(MatchPtr match, game::MatchGameState state) {
    const std::string matchId = match->UniqueId;
    const Task<bool> sending = SendKeptTurn(std::move(match), std::move(state));
    _sharedTurns[matchId] = sending;
    // The task is the map's, so its callback holds the manager only weakly.
    sending.OnCompleted([manager = Ref<GameMatchManager>(this), matchId] {
        if (GameMatchManager* const alive = manager.Get()) {
            const auto found = alive->_sharedTurns.find(matchId);
            if (found != alive->_sharedTurns.end() && found->second.IsCompleted()) {
                alive->_sharedTurns.erase(found);
            }
        }
    });
    WrapErrors(sending);
    // A turn that the service has not answered in time goes on as played: the pass carries it too.
    co_await WhenAny({sending, Delay(MoveGuardTime)});
    co_return !sending.IsCompleted() || sending.Result();
}

Task<bool> GameMatchManager::SendKeptTurn(MatchPtr match, game::MatchGameState state) {
    const std::string matchId = match->UniqueId;
    const BaseMatchCommandResponse response = co_await SendState(std::move(match), std::move(state));
    if (response.Successful) {
        co_return true;
    }
    if (response.ErrorCode == ServiceErrorCodes::RequestTimedOutErrorCode) {
        Log.Warn("The turn kept in match {} did not reach the service; its pass will bring it", matchId);
        co_return true;
    }
    // Refused: most often because the match has ended meanwhile, on time or by the other side, and its end is what
    // the screen is to show.
    Log.Warn("The turn kept in match {} was refused ({})", matchId, response.ErrorCode);
    co_await RefreshAndAnnounce(matchId);
    co_return false;
}

Task<> GameMatchManager::AfterSharedTurn(std::string matchId) {
    if (const AnyTask* const sending = FindOrNull(_sharedTurns, matchId)) {
        // How it ended has been told already.
        co_await WhenAny({*sending});
    }
}

Task<std::optional<game::MatchGameState>> GameMatchManager::FetchMatchState(MatchPtr match, bool skipCache) {
    if (match->DeserializedGameState) {
        co_return match->DeserializedGameState;
    }
    if (auto cached = GetCachedGameState(*match); cached && !skipCache) {
        co_return cached;
    }

    const DateTime fetchStart = DateTime::UtcNow();
    const auto state = co_await DownloadState(match);
    if (!state) {
        co_return std::nullopt;
    }
    if (const auto* rival = FindOrNull(_cachedGameState, CacheKey(*match)); rival && rival->CachedOn > fetchStart) {
        co_return rival->GameState;
    }
    CacheGameState(*match, *state);
    co_return state;
}

namespace {

void RemapStrangers(const Match& match, game::MatchGameState& state) {
    if (match.IsFirstTimeMatch() || match.Players.size() < 2 || match.Status == Match::MatchStatus_Init ||
        std::ssize(match.Players) != state.players_size()) {
        return;
    }
    std::vector<int64_t> missingIds = match.Players;
    std::vector<game::MatchGamePlayer*> strangers;
    for (game::MatchGamePlayer& player : *state.mutable_players()) {
        if (std::erase(missingIds, player.player_id()) == 0) {
            strangers.push_back(&player);
        }
    }
    if (strangers.size() == match.Players.size()) {
        Log.Error("Couldn't find _any_ players - this should never happen basically");
    }
    if (strangers.empty() || strangers.size() != missingIds.size()) {
        return;
    }

    Log.Error("Reconciling players {} - {}", strangers.size(), missingIds.size());
    for (std::size_t i = 0; i < strangers.size(); ++i) {
        Log.Error("Remapping {} to {}", strangers[i]->player_id(), missingIds[i]);
        strangers[i]->set_player_id(missingIds[i]);
    }
}

} // namespace

void GameMatchManager::ReconcileMatchData(const Match& match, game::MatchGameState& state) {
    try {
        RemapStrangers(match, state);
    } catch (const std::exception& error) {
        Log.Error("Caught exception reconciling match data {}", error.what());
    }
}

bool GameMatchManager::GameStateCacheRecord::IsFresh(DateTime now) const {
    return (now - CachedOn).TotalSeconds() < GameStateCacheSeconds;
}

// A record is kept under the match's id and turn: each turn of each match adds one, and one that has gone stale is
// never read again, so those go as the next is stored.
void GameMatchManager::CacheGameState(const Match& match, game::MatchGameState state) {
    const DateTime now = DateTime::UtcNow();
    std::erase_if(_cachedGameState, [now](const auto& entry) { return !entry.second.IsFresh(now); });
    state.set_match_id(match.UniqueId);
    _cachedGameState[CacheKey(match)] = {match.UniqueId, std::move(state), now};
}

std::optional<game::MatchGameState> GameMatchManager::GetCachedGameState(const Match& match) const {
    const GameStateCacheRecord* record = FindOrNull(_cachedGameState, CacheKey(match));
    if (!record || !record->IsFresh(DateTime::UtcNow())) {
        return std::nullopt;
    }
    return record->GameState;
}

bool GameMatchManager::HasCachedGameState(const Match& match) const {
    return GetCachedGameState(match).has_value();
}

bool GameMatchManager::InvalidateCachedState(const Match& match) {
    return _cachedGameState.erase(CacheKey(match)) > 0;
}

} // namespace glimmer
