/*
 * Drives the game's background services end to end: session time, deep links, local reminders,
 * resources that refill by themselves and the rating prompt. A fixture sets up the manager under
 * test, and the test then moves the clock, opens a link or taps a dialog and reads the result from
 * the player record, the scheduled notifications, the stats or the logged errors. A restart or
 * second launch is imitated by setting up another manager, so several tests hinge on what is
 * carried over and what is used up. Refills are tested on top of the reminder fixture, because a
 * full resource is announced by a reminder too.
 */
#include "base/Environment.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "base/services/DeepLinkManager.h"
#include "base/services/LocalNotifManager.h"
#include "base/services/LocalNotifOffers.h"
#include "base/services/RateAppManager.h"
#include "base/services/RegeneratingResourceManager.h"
#include "base/services/SessionManager.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Timestamps.h"
#include "engine/core/Clock.h"
#include "engine/core/Preferences.h"
#include "engine/core/ScopeGuard.h"
#include "meta/dailybonus/FirstDaysChest.h"
#include "platform/NotificationCenter.h"
#include "platform/StoreReview.h"
#include "support/game/FakeDevice.h"
#include "support/game/UITest.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class SessionTest : public CommandTest {
protected:
    SessionTest() {
        SessionManager::Init();
        SessionManager::StartSession();
    }

    // The whole duration passes before a single update, so the manager sees it as one step and not
    // second by second.
    static void Play(Seconds duration) {
        PassTime(duration);
        SessionManager::Update();
    }
};

TEST_F(SessionTest, TimeIsBankedEachMinuteButNotInTheBackground) {
    Play(59s);
    // Time is held back until a minute has gathered: 59 s writes nothing, while the 61 s reached
    // next is written whole, not cut to 60.
    EXPECT_EQ(Record().session_seconds(), 0);
    Play(2s);
    EXPECT_EQ(Record().session_seconds(), 61);

    Play(10s);
    SessionManager::OnSuspend();
    // The update still runs while suspended, so this hour proves that the manager ignores it.
    Play(1h);
    SessionManager::OnResume();
    Play(5s);
    // The duration counts from the resume, whereas the record goes on adding up over the whole
    // test.
    EXPECT_NEAR(SessionManager::SessionDuration().TotalSeconds(), 5, 0.1);
    SessionManager::OnSuspend();
    // 61 + 10 + 5: a suspend also writes a remainder shorter than a minute, which would otherwise
    // be lost.
    EXPECT_EQ(Record().session_seconds(), 76);
}

// The session starts five minutes in the future here, so a plain subtraction would give minus five
// minutes. The result is held at zero.
TEST_F(SessionTest, ADeviceClockBehindTheSessionStartGivesNoDuration) {
    *Record().mutable_session_time() = ToTimestamp(DateTime::UtcNow().AddMinutes(5));
    EXPECT_EQ(SessionManager::SessionDuration(), TimeSpan::Zero());
}

TEST_F(SessionTest, AResumeDuringARestartWaitsForTheNewPlayer) {
    SessionManager::OnRestart();
    // After OnRestart there may be no simulation to write to. The two minutes below exceed the
    // banking threshold, so an update that still counted time would reach for the null manager.
    ServiceLocator::SimulationManager = nullptr;
    EXPECT_NO_THROW({
        SessionManager::OnSuspend();
        SessionManager::OnResume();
        Play(2min);
    });
}

class DeepLinkTest : public GameTest {
protected:
    // Each call stands for a new run: the fresh session drops the IsRestarting flag of the one
    // before, and the new manager replaces the old one in the registry.
    static DeepLinkManager& StartManager() {
        GameSession::Current.Emplace();
        ServiceLocator::DeepLinkManager.Emplace().Init();
        return *ServiceLocator::DeepLinkManager;
    }

    // The arguments go into the address as they are, so callers must escape them: "s%2B1" arrives
    // as "s+1".
    static void OpenReset(const std::string& arguments) {
        DeepLinks::Current().Open("glimmerhop://open?AppAction=ConfirmResetPassword&" + arguments);
    }
};

