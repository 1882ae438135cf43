/*
 * Drives the recurring work of online matches and passes the service's news on to the game. Init
 * subscribes to the service, Update then starts the bots' and invitations' jobs, and each job's
 * flag keeps a second run from starting beside the first. An update from the service leads to a
 * refresh of the list, and the match is looked up again afterwards before its events are raised.
 * Refreshed data also sets off the booking of turns that are still in the player's record.
 */
#include "game/matches/GameMatchManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "game/rules/TurnRules.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "services/chat/ChatManager.h"
#include "services/matches/MatchManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {

void GameMatchManager::Init() {
    _hasBotActivationFailed = false;
    UpdateManager::Instance().Register(this);
    Service().OnMatchUpdated.Subscribe(this, &GameMatchManager::HandleMatchUpdated);
    Service().OnMatchDataRefreshed.Subscribe(this, &GameMatchManager::OnMatchDataRefreshed);
    // Called by hand for the data that the service already had before the subscription.
    OnMatchDataRefreshed();
}

void GameMatchManager::OnMatchDataRefreshed() {
    WrapErrors(BookTurnsLeftUnbooked());
    WrapErrors(ServiceLocator::ZorbickGameManager->BookEndsOfTheService());
}

// Collects the ids first and walks them afterwards, because each booking waits and the service's
// list may change meanwhile. For the same reason the match is looked up anew for every id.
Task<> GameMatchManager::BookTurnsLeftUnbooked() {
    if (_isBookingTurns) {
        co_return;
    }
    // The guard clears the flag however the coroutine ends, by an exception too; otherwise no
    // later refresh could book anything.
    const ScopeGuard booking = HoldFlag(_isBookingTurns);
    std::vector<std::string> ids;
    for (const auto& [id, match] : Service().AllMatches()) {
        if (GameState::Player->Record().player_turn_states().contains(id)) {
            ids.push_back(id);
        }
    }
    for (const std::string& id : ids) {
        const MatchPtr match = Service().GetMatch(id);
        const std::optional<game::MatchGameState> state =
            match ? ServiceLocator::ZorbickGameManager->GetGameState(match) : std::nullopt;
        // A turn that is still to be sent waits for its match's own screen, which books it once the service has it.
        const bool waitsToBeSent = state && match->IsLocalPlayersTurn() && ShouldPassTurn(*state);
        // A turn in play books itself once the service has it, and books nothing if the service refuses it.
        const bool isInPlay = ServiceLocator::ZorbickGameManager->IsPlayingTurn(id);
        // The record is asked again, since the turn may have been booked during the wait for an
        // earlier match.
        if (state && !waitsToBeSent && !isInPlay && GameState::Player->Record().player_turn_states().contains(id)) {
            co_await EndPlayerTurns(*state);
        }
    }
}

void GameMatchManager::Update() {
    if (!Enabled() || Tutorial::IsScriptActive()) {
        return;
    }
    if (!_isTickingBotGames) {
        WrapErrors(AdvanceBotGames());
    }
    // After a failed activation this job stays off until Init clears the flag, while the other two
    // go on.
    if (!_isSchedulingBotGames && !_hasBotActivationFailed) {
        WrapErrors(ScheduleAndActivateBotGames());
    }
    if (!_isActivatingPendingInvitations) {
        WrapErrors(ActivatePendingInvitations());
    }
}

MatchManager& GameMatchManager::Service() const {
    return *ServiceLocator::Social->Matches();
}

bool GameMatchManager::Enabled() const {
    // The pointer is tested before Service() dereferences it.
    return ServiceLocator::Social->Matches() && Service().Enabled();
}

int32_t GameMatchManager::ExpirySeconds() const {
    return Service().ExpirySeconds();
}

const MatchList& GameMatchManager::AllMatches() const {
    return Service().AllMatches();
}

MatchPtr GameMatchManager::GetMatch(std::string_view matchId) const {
    return Service().GetMatch(matchId);
}

std::vector<MatchPtr> GameMatchManager::MatchesWhere(const std::function<bool(const Match&)>& isWanted) const {
    std::vector<MatchPtr> wanted;
    for (const auto& [id, match] : AllMatches()) {
        if (isWanted(*match)) {
            wanted.push_back(match);
        }
    }
    return wanted;
}

// Looks the match up by id at the moment of raising, so that listeners get the record that the
// list holds now. A match that has left the list raises nothing.
void GameMatchManager::RaiseWithCurrentRecord(const Event<MatchPtr>& event, const std::string& matchId) const {
    if (const MatchPtr match = GetMatch(matchId)) {
        event.Raise(match);
    }
}

void GameMatchManager::HandleMatchUpdated(const std::string& matchId) {
    // A match that is listed but whose state has not been deserialized is left alone; an unknown
    // one is fetched.
    if (const MatchPtr known = GetMatch(matchId); !known || known->DeserializedGameState) {
        BeginRefreshMatches(matchId);
    }
}

void GameMatchManager::BeginRefreshMatches(const std::string& matchIdInQuestion) {
    WrapErrors(RefreshAndAnnounce(matchIdInQuestion));
}

// Takes the id by value, because the coroutine may outlive the string that its caller refers to.
Task<> GameMatchManager::RefreshAndAnnounce(std::string matchId) {
    // Has to be read before the refresh, which may add the match. A new match then raises the
    // update first and the creation second.
    const bool wasKnown = AllMatches().contains(matchId);
    co_await Service().RefreshMatches(/*cleanMissingMatches=*/false);
    RaiseWithCurrentRecord(OnMatchUpdated, matchId);
    if (!wasKnown) {
        RaiseWithCurrentRecord(OnMatchCreated, matchId);
    }
}

void GameMatchManager::MarkPracticeMatchUpdated(const MatchPtr& match) {
    OnMatchUpdated.Raise(match);
}

bool GameMatchManager::IsMatchPlayerOnline(const Match& match, int64_t playerId) const {
    // In a bot match the answer is about the opponent, whichever id is passed, and comes from the
    // bot's timetable instead of the chat service.
    return match.IsBotMatch ? IsBotOnline(match.OpponentId())
                            : ServiceLocator::Social->Chat()->IsPlayerOnline(playerId);
}

std::string GameMatchManager::LocalScreenName() {
    return ServiceLocator::Social->Profiles()->Me()->ScreenNameWithoutSuffix();
}

} // namespace glimmer
