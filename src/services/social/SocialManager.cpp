/*
 * Builds the social managers and the requests under which social commands travel. Init first
 * stores the session, the language and the address, because PostCommand reads them through
 * RequestFor. It then either creates disabled managers offline or posts the start-up command and
 * shares its one answer among managers created in a fixed order. ReadStartUpAgain later posts that
 * command anew and feeds the answer to managers that already exist. The accessors hand out the
 * fields as they stand, so what they give depends on how far the start has come.
 */
#include "services/social/SocialManager.h"

#include "base/GameConstants.h"
#include "game/bots/BotManager.h"
#include "services/chat/ChatManager.h"
#include "services/matches/MatchManager.h"
#include "services/social/FriendManager.h"
#include "services/social/LeaderboardManager.h"
#include "services/social/LiveOpsManager.h"
#include "services/social/ProfileImageCache.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/events/EventManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/signin/SocialNetworkManager.h"
#include "services/social/teams/TeamManager.h"

namespace glimmer {
namespace {

// Called only from Init, so flipping useLocalSocial later does not move a root that has already
// started.
std::string ChooseServiceUrl() {
    if (SocialManager::useLocalSocial && !GameConstants::IsReleaseBuild()) {
        return SocialManager::localUrl;
    }
    return Services::Url(GameConstants::CompressSocialCalls ? "/SocialCompressed" : "/Social");
}

/// A manager is in its field before it starts, so that what it calls can already reach it.
template <class Manager>
Manager& Create(std::shared_ptr<Manager>& field) {
    // Replaces whatever the field held. A second start of the same manager therefore calls Init on
    // the existing object, as ReadStartUpAgain does, and does not come through here.
    field = std::make_shared<Manager>();
    return *field;
}

} // namespace

SocialManager::~SocialManager() {
    // The field is null when the root was never started or the service refused the start.
    if (_chat) {
        _chat->TearDown();
    }
}

Task<InitSocialResult> SocialManager::Init(SocialInitArgs args) {
    _baseServiceUrl = ChooseServiceUrl();
    _session = std::move(args.Session);
    _deviceLanguage = std::move(args.DeviceLanguage);
    _timeProvider = std::move(args.TimeProvider);
    _accountManager = std::move(args.AccountManager);
    _isSimulatorBuild = args.IsSimulatorBuild;
    _isOffline = args.OffLineMode;
    if (_isOffline) {
        co_return StartOffline();
    }

    InitSocialResult result = co_await PostCommand(std::move(args.Progress));
    if (result.Successful) {
        // Stored before the managers start, so that StartUpAnswer() already gives this answer to
        // code they call while starting. After a refusal it keeps its default value.
        _startUpAnswer = result;
        co_await StartManagers(result);
    }
    co_return result;
}

// Makes up a successful answer with an offline profile, so that the caller of Init goes on as
// after a real start. The match manager is not created here either, so Matches() is empty offline
// too.
InitSocialResult SocialManager::StartOffline() {
    InitSocialResult result;
    result.Successful = true;
    result.Me = PlayerProfile::CreateOfflinePlayer();
    _startUpAnswer = result;

    Create(_profileManager).InitDisabled(*this, result);
    Create(_events).InitDisabled();
    Create(_teams).InitDisabled(this);
    Create(_chat).InitDisabled();
    Create(_pushNotificationManager).InitDisabled(*this);
    Create(_leaderboards).InitDisabled(*this);
    Create(_friends).InitDisabled(*this);
    Create(_bots).InitDisabled(*this);
    Create(_leagues).InitDisabled(this, result);
    Create(_liveOps).InitDisabled();
    return result;
}

// Takes the answer by value, so that the coroutine owns it across its awaits. The answer must
// carry Me, which is dereferenced for the player's id.
Task<> SocialManager::StartManagers(InitSocialResult result) {
    Create(_profileManager).Init(*this, result);
    Create(_profileImageCache);
    Create(_leaderboards).Init(*this, result.Me->PlayerId);
    // This task is not awaited here, unlike those of the sign-in, the live-ops and the teams, so
    // the start does not suspend for it.
    WrapErrors(Create(_pushNotificationManager).Init(*this, result.Me->PlayerId, _session.DeviceId));
    Create(_friends).Init(*this, result.Friends);
    Create(_bots).Init(*this, result.Bots);
    // While this is awaited the fields filled below are still null, so code that runs in the
    // meantime must expect them to be missing.
    co_await Create(_socialNetworkManager).Init(*this, _accountManager, _isSimulatorBuild);
    Create(_events).Init(this, result, _timeProvider);
    co_await Create(_liveOps).Init(*this, result, _timeProvider);
    co_await Create(_teams).Init(this, result, _timeProvider);
    WrapErrors(Create(_chat).Init(*this, _session.GameSessionToken, result));
    Create(_matches).Init(*this, result.RawResponse);
    Create(_leagues).Init(this, result, _timeProvider);
}

Task<bool> SocialManager::ReadStartUpAgain(InitSocialCommand progress) {
    // Both fields are also null while a first start is still waiting for the sign-in manager, and
    // then nothing is posted.
    if (_isOffline || !_events || !_liveOps) {
        co_return false;
    }
    InitSocialResult result = co_await PostCommand(std::move(progress));
    if (!result.Successful) {
        // The day's messages were read anew before this; those of the operations still running stay among them.
        _liveOps->OfferMessagesAgain();
        co_return false;
    }
    _startUpAnswer = result;
    _events->Init(this, result, _timeProvider);
    co_await _liveOps->Init(*this, result, _timeProvider);
    // The leagues are created last, after the wait for the teams, so they can be missing although
    // the events and the live-ops are there.
    if (_leagues) {
        _leagues->Init(this, result, _timeProvider);
        // A tier that only the new day's answer brings reaches what shows mine, as a change that the service told
        // would.
        _leagues->UpdateMyState(result.Me);
    }
    co_return true;
}

void SocialManager::Update() {
    if (_socialNetworkManager) {
        _socialNetworkManager->Update();
    }
}

ServiceRequest SocialManager::RequestFor(HttpPairs query) const {
    // Built anew for each request, so adding the language leaves the stored session as it was.
    Json baseArgs = _session.BaseArgs();
    baseArgs["Language"] = Services::TextOrNull(_deviceLanguage);
    return {.Query = std::move(query), .BaseArgs = std::move(baseArgs), .Signed = true, .Address = _baseServiceUrl};
}

Ref<ProfileManager> SocialManager::Profiles() const {
    return _profileManager;
}

Ref<ProfileImageCache> SocialManager::ProfileImageCache() const {
    return _profileImageCache;
}

Ref<PushNotificationManager> SocialManager::PushNotifs() const {
    return _pushNotificationManager;
}

Ref<SocialNetworkManager> SocialManager::SocialNetworks() const {
    return _socialNetworkManager;
}

Ref<FriendManager> SocialManager::Friends() const {
    return _friends;
}

Ref<BotManager> SocialManager::Bots() const {
    return _bots;
}

Ref<MatchManager> SocialManager::Matches() const {
    return _matches;
}

Ref<LeaderboardManager> SocialManager::Leaderboards() const {
    return _leaderboards;
}

Ref<LiveOpsManager> SocialManager::LiveOps() const {
    return _liveOps;
}

Ref<ChatManager> SocialManager::Chat() const {
    return _chat;
}

Ref<EventManager> SocialManager::Events() const {
    return _events;
}

Ref<LeagueManager> SocialManager::Leagues() const {
    return _leagues;
}

Ref<TeamManager> SocialManager::Teams() const {
    return _teams;
}

} // namespace glimmer