TEST_F(DeepLinkTest, TheLinkThatStartedTheAppWaitsUntilActivation) {
    OpenReset("token=s%2B1&hash=h1");
    DeepLinkManager& manager = StartManager();
    // Init has the link already, but nothing may act on it before Activate.
    EXPECT_FALSE(manager.GoToResetPassword());

    EXPECT_TRUE(Await(manager.Activate()));
    EXPECT_TRUE(manager.GoToResetPassword());
    EXPECT_TRUE(TookError("password reset"));
    // The reset is logged, but its token must stay out of the log.
    EXPECT_FALSE(Logged("s+1"));

    // Once active, the manager handles a link as it is opened. This one lacks its hash and is
    // refused whole, which is why the token at the end is still "s+1" and not "other".
    OpenReset("token=other");
    EXPECT_TRUE(TookError("hash was missing"));
    DeepLinks::Current().Open("glimmerhop://open?AppAction=InvitedByPlayer");
    EXPECT_TRUE(TookError("Unsupported app action InvitedByPlayer"));
    EXPECT_EQ(manager.ResetPasswordToken(), "s+1");
}

TEST_F(DeepLinkTest, TheLastLinkOfARestartReachesTheNextRunOnce) {
    EXPECT_FALSE(Await(StartManager().Activate()));
    // From here on links are kept for the next run instead of being handled by this one.
    GameSession::Current->IsRestarting = true;
    OpenReset("token=1&hash=1");
    OpenReset("token=2&hash=2");

    EXPECT_TRUE(Await(StartManager().Activate()));
    // One error for two links shows that the second replaced the first; the hash "2" tells which
    // one survived. The last Activate finds nothing, as the link is used up.
    EXPECT_EQ(_sandbox.TakeErrors("password reset"), 1);
    EXPECT_EQ(ServiceLocator::DeepLinkManager->ResetPasswordHash(), "2");
    EXPECT_FALSE(Await(StartManager().Activate()));
}

TEST_F(DeepLinkTest, ARestartKeepsTheResetThatTheMainSceneHasYetToOpen) {
    OpenReset("token=t&hash=h");
    DeepLinkManager& last = StartManager();
    EXPECT_TRUE(Await(last.Activate()));
    EXPECT_TRUE(TookError("password reset"));

    const auto next = std::make_shared<DeepLinkManager>();
    // The reset was handled by the last manager but not yet shown, so the next one takes it over
    // from there and not from a link.
    next->Init(&last);
    EXPECT_TRUE(next->TakeGoToResetPassword());
    // Taking the request clears only the request. The token and hash stay readable for the screen
    // that opens because of it.
    EXPECT_FALSE(next->GoToResetPassword());
    EXPECT_EQ(next->ResetPasswordToken(), "t");
    EXPECT_EQ(next->ResetPasswordHash(), "h");
    next->ShutDown();
}

class ReminderTest : public UITest {
protected:
    ReminderTest() {
        Environment::Load();
        _notifications.Init();
    }

    /// In seconds from now, in the order of sending.
    std::vector<int64_t> Delays() const {
        std::vector<int64_t> delays;
        for (const auto& [id, notification] : _center.Scheduled) {
            delays.push_back((notification.FireTime - Clock::DeviceUtc()) / 1s);
        }
        return delays;
    }

    // Member initialisers run before the constructor body, so the manager and the notification
    // centre both exist when Init is called.
    LocalNotifManager& _notifications = ServiceLocator::LocalNotifs.Emplace();
    DesktopNotificationCenter& _center = StandIn<DesktopNotificationCenter>();
};

TEST_F(ReminderTest, AFullScheduleReplacesTheOneBefore) {
    _notifications.ScheduleTestNotification(9, {.Body = "too soon"});
    _notifications.ScheduleTestNotification(10, {.Body = "soon"});
    _notifications.DoFullSchedule();
    // Nine seconds is too short and is dropped, ten is just enough. The others are 1, 7, 14 and 30
    // days.
    EXPECT_THAT(Delays(), ElementsAre(10, 86'400, 604'800, 1'209'600, 2'592'000));
    EXPECT_EQ(_center.Scheduled.begin()->second.Title, "Glimmer Hop");

    // The test reminder was still unsent at the first full schedule and went out with it; this one
    // clears all five and leaves the four standard ones.
    _notifications.DoFullSchedule();
    EXPECT_THAT(Delays(), SizeIs(4));

    _notifications.ScheduleLocalNotification(DateTime::UtcNow().AddSeconds(-1), {});
    EXPECT_TRUE(TookError("in the past"));
}

