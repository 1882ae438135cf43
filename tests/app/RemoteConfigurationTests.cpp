/*
 * Takes remote configuration from the discovery results to the values that the game reads, with
 * experiments as the main way those values change. A test fills the discovery results, StartUp
 * builds a new manager from them for the current player, and the test reads the assigned treatment
 * or the tuned value. Decisions are kept in the player's record, not in the manager, so a second
 * StartUp plays the part of a later session. The last test adds the universal configuration, whose
 * values are tuned by the remote entries and show up in prices.
 */
#include "base/Environment.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/configuration/Experiment.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "base/configuration/UniversalGameConfigurationManager.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/ResourceConversionManager.h"
#include "common/Containers.h"
#include "common/GameFile.h"
#include "content/KnownETs.h"
#include "engine/core/Paths.h"
#include "player/GrantContext.h"
#include "services/discovery/ProductCatalogManager.h"
#include "support/game/CommandTest.h"
#include "support/game/TestSimulation.h"

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// Treatment n sets "arm" to n.
std::string Treatments(const std::vector<int>& weights) {
    Json list = Json::array();
    for (const int weight : weights) {
        // The number is taken before the treatment is added, so the first gets 1. Weights {0, 3,
        // 7} give treatments that set "arm" to "1", "2" and "3", as text.
        const Json change{{"RemoteConfigKey", "arm"}, {"NewValue", std::to_string(list.size() + 1)}};
        list.push_back({{"Weight", weight}, {"RemoteConfigChanges", Json::array({change})}});
    }
    return ToJsonText(list);
}

class RemoteConfigurationTest : public CommandTest {
protected:
    // Adds an experiment, or changes the one that already has this name: rate and treatments are
    // set again, other fields stay. A rate of 100 lets the player in and 0 keeps them out. With
    // weights 0 and 1 the draw can only fall on treatment 2, so tests can expect that number
    // without fixing the random source. The reference leads into the discovery results, and
    // changes made through it count from the next StartUp.
    game::ExperimentConfiguration& AddExperiment(const std::string& name, float hashRate) {
        game::ExperimentConfiguration& experiment = _discovery.Experiments[name];
        experiment.set_experiment_name(name);
        experiment.set_hash_rate(hashRate);
        experiment.set_treatments_raw(Treatments({0, 1}));
        return experiment;
    }

    // Runs the steps of a session's start in order: the configuration first, then the experiments
    // of the player, then the news that the player is loaded. The manager lives in its slot and
    // the next call replaces it, so a reference from an earlier call must not be used after that.
    static RemoteConfigurationManager& StartUp() {
        auto& remote = ServiceLocator::RemoteConfiguration.Emplace();
        EXPECT_TRUE(remote.Init().Result());
        remote.LoadQuillfenExperiments(Player());
        remote.OnPlayerLoaded();
        return remote;
    }

    ProductInitializationResults& _discovery = GameState::ProductConfiguration.Emplace();
};

TEST_F(RemoteConfigurationTest, ReadsEntriesAsTextsAndNumbers) {
    _discovery.RemoteConfiguration["rate_app_version"].set_int_val(7);
    _discovery.RemoteConfiguration["word"].set_int_val(1);
    // The text is set after the number and is the value that counts, as the expected state shows.
    _discovery.RemoteConfiguration["word"].set_string_val("true");
    RemoteConfigurationManager& remote = StartUp();

    EXPECT_EQ(remote.ConfigurationState(), R"({"rate_app_version":"7","word":"true"})");
    EXPECT_EQ(Environment().RateAppVersion(), 7);
    // No entry was given for this one, so 900 is the value used in its absence.
    EXPECT_EQ(Environment().SuspendReloadSeconds(), 900);
    EXPECT_FALSE(remote.GetBool("word", false));
    EXPECT_EQ(remote.TryGetString("missing"), std::nullopt);

    std::filesystem::create_directories(Paths::DataFolder() / "Resources");
    GameFile::WriteAllText(Paths::DataFolder() / "Resources/experiments.json.txt",
                           R"({"odd": [], "rate_app_version": 0})");
    // The list in "odd" cannot serve as an override and is reported, but the file still loads and
    // its other entry takes effect.
    EXPECT_TRUE(GlobalExperimentManager().LoadExperimentSettings());
    EXPECT_TRUE(TookError("Unsupported type in experiment override array"));
    // The override 0 wins over both the remote 7 and the fallback true. GetQFInt below passes over
    // the override and still gives the remote 7.
    EXPECT_FALSE(remote.GetBool("rate_app_version", true));
    EXPECT_EQ(remote.GetQFInt("rate_app_version", -1), 7);
}

