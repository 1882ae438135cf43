// The managers that every feature stands on: the device, content, texts, reports and the player's save.

#include "app/Features.h"
#include "base/GameSession.h"

#include "base/AssetManager.h"
#include "base/Environment.h"
#include "base/GameState.h"
#include "base/HapticsManager.h"
#include "base/Installation.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/TimeManager.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/AnalyticsPropertyOffers.h"
#include "base/analytics/Stats.h"
#include "base/localization/FontManager.h"
#include "base/localization/LocalizationManager.h"
#include "base/services/RateAppManager.h"
#include "base/services/RegeneratingResourceManager.h"
#include "base/startup/StartupActions.h"
#include "common/ApplicationVersion.h"
#include "common/http/HttpRequestManager.h"
#include "content/EntityTemplateManager.h"
#include "content/motd/MOTDManager.h"
#include "events/ViewEventBus.h"
#include "game/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/GameChatManager.h"
#include "services/discovery/ProductCatalogManager.h"
#include "services/social/ImageCache.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"
#include "services/storage/S3Manager.h"
#include "services/trace/Trace.h"
#include "simulation/LocalSimulationManager.h"
#include "ui/Presenters.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

namespace SL = ServiceLocator;

// The registry is no object, so the bus itself owns the subscription.
void SubscribeToRemoteConfig() {
    // Dropping the earlier subscription first keeps a second call on the same bus from running the
    // moment twice for one event. The bus must already be in its slot, as it is used unchecked.
    SL::ViewEvents->Unsubscribe<game::RemoteConfigUpdatedViewEvent>(SL::ViewEvents.Get());
    SL::ViewEvents->Subscribe<game::RemoteConfigUpdatedViewEvent>(
        SL::ViewEvents.Get(), [] { Installation::Current().Run(Moment::RemoteConfigUpdated); });
}

// Nothing is built here: each call records a step under a moment and a key, which is the service's
// slot or, where the step fills no single slot, a plain name. The lambdas capture nothing and find
// the services through the locator when they run.
void InstallDevice(Installation& install) {
    install.At(Moment::Bootstrap, SL::RateApp, [] { SL::RateApp.Emplace<AndroidRateAppManager>(); });
    install.At(Moment::Bootstrap, SL::ViewEvents, [] { SL::ViewEvents.Emplace(); });
    install.At(Moment::Bootstrap, SL::S3Manager, [] { SL::S3Manager.Emplace<DummyS3Manager>().Init(); });
    install.At(Moment::Bootstrap, SL::UI, [] { SL::UI.Emplace().Init(); });
    install.At(Moment::Bootstrap, "Presenters", InstallPresenters);
    install.At(Moment::Bootstrap, SL::AssetManager, [] { SL::AssetManager.Emplace().Init(); });
    install.At(Moment::Bootstrap, SL::ImageCache, [] { SL::ImageCache.Emplace(); });
    install.At(Moment::Bootstrap, SL::Preferences, [] { SL::Preferences.Emplace(); });
    install.At(Moment::Bootstrap, SL::Sound, [] { SL::Sound.Emplace().Init(); });
    // The slot is tested first, so a tear-down without a sound manager does nothing. The step
    // itself does not empty the slot.
    install.At(Moment::TearDown, SL::Sound, [] {
        if (SL::Sound) {
            SL::Sound->TearDown();
        }
    });
    install.At(Moment::Bootstrap, SL::Requests, [] { SL::Requests.Emplace(); });
    install.At(Moment::Bootstrap, SL::Haptics, [] { SL::Haptics.Emplace().Init(); });
    install.At(Moment::Bootstrap, SL::Time, [] { SL::Time.Emplace(); });
    install.At(Moment::Bootstrap, "RemoteConfigSubscription", SubscribeToRemoteConfig);
}