TEST_F(ReminderTest, AnOldPlatformCancelsByTheStoredIds) {
    struct OldPhone : FakeDevice {
        int AndroidVersion() override { return 25; }
    };
    Device::Install(std::make_shared<OldPhone>());
    _notifications.DoFullSchedule();
    _notifications.DoFullSchedule();
    EXPECT_THAT(Delays(), SizeIs(4));

    // Only 7 names a scheduled reminder, the one at 14 days. It stands after the faulty "x" to
    // show that a bad entry is reported and skipped without ending the loop.
    Preferences::SetString("PendingLNs", R"([0, -3, "x", 7])");
    _notifications.ClearAllScheduledLocalNotifs();
    EXPECT_TRUE(TookError("unknown type - string"));
    EXPECT_THAT(Delays(), ElementsAre(86'400, 604'800, 2'592'000));
}

TEST_F(ReminderTest, TheNotificationThatOpenedTheAppIsReportedAndItsLinkHandledOnce) {
    _notifications.ScheduleLocalNotificationSeconds(60, {.StatsId = "leagues", .Link = "test"});
    _notifications.FlushPendingNotifications();
    // Handing the sent data back as launch data imitates a tap that started the app. Init reads
    // it, hence the second call.
    _center.OpenedWith = _center.Scheduled.at(1).IntentData;
    _notifications.Init();

    EXPECT_THAT(_stats.Of(StatsAction::notification),
                ElementsAre(StatsProperties{
                    {StatsProp::type, "local"}, {StatsProp::opened, true}, {StatsProp::id, "leagues"}}));
    EXPECT_TRUE(Await(_notifications.TryLinking()));
    WaitFor("ConfirmDialog");
    EXPECT_FALSE(Await(_notifications.TryLinking()));
}

TEST_F(ReminderTest, AReminderOfAChestAlreadyClaimedLeavesTheScreenToItsOwnPrompts) {
    // The table of link offers outlives this test, so the present entry, if there is one, is kept
    // and put back by the guard on every way out.
    const auto installed = LocalNotifLinks.Withdraw("FirstDaysChest");
    LocalNotifLinks.Offer("FirstDaysChest",
                          {.Handles = &FirstDaysChest::CheckLink, .Follow = &FirstDaysChest::ClaimReward});
    const ScopeGuard restore([&installed] {
        LocalNotifLinks.Withdraw("FirstDaysChest");
        if (installed) {
            LocalNotifLinks.Offer("FirstDaysChest", *installed);
        }
    });
    Run(SetFlagCommand::Create({.FlagName = "fndb_d2", .FlagValue = 1}));
    _notifications.NotificationClicked(R"({"link": "fndb_d2"})");
    EXPECT_FALSE(Await(_notifications.TryLinking()));
    EXPECT_FALSE(IsShowing("DailyBonusChestOverlayDialog"));
}

TEST_F(ReminderTest, ADesiredHourIsALocalOne) {
    UseTimeZone("Europe/Berlin");
    const DateTime evening = DateTime::Utc(2040, 1, 10, 20, 30);
    const DateTime next = DateTime::Utc(2040, 1, 11, 19);
    // Berlin is an hour ahead of UTC in January: 20:30 UTC is 21:30 there, past the desired 20:00,
    // so the answer is 20:00 the next day, or 19:00 UTC.
    EXPECT_EQ(LocalNotifManager::TryGetDesiredNotifTime(20, evening, DateTime::MaxValue()), next);
    // The limit is exclusive: a time that falls exactly on it is not given.
    EXPECT_EQ(LocalNotifManager::TryGetDesiredNotifTime(20, evening, next), std::nullopt);
}

class RegenerationTest : public ReminderTest {
protected:
    // The first resource has a maximum but no period and must not disturb the second, which gains
    // 3 every 600 s up to 5.
    RegenerationTest() {
        UseContent({
            R"({"entityTemplateId": "e_test_stuck", "tags": ["Resource", "RegeneratingResource"],
                "inherits": "e_resource_base",
                "components": {"resource": {"regenerateResourceMaxAmount": 5}}})",
            R"({"entityTemplateId": "e_test_flies", "tags": ["Resource", "RegeneratingResource"],
                "inherits": "e_resource_base",
                "components": {"resource": {"initialValues": [{"value": 5}], "regenerateResourceMaxAmount": 5,
                    "regenerateResourceSeconds": 600, "regenerateResourceAmount": 3,
                    "regenerateResourceReachedMaxNotification": {"notifications": [{"body": {"sheet": "General", "key": "ok"}}]}}}})",
        });
        _flies = Etid("e_test_flies");
        // The time is passed in nanoseconds, hence nine zeros after the seconds.
        ServiceLocator::Time->Synchronize(std::to_string(ToUnixSeconds(Now())) + "000000000");
        GameSession::Current.Emplace().LoadComplete = true;
        _regeneration.Init();
    }

    void Spend(int amount) const {
        Run(GrantResourceCommand::Create({.ResourceEtid = _flies, .Amount = -amount, .Source = "test"}));
    }

    int FliesAfter(Seconds duration) {
        PassTime(duration);
        _regeneration.Update();
        return Player().GetResourceValue(_flies, Now());
    }

    RegeneratingResourceManager& _regeneration = ServiceLocator::RegeneratingResourceManager.Emplace();
    int _flies = 0;
};