TEST_F(RemoteConfigurationTest, ATreatmentBecomesTheVariantAndOutlastsNewWeights) {
    auto& experiment = AddExperiment("test", 100);
    EXPECT_THAT(StartUp().AssignedExperiments(), ElementsAre(Pair("test", 2)));
    EXPECT_EQ(Player().GetExperimentVariant("arm"), 2);

    Restart();
    // A new draw with these weights could only give 1. The player keeps 2, because the treatment
    // is read from the record and neither new weights nor a pause touches it.
    experiment.set_treatments_raw(Treatments({1, 0}));
    experiment.set_experiment_status(Experiment::ExperimentStatus_Paused);
    EXPECT_EQ(StartUp().GetInt("arm", 0), 2);

    // Sets the rate to exactly the player's own roll. That already puts them outside, so a player
    // is in only while the roll is below the rate, and "arm" falls back to the 0 given here.
    experiment.set_hash_rate(Record().experiment_states().at("test").hash_roll());
    EXPECT_EQ(StartUp().GetInt("arm", 0), 0);
}

TEST_F(RemoteConfigurationTest, APlayerLeftOutJoinsWithTheSameRollOnceTheRateRises) {
    auto& experiment = AddExperiment("test", 0);
    EXPECT_THAT(StartUp().AssignedExperiments(), IsEmpty());
    // The roll is recorded even for a player left out. It is copied here to be compared after two
    // more starts.
    const float roll = Record().experiment_states().at("test").hash_roll();

    experiment.set_hash_rate(100);
    experiment.set_experiment_status(Experiment::ExperimentStatus_Paused);
    // The rate now admits the player, but a paused experiment hands out no treatment, so it is
    // listed with 0. Once the status is back to 0 the treatment is drawn, and the roll is still
    // the first one.
    EXPECT_THAT(StartUp().AssignedExperiments(), ElementsAre(Pair("test", 0)));

    experiment.set_experiment_status(0);
    EXPECT_THAT(StartUp().AssignedExperiments(), ElementsAre(Pair("test", 2)));
    EXPECT_EQ(Record().experiment_states().at("test").hash_roll(), roll);
}

// A decision is saved as it is made: a crash a moment after the player was given a variant starts again in that
// variant, and is not drawn anew.
TEST_F(RemoteConfigurationTest, ADecisionOutlastsACrashAMomentLater) {
    Run(DummyCommand::Create()); // The first change after the start is written at once,
    Run(DummyCommand::Create());
    Simulation().ForceSave(); // and this one a moment ago, so that time brings no save soon.
    AddExperiment("test", 100);
    StartUp();
    // A copy, since the record it comes from is replaced when the simulation starts again below.
    // The test itself saves nothing between StartUp and the crash, so only a save made with the
    // decision can bring it back.
    const game::ExperimentState decided = Record().experiment_states().at("test");

    test::StartSimulation(PlayerId, _cloud); // The crash: what was not written is gone.
    Activate(GameState::Player.Shared());
    const auto* const kept = FindOrNull(Record().experiment_states(), std::string("test"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->hash_roll(), decided.hash_roll());
    EXPECT_EQ(kept->assigned_treatment(), 2);
}

// The three experiments fail for different reasons: one starts a second from now, one is paused,
// and one needs a counter above 1. Not even a roll may be recorded for them, unlike for a player
// whom only the rate keeps out.
TEST_F(RemoteConfigurationTest, NothingIsDecidedBeforeThePlayerCanEnter) {
    AddExperiment("later", 100).set_start_time(ToUnixSeconds(Now()) + 1);
    AddExperiment("paused", 100).set_experiment_status(Experiment::ExperimentStatus_Paused);
    AddExperiment("unmet", 100)
        .set_requirements_raw(
            R"([{"requirementType": "CounterRequirement", "checkType": "GreaterThan", "checkSubject": "x", "checkAmount": 1}])");

    EXPECT_THAT(StartUp().AssignedExperiments(), IsEmpty());
    EXPECT_THAT(Record().experiment_states(), IsEmpty());
}

TEST_F(RemoteConfigurationTest, AMalformedExperimentIsSkippedAlone) {
    AddExperiment("sound", 100);
    // Each case holds the treatments, the requirements and a part of the error expected. The first
    // six break the treatments, the last two have a valid treatment and break the requirements.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {"", "", "had empty treatments"},
        {"{}", "", "had no treatments"},
        {"[1]", "", "raw treatment was null"},
        {Treatments({-1}), "", "negative weight"},
        {"[1, 2]", "", "had no parsed treatments"},
        {R"([{"RemoteConfigChanges": [{"RemoteConfigKey": "k"}]}])", "", "override value was empty k"},
        {Treatments({1}), "{}", "was not a list"},
        {Treatments({1}), "[1]", "requirement was not a dict"},
    };
    for (const auto& [treatments, requirements, error] : cases) {
        auto& experiment = AddExperiment("broken", 100);
        experiment.set_treatments_raw(treatments);
        experiment.set_requirements_raw(requirements);
        EXPECT_THAT(StartUp().AssignedExperiments(), ElementsAre(Pair("sound", 2))) << error;
        EXPECT_TRUE(TookError(error)) << error;
        // Some cases may log a further error that names the experiment. It is taken if it is
        // there, and the result is ignored because not every case needs to have one.
        std::ignore = TookError("broken");
    }
}

