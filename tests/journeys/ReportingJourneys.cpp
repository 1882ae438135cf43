#include "app/MainGame.h"
#include "base/GameSession.h"
#include "base/GameTime.h"
#include "base/services/DeepLinkManager.h"
#include "commands/economy/ResourceCommands.h"
#include "common/GameFile.h"
#include "engine/core/Application.h"
#include "platform/AnalyticsSdks.h"
#include "platform/CrashReporter.h"
#include "platform/DeepLinks.h"
#include "platform/FirebaseApp.h"
#include "platform/NotificationCenter.h"
#include "support/game/JourneyTest.h"

namespace glimmer::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

class Reporting : public JourneyTest {
protected:
    // Runs before the test body, so the features are off before any start.
    Reporting() { KeepFeaturesOff(); }
};

TEST_F(Reporting, AFirstStartReachesEveryDestination) {
    Start();
    RunFrames(5);

    // The log lies beside the outbox folder. The quotes are part of the match, so a longer name
    // containing DAU does not count.
    EXPECT_THAT(GameFile::ReadAllText(Backend().OutboxFolder().parent_path() / "logs/analytics.jsonl"),
                AllOf(HasSubstr(R"("Install")"), HasSubstr(R"("DAU")")));
    EXPECT_EQ(StandIn<DesktopProductAnalytics>().UserId, std::to_string(Player().Id()));
    EXPECT_THAT(StandIn<DesktopMobileAnalytics>().Events,
                Contains(testing::Field(&MobileAnalytics::Event::Name, "econ_wallet")));
    EXPECT_TRUE(StandIn<DesktopCrashReporter>().Started);
}

TEST_F(Reporting, TheServersExperimentDecidesThePlayersVariant) {
    // The only treatment changes pond from 1 to 5, so reading 5 below shows that the experiment
    // overrode the base value.
    Backend().PatchDiscovery(
        R"({"RemoteConfig": {"pond": 1}, "Experiments": {"ripples": {"HashRate": 100, "Treatments": [
        {"Weight": 1, "RemoteConfigChanges": [{"RemoteConfigKey": "pond", "NewValue": "5"}]}]}}})");
    Start();

    EXPECT_EQ(Player().GetExperimentVariant("pond"), 5);
    EXPECT_EQ(StandIn<DesktopProductAnalytics>().UserProperties.at("fx_experiments"),
              ProductAnalytics::Value("ripples_1"));
}

TEST_F(Reporting, TimeInTheBackgroundRefillsEnergyAndIsNotPlayTime) {
    Start();
    const int energy = Etid("e_resource_energy");
    // A negative grant spends energy, leaving a gap for the time away to refill.
    Run(GrantResourceCommand::Create({.ResourceEtid = energy, .Amount = -50, .Source = "test"}));
    Suspend(10min + 30s);
    RunFrames(5);
    Suspend(1s);

    EXPECT_EQ(Player().GetResourceValue(energy, GameTime::Now()), 60);
    // The long suspension alone is 630 seconds, so counting it would break this limit.
    EXPECT_LT(Record().session_seconds(), 60);
    EXPECT_THAT(StandIn<DesktopNotificationCenter>().Scheduled, testing::Not(testing::IsEmpty()));
}

TEST_F(Reporting, ComingBackAtAnyPointOfARestartDoesNotPanic) {
    Start();
    MainGame::Instance->Restart();
    RunFrames(2);
    // Without this, a session still loaded would skip the loop and no pause would fall within the
    // restart.
    ASSERT_FALSE(GameSession::Loaded());
    // Pauses and resumes before each frame until the session loads, for 200 frames at most.
    for (int frame = 0; frame < 200 && !GameSession::Loaded(); ++frame) {
        Application::SetPaused(true);
        Application::SetPaused(false);
        RunFrames();
    }
    WaitUntilLoaded();
}

TEST_F(Reporting, TheLinkThatOpenedTheAppIsCarriedOut) {
    DeepLinks::Current().Open("glimmerhop://open?AppAction=ConfirmResetPassword&token=t&hash=h");
    Start();
    EXPECT_TRUE(TookError("password reset"));
    EXPECT_EQ(ServiceLocator::DeepLinkManager->ResetPasswordToken(), "t");
}

TEST_F(Reporting, AMissingAnalyticsServiceStopsTheStartup) {
    FirebaseApp::DefaultInstance()->Status = DependencyStatus::UnavailableMissing;
    Launch();
    WaitFor("PanicPopup");
    EXPECT_TRUE(TookError("Could not resolve all Firebase dependencies: UnavailableMissing"));
}

} // namespace
} // namespace glimmer::test
