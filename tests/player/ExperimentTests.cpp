/*
 * Checks which variant of an experiment a player gets when several sources disagree: remote
 * configuration, overrides, device restrictions, install date and the caller's default. The tests
 * set up the player's ExperimentManager with a configuration, feed it variants and a fake device,
 * and then ask through the player or the manager. The set-up comes first, because before it a
 * player answers with the caller's default and logs an error.
 */
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "events/ViewEventBus.h"
#include "player/experiments/ExperimentManager.h"
#include "support/game/CommandTest.h"
#include "support/game/FakeDevice.h"

namespace glimmer {
namespace {

class Experiments : public test::CommandTest {
protected:
    static ExperimentManager& Manager() { return *Player().Experiments(); }

    // Both arguments go in as raw JSON, so that a test can also pass the wrong kind of value. The
    // doubled braces are literal ones for the formatter.
    static std::string Restrictions(std::string_view tiers, std::string_view disabled) {
        return fmt::format(R"({{"Experiments": {{"ExperimentRestrictions": )"
                           R"({{"DeviceTiers": {}, "ExperimentDisabledConfigs": {}}}}}}})",
                           tiers, disabled);
    }

    /// Sets the experiments up anew, with "temple" asking for a device of this tier.
    static void RestrictTempleTo(std::string_view tier) {
        Player().InitializeExperiments(
            Restrictions(fmt::format(R"({{"strong": {}}})", tier), R"({"temple": {"device_tier": "strong"}})"));
    }