// A treatment that does not parse is left out alone, and the others keep their numbers: those given one keep it.
TEST_F(RemoteConfigurationTest, AMalformedTreatmentIsLeftOutAndTheOthersKeepTheirNumbers) {
    // Of the four treatments, the first gets weight 0 and the second loses its changes. The fourth
    // has the largest int as its weight, which together with the third's 1 would overflow the sum.
    // Numbers 1 and 3 are left, and as 1 has no weight, the draw must give 3. Were the numbers
    // counted after the bad ones are dropped, it would be 2.
    Json treatments = ParseJson(Treatments({1, 1, 1, INT_MAX}));
    treatments[0]["Weight"] = 0;
    treatments[1].erase("RemoteConfigChanges");
    auto& configuration = AddExperiment("test", 100);
    configuration.set_treatments_raw(ToJsonText(treatments));

    const Experiment experiment = Experiment::Parse("test", configuration).value();
    std::vector<int> numbers;
    std::ranges::transform(experiment.Treatments, std::back_inserter(numbers), &ExperimentTreatment::TreatmentNumber);
    EXPECT_THAT(numbers, ElementsAre(1, 3));
    EXPECT_THAT(StartUp().AssignedExperiments(), ElementsAre(Pair("test", 3)));
    EXPECT_EQ(Player().GetExperimentVariant("arm"), 3);
    EXPECT_TRUE(TookError("config changes was null or empty"));
    EXPECT_TRUE(TookError("test - treatment failed to parse"));
}

TEST_F(RemoteConfigurationTest, TreatmentsAreDrawnByWeight) {
    auto& configuration = AddExperiment("test", 100);
    configuration.set_treatments_raw(Treatments({0, 3, 7}));
    const Experiment experiment = Experiment::Parse("test", configuration).value();
    std::map<int, int> drawn;
    for (int i = 0; i < 2000; ++i) {
        ++drawn[experiment.DrawTreatment()];
    }
    EXPECT_EQ(drawn.size(), 2);
    // Treatment 2 has 3 of the 10 parts, so 600 of 2000 draws are expected. The standard deviation
    // is about 20, so a margin of 80 makes a chance failure rare. Treatment 1 has weight 0 and
    // must not appear, which the size of 2 shows; the size is checked first because reading with
    // [] may add a key.
    EXPECT_NEAR(drawn[2], 600, 80);

    configuration.set_treatments_raw(Treatments({0, 0}));
    // With no weight at all there is nothing to draw from, and the answer is NoTreatment rather
    // than the first or last in the list.
    EXPECT_EQ(Experiment::Parse("test", configuration)->DrawTreatment(), Experiment::NoTreatment);
}

TEST_F(RemoteConfigurationTest, TheUniversalConfigurationTunesOnlyThePlayersOfItsExperiment) {
    auto& universal = ServiceLocator::UniversalGameConfiguration.Emplace();
    universal.Init(R"({"UGC_HardCurrencyStartingValue": 20, "UGC_Powerup1Cost": 7, "UGC_Powerup2Cost": 1.5})");
    EXPECT_FALSE(universal.Enabled());

    // This entry switches the universal configuration on; loading its values was not enough. Of
    // the two entries below, the 11 replaces the loaded cost of 7, while the negative starting
    // value is not taken and 20 stays.
    _discovery.RemoteConfiguration["universal_game_configuration"].set_int_val(1);
    _discovery.RemoteConfiguration["UGC_Powerup1Cost"].set_int_val(11);
    _discovery.RemoteConfiguration["UGC_HardCurrencyStartingValue"].set_int_val(-5);
    StartUp();
    // The wallet is emptied so that the starting amounts are given again, now with the tuned
    // values.
    Record().clear_wallet();
    Player().AssertAllResourceInitialValues();

    const auto offer = Player().GetResourceOffer(KnownETs::ResourceSwap, 2, Now(), KnownETs::Coins).value();
    // Two swaps at 11 coins cost 22. The balance is the starting 20, so 20 - 22 leaves -2 and the
    // offer cannot be completed.
    EXPECT_EQ(offer.CurrencyToPayAmount, 22);
    EXPECT_EQ(offer.NetExtra, -2);
    EXPECT_FALSE(offer.Completeable);
    // The loaded cost of 1.5 is not a whole number and reads as 0.
    EXPECT_EQ(universal.PowerupCost2(), 0);

    // The fixed price is weighed against the balance at the asked time: lent coins that have run out by then pay
    // nothing.
    Player().GrantExpiringResource(KnownETs::Coins, 2, Now(), 3600, GrantContextType::Admin);
    // The 2 lent coins bring the balance to 22, exactly the price, and that is enough. They last
    // 3600 seconds, so two hours later the balance is 20 again.
    EXPECT_TRUE(Player().GetResourceOffer(KnownETs::ResourceSwap, 2, Now(), KnownETs::Coins)->Completeable);
    EXPECT_FALSE(Player().GetResourceOffer(KnownETs::ResourceSwap, 2, Now() + 2h, KnownETs::Coins)->Completeable);

    // Text that gives no usable values is reported and also switches off a configuration that was
    // on before.
    universal.Init("[]");
    EXPECT_TRUE(TookError("Failed to parse UGC - empty"));
    EXPECT_FALSE(universal.Enabled());
}

} // namespace
} // namespace glimmer::test