TEST_F(RegenerationTest, ASpentResourceRefillsDespiteOneWithoutAPeriod) {
    EXPECT_EQ(_regeneration.GetSecondsUntilNextResource(_flies), -1);
    Spend(5);
    EXPECT_EQ(FliesAfter(1s), 0);
    EXPECT_EQ(FliesAfter(508.25s), 0);
    // 1 + 508.25 s have passed, leaving 90.75 of 600. The next 92 s complete the step and give 3.
    EXPECT_NEAR(_regeneration.GetSecondsUntilNextResource(_flies), 90, 1);
    EXPECT_EQ(FliesAfter(92s), 3);
    // Another step of 3 would lead from 3 to 6, past the maximum, so the test asks for at least 5.
    // A full resource has no next step, which reads as -1.
    EXPECT_GE(FliesAfter(1h), 5);
    EXPECT_EQ(_regeneration.GetSecondsUntilNextResource(_flies), -1);
}

TEST_F(RegenerationTest, AReminderComesAfterTheWholeStepsThatAreMissing) {
    Spend(4);
    _notifications.DoFullSchedule();
    ASSERT_THAT(Delays(), SizeIs(5));
    // Four are missing and a step brings 3, so two whole steps are needed: 2 × 600 s.
    EXPECT_NEAR(Delays().front(), 1200, 1);
}

TEST_F(RegenerationTest, TheManagerOfAnEarlierRunSendsNothing) {
    Spend(5);
    Restart();
    // An hour would be six steps, but the manager updated here belongs to the run before the
    // restart.
    EXPECT_EQ(FliesAfter(1h), 0);
}

class RateAppTest : public UITest {
protected:
    RateAppTest() { Environment::Load(); }

    // The prompt must be started before the taps and awaited after them, since its result depends
    // on them. An empty list suits a call that shows no dialog.
    RateAppResult Answer(std::initializer_list<const char*> taps) {
        const auto prompt = _manager.PromptForRating();
        for (const char* element : taps) {
            TapOn(element);
        }
        return Await(prompt);
    }

    IRateAppManager& _manager = ServiceLocator::RateApp.Emplace<AndroidRateAppManager>();
    DesktopStoreReview& _store = StandIn<DesktopStoreReview>();
};

TEST_F(RateAppTest, OnlyFiveStarsReachTheStoreAndEndTheAskingForThisVersion) {
    EXPECT_EQ(Answer({"closeButton"}), RateAppResult::SoftSkip);
    EXPECT_EQ(Answer({"fourStars", "cancelButton"}), RateAppResult::SoftSkip);
    // Both answers count as a soft skip, but only the dismissed feedback form is recorded. Neither
    // stops the next prompt.
    EXPECT_THAT(_stats.Of(StatsAction::app_soft_review_feedback_dismissed), SizeIs(1));
    EXPECT_EQ(_store.Launches, 0);

    EXPECT_EQ(Answer({"fiveStars"}), RateAppResult::SoftAccept);
    EXPECT_EQ(Answer({}), RateAppResult::DidNotPrompt);
    EXPECT_EQ(_store.Launches, 1);

    // Raising the version lets the prompt return after an accepted one. The store then fails,
    // which is logged but leaves the player's answer a soft accept.
    ServiceLocator::RemoteConfiguration.Emplace().OverrideValue("rate_app_version", "4");
    _store.Answer.Error = "StoreNotFound";
    EXPECT_EQ(Answer({"fiveStars"}), RateAppResult::SoftAccept);
    EXPECT_TRUE(TookError("Android Review Flow failed, error=StoreNotFound"));
    EXPECT_EQ(Player().GetFlag(Player::Flag_RateApp), 5);
    EXPECT_EQ(_store.Launches, 1);
}

} // namespace
} // namespace glimmer::test