    // The tests set its memory and system name to decide whether it meets a tier.
    test::FakeDevice& _device = test::FakeDevice::Install();
};

TEST_F(Experiments, AnOverrideBeatsARestrictionOnceTheStudiosConfigurationHasCome) {
    RestrictTempleTo(R"({"MinSystemMemorySize": 8000})");
    GivePlayer(R"({"experimentOverrides": {"temple": 2}})");
    SetVariant("temple", 1);
    // The restriction wins at first: neither the variant 1 nor the override 2 comes through.
    EXPECT_EQ(Player().GetExperimentVariant("temple", 7), 0);

    // An empty configuration is enough; what counts is that it has come.
    Manager().ReceiveQuillfenConfig({});

    EXPECT_EQ(Player().GetExperimentVariant("temple", 7), 2);
    EXPECT_EQ(Manager().GetVariant("temple", 7, false), 0);
    // The restricted answer was given twice, but is reported once.
    EXPECT_EQ(_stats.Of(StatsAction::experiment_device_restricted).size(), 1U);
}

TEST_F(Experiments, AStableVariantHoldsForThoseWhoInstalledSinceItWentLive) {
    // Neither value is 1, so an answer of 1 below can come only from the install date.
    Manager().SetVariants({{"keep_streak", "0"}, {"test_experiment", "5"}});

    *Record().mutable_install_date() = ToTimestamp(DateTime::Utc(2020, 11, 15));
    EXPECT_EQ(Player().GetExperimentVariant("test_experiment"), 1);

    *Record().mutable_install_date() = ToTimestamp(DateTime::Utc(2020, 11, 14, 23, 59, 59));
    // One second before midnight of the 15th is too early, so the remote 5 holds. The same date is
    // late enough for keep_streak, so each experiment has its own start.
    EXPECT_EQ(Player().GetExperimentVariant("test_experiment"), 5);
    EXPECT_EQ(Player().GetExperimentVariant("keep_streak"), 1);

    Record().clear_install_date();
    // With no date to judge by, the remote variant 0 is given and the error logged.
    EXPECT_EQ(Player().GetExperimentVariant("keep_streak"), 0);
    EXPECT_TRUE(TookError("Asked for a stable experiment but player had no install date"));
}

// A command run on a copy of me, as a remote simulation runs mine, reads the copy's install date and not the one of
// the player that the game plays.
TEST_F(Experiments, AStableVariantIsDecidedByThePlayerAsked) {
    *Record().mutable_install_date() = ToTimestamp(DateTime::Utc(2020, 11, 14));
    // The copy is taken first and then given a later date, so the two players differ in nothing
    // but that.
    game::Player record = Record();
    *record.mutable_install_date() = ToTimestamp(DateTime::Utc(2021, 1, 1));
    glimmer::Player later{std::move(record)};
    later.InitializeExperiments("");

    EXPECT_EQ(later.GetExperimentVariant("test_experiment"), 1);
    EXPECT_EQ(Player().GetExperimentVariant("test_experiment"), 0);
}

TEST_F(Experiments, RemoteConfigurationIsRecordedAndThenAnnounced) {
    const auto listener = std::make_shared<Object>();
    int recordedWhenAnnounced = 0;
    // Reads the record at the moment of the announcement. Had the announcement come before the
    // recording, it would find no 3 there.
    ServiceLocator::ViewEvents->Subscribe<game::RemoteConfigUpdatedViewEvent>(
        listener.get(), [&] { recordedWhenAnnounced = ValueOr(Record().last_recorded_experiment_state(), "temple"); });

    Manager().ReceiveRemoteConfig({{"temple", "3"}, {"quibbo", "1.5"}, {"leagues", "abc"}});

    EXPECT_EQ(recordedWhenAnnounced, 3);
    // The record covers every known experiment, not just the three that arrived.
    EXPECT_EQ(Record().last_recorded_experiment_state().size(), ExperimentManager::GetAllExperimentNames().size());
    // "1.5" and "abc" are not whole numbers, so the caller's default 7 is given.
    EXPECT_EQ(Player().GetExperimentVariant("quibbo", 7), 7);
    EXPECT_EQ(Player().GetExperimentVariant("leagues", 7), 7);
}

TEST_F(Experiments, OnlyAFigureKnownToFallShortRestricts) {
    struct Case {
        int Megabytes;
        const char* System;
        bool Restricted;
    };
    // 2048 MB is below 3000, while exactly 3000 with version 10 meets both limits. A memory of 0
    // counts as unknown and not as too little. Version 9 falls short of 10.0 whatever the case of
    // the name, and a system that is not Android is not held to the Android limit.
    for (const Case& c : {Case{2048, "Android OS 12", true}, Case{3000, "Android OS 10 / API-29", false},
                          Case{0, "Android OS 12", false}, Case{4096, "android os 9 / API-28", true},
                          Case{4096, "Some Desktop 9", false}}) {
        _device.Megabytes = c.Megabytes;
        _device.SystemName = c.System;
        // The iOS minimum of 99 would fail any of these devices, so it shows that the limit of
        // another platform is left out.
        RestrictTempleTo(R"({"MinSystemMemorySize": 3000, "AndroidMinOSVersion": "10.0", "iOSMinOSVersion": "99"})");

        EXPECT_EQ(Manager().IsExperimentDisabledByDeviceRestriction("temple"), c.Restricted)
            << c.Megabytes << " MB, " << c.System;
        EXPECT_FALSE(Manager().IsExperimentDisabledByDeviceRestriction("quibbo"));
    }
}

TEST_F(Experiments, ABadConfigurationIsLoggedAndRestrictsNothing) {
    // From the outside in: text that is not JSON, a wrong root, a wrong tier, a wrong experiment
    // entry, a tier that is not defined, and a version that is no number. The last would restrict
    // the device if it were read as 99.
    const std::pair<std::string, const char*> cases[] = {
        {"{", "Failed to parse instrumentation payload "},
        {"[]", "was not a dictionary"},
        {Restrictions(R"({"t": 1})", "{}"), "DeviceTier wasn't a dictionary for tier: t"},
        {Restrictions("{}", R"({"temple": 1})"), "disabled config wasn't a dictionary for experiment: temple"},
        {Restrictions("{}", R"({"temple": {"device_tier": "t"}})"), "for experiment: temple and device tier: t"},
        {Restrictions(R"({"t": {"AndroidMinOSVersion": "99.x"}})", R"({"temple": {"device_tier": "t"}})"),
         "Failed to parse version: 99.x"},
    };
    for (const auto& [configuration, error] : cases) {
        Player().InitializeExperiments(configuration);

        EXPECT_FALSE(Manager().IsExperimentDisabledByDeviceRestriction("temple"));
        EXPECT_TRUE(TookError(error)) << error;
    }
}

TEST_F(Experiments, BeforeTheSetUpTheCallersDefaultIsGiven) {
    // A new player has not been through InitializeExperiments yet.
    EXPECT_EQ(Player::Create(Now(), 1)->GetExperimentVariant("temple", 7), 7);
    EXPECT_TRUE(TookError("before experiments has been setup! temple"));
}

} // namespace
} // namespace glimmer