void InstallContent(Installation& install) {
    // Fills the slot early, so that code which runs before discovery's answer finds a manager
    // there, if one without messages.
    install.At(Moment::Bootstrap, SL::MOTDs, [] { SL::MOTDs.Emplace(); });
    install.At(Moment::Discovered, SL::MOTDs, [] {
        // A new manager takes the place of the one from Bootstrap, so nothing read before this
        // answer is left in it. With an empty payload it stays without Init.
        SL::MOTDs.Emplace();
        if (const std::string& payload = GameState::ProductConfiguration->MOTDsPayload; !payload.empty()) {
            SL::MOTDs->Init(payload);
        }
    });
    // Unlike the day's step below, this one does not test the slot: it relies on an earlier moment
    // having filled it.
    install.At(Moment::PlayerLoaded, SL::MOTDs, [] { SL::MOTDs->OnPlayerLoaded(); });
    // MainGame::WatchTheDay starts this moment only once the load is complete and a new player is
    // there, and not while an earlier turn is still running. MainGame::TurnTheDay awaits it.
    install.Awaiting(Moment::DayTurned, SL::ProductCatalog, &ServiceDiscoveryDependencyAction::ReadAgain);
    // From discovery's answer of the new day, or again from the day before's.
    install.At(Moment::DayTurned, SL::MOTDs, [] {
        if (SL::MOTDs && GameState::Player) {
            SL::MOTDs->OnPlayerLoaded();
        }
    });
    // Last of the day's reads: new content is taken up by starting again.
    install.Awaiting(Moment::DayTurned, SL::Manifest, &ManifestLoadDependencyAction::ReadAgain);
    install.At(Moment::Bootstrap, SL::SimulationManager,
               [] { SL::SimulationManager.Emplace<LocalSimulationManager>(); });
    install.At(Moment::Bootstrap, SL::GlobalEntityTemplateManager, [] { SL::GlobalEntityTemplateManager.Emplace(); });
    install.At(Moment::Bootstrap, SL::LocalizationManager,
               [] { SL::LocalizationManager.Emplace<glimmer::LocalizationManager>(); });
    install.At(Moment::Bootstrap, SL::Fonts, [] { SL::Fonts.Emplace(); });
    // Made only when a player is loaded. Until then, on a first start, MainGame::UpdateManagers
    // finds the slot empty and passes over it.
    install.At(Moment::PlayerLoaded, SL::RegeneratingResourceManager,
               [] { SL::RegeneratingResourceManager.Emplace().Init(); });
}

void InstallReports(Installation& install) {
    install.At(Moment::Bootstrap, SL::Analytics, [] {
        SL::Analytics.Emplace().Init();
        // Set in the same step that makes the manager, so that the sink follows each new one and
        // is not left with that of an earlier run.
        Stats::Sink = SL::Analytics.Shared();
    });
    // A game left open over midnight UTC opens the new day as a start would, and tells the achievements so.
    install.At(Moment::DayTurned, "ActiveDay", [] {
        // The moment also comes at the player's local midnight, which at UTC+2 is 22:00 UTC, so
        // two turns can fall within 24 hours. OpenActiveDayIfNew decides whether this one counts,
        // and it is not asked without a player.
        if (GameState::Player && LogPlayerStateDependencyAction::OpenActiveDayIfNew()) {
            // An empty slot gives null, and the day is then opened without telling the
            // achievements.
            if (AchievementsManager* achievements = SL::Achievements.Get()) {
                achievements->SetNewDay(true);
            }
        }
    });
    // Discovery's answer of the new day has named the session's trace mode by then.
    install.At(Moment::DayTurned, "Trace", &Trace::ReadModeAgain);
    // Waits for the player, whose id goes into the trace's settings. The session must be there
    // too: MainGame::BeginSession makes it with LogModeFirstSessionOnly, and the mode it holds by
    // now is the one passed on.
    install.At(Moment::PlayerLoaded, "Trace", [] {
        Trace::Configure(Environment::Current->AppId(), GameState::Player->Id(),
                         ToVersionString(Environment::Current->AppVersion.value()), GameSession::Current->TraceMode);
    });
}

// Chat is made here, at a moment of its own. For the social manager and the matches only the new
// day's reading is recorded.
void InstallSocial(Installation& install) {
    install.At(Moment::SocialStarted, SL::Chat, [] { SL::Chat.Emplace().Init(); });
    install.Awaiting(Moment::DayTurned, SL::Social, &SocialInitDependencyAction::ReadAgain);
    install.Awaiting(Moment::DayTurned, SL::Matches, &MatchPrefetchInitDependencyAction::ReadAgain);
}

} // namespace

// Besides recording steps, this offers two sources of player properties at once, before any
// manager need exist.
void InstallFoundation(Installation& install) {
    InstallDevice(install);
    InstallContent(install);
    InstallReports(install);
    InstallSocial(install);
    // The service is looked up at each call and not captured, so the source keeps working when a
    // restart puts another manager in the slot. The player and the time are not needed for the
    // answer.
    PlayerPropertySources.Offer("PushNotifications", {.Values = [](const Player*, DateTime) -> PlayerPropertyValues {
                                    const SocialManager* const social = SL::Social.Get();
                                    if (!social || !social->PushNotifs()) {
                                        // No properties at all, rather than a false one: without
                                        // the notifications' manager it is not known whether the
                                        // player allowed them.
                                        return {};
                                    }
                                    return {{StatsUserProp::push_notifs_on, social->PushNotifs()->HasGrantedPerms()}};
                                }});
    PlayerPropertySources.Offer(
        "Account", {.Values = [](const Player*, DateTime) -> PlayerPropertyValues {
            const UserAccountManager* const accounts = SL::UserAccountManager.Get();
            // The order matters: the account is asked for only when there is a manager. Without an
            // active account the login property is left out.
            if (!accounts || !accounts->ActiveAccount()) {
                return {};
            }
            return {{StatsUserProp::login, accounts->ActiveAccount()->GetAccountCredentialsTypeForStats()}};
        }});
}

} // namespace glimmer
