/*
 * Checks what the analytics manager sends to its destinations: names, value types, sampling rates
 * and user properties. The fixture creates a manager with a product-analytics and a
 * mobile-analytics destination, both replaced by desktop versions that record what they receive.
 * Stats go in through Stats::Count or the manager, and the tests read the recorded events and
 * properties. Most sampling expectations rest on the fixture's user id, which places the player at
 * 67.54321 out of 100.
 */
#include "app/Registry.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/AnalyticsSamplers.h"
#include "base/analytics/ConsoleAnalyticsProvider.h"
#include "base/analytics/FirebaseAnalyticsProvider.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "platform/AnalyticsSdks.h"
#include "player/GrantContext.h"
#include "services/rewarded/RewardedRecords.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Value = ProductAnalytics::Value;

class AnalyticsTest : public PlayerTest {
protected:
    // The members below are initialised before this body runs, so both recording services are in
    // place before Init. The permissive sampler lets the mobile destination have stats at a rate
    // of 100 whatever Configure sets.
    AnalyticsTest() {
        // The features offer their user properties once a process, as the game does at start-up.
        Registry::InstallFeatures();
        _analytics.Init();
        _analytics.AddProvider(std::make_shared<FirebaseAnalyticsProvider>(),
                               std::make_shared<PermissiveAnalyticsSampler>());
        // The id decides which rates admit the player: 68 and 70 do, 67 does not.
        _analytics.SetUserId(1234567);
        // Stats::Count reports to this sink, so without it the stats would not reach the manager
        // under test.
        Stats::Sink = ServiceLocator::Analytics.Shared();
    }

    // Wraps the section under the key of the product-analytics destination, so a test writes just
    // the inner object.
    void Configure(std::string_view section) {
        _analytics.LoadInstrumentationConfiguration({{"Amplitude", ParseJson(section)}});
    }

    /// The rate at which the product-analytics service gets the stat, if it does.
    std::optional<float> SentAt(StatsAction action) {
        // Cleared first, so that an event found afterwards can only come from this stat. The
        // mobile events are left to accumulate.
        _product.Events.clear();
        Stats::Count(action);
        if (_product.Events.empty()) {
            return std::nullopt;
        }
        return std::get<float>(_product.Events.back().Properties.at("sample"));
    }

    AnalyticsManager& _analytics = ServiceLocator::Analytics.Emplace();
    DesktopProductAnalytics& _product = StandIn<DesktopProductAnalytics>();
    DesktopMobileAnalytics& _mobile = StandIn<DesktopMobileAnalytics>();
};

TEST_F(AnalyticsTest, EachDestinationGetsAStatInItsOwnFormAndAtItsOwnRate) {
    // The player's 67.54 lies under 70, so the stat goes out and carries 70 as its sample.
    Configure(R"({"BaseSampleRate": 70})");
    Stats::Count(StatsAction::turn_swap, {{StatsProp::source, "a"},
                                          {StatsProp::additional_source, "b"},
                                          {StatsProp::success, true},
                                          {StatsProp::round, 3},
                                          {StatsProp::error, std::nullopt}});

    // The list must hold one event before it is indexed. The property given as nullopt is left
    // out, and primary_source takes the additional source when both are there.
    ASSERT_THAT(_product.Events, SizeIs(1));
    EXPECT_EQ(_product.Events[0].Name, "turn_swap");
    EXPECT_EQ(_product.Events[0].Properties, (ProductAnalytics::Properties{{"sample", 70.0F},
                                                                           {"source", "a"},
                                                                           {"additional_source", "b"},
                                                                           {"primary_source", "b"},
                                                                           {"success", true},
                                                                           {"round", 3}}));
    // The mobile service gets the same stat at its own rate of 100, with the boolean turned into
    // the text "True".
    EXPECT_EQ(_mobile.Events.at(0).Parameters, (MobileAnalytics::Parameters{{"sample", 100.0},
                                                                            {"success", "True"},
                                                                            {"source", "a"},
                                                                            {"additional_source", "b"},
                                                                            {"primary_source", "b"},
                                                                            {"round", 3}}));

    // The hyphen becomes an underscore, while the space and the parentheses are dropped.
    _analytics.Count("level-up (x)", {});
    EXPECT_EQ(_mobile.Events.back().Name, "level_upx");
}

TEST_F(AnalyticsTest, RulesAndCountriesDecideWhatTheSampledDestinationGets) {
    // Before any configuration this stat does not reach the sampled destination, but the mobile
    // one still gets it.
    EXPECT_EQ(SentAt(StatsAction::application_start), std::nullopt);
    EXPECT_THAT(_mobile.Events, SizeIs(1));

    // The rule without an action replaces the base rate of 90 by 67. The bare 5 is no rule, and
    // the rules after it still apply.
    Configure(R"({"BaseSampleRate": 90, "Samplers": [{"Rate": 67}, 5, {"Action": "dau", "Rate": 68},
                  {"Action": "iap_transaction_failed", "Rate": -1}]})");
    // The player's 67.54 is over the general 67 but under the 68 set for dau. A rate of -1 comes
    // out as 100.
    EXPECT_EQ(SentAt(StatsAction::turn_swap), std::nullopt);
    EXPECT_EQ(SentAt(StatsAction::dau), 68);
    EXPECT_EQ(SentAt(StatsAction::iap_transaction_failed), 100);

    GameState::GeoIp.Emplace().set_country_iso("US");
    // The earlier rules stay in force when a second section is loaded. The failed transaction goes
    // from 100 to 75 by the country's 0.75, while dau is excluded from the modifier and keeps its
    // 68.
    Configure(R"({"CountryModifiers": {"US": 0.75}, "CountrySamplingExclusionActions": [1, "dau"]})");
    EXPECT_EQ(SentAt(StatsAction::iap_transaction_failed), 75);
    EXPECT_EQ(SentAt(StatsAction::dau), 68);
    // This is 67 times 0.75. The base rate of 90 would have given 67.5, so the general rule is
    // what counts.
    EXPECT_EQ(_product.UserProperties.at("global_sample"), Value(50.25F));
    EXPECT_EQ(_product.UserProperties.at("is_globally_sampled"), Value(true));
    EXPECT_EQ(_mobile.UserProperties.at("global_sample"), "100");

    // The text "yes" is not accepted as true, and dau is no longer sent. A country modifier that
    // is not a number throws instead.
    Configure(R"({"Enabled": "yes"})");
    EXPECT_EQ(SentAt(StatsAction::dau), std::nullopt);
    EXPECT_ANY_THROW(Configure(R"({"CountryModifiers": {"US": "half"}})"));
}

TEST_F(AnalyticsTest, ThePlayersPlaceInASampleFollowsFromTheId) {
    // The last two digits of the id are the whole part and the digits before them, reversed, are
    // the fraction: 1234567 splits into 12345 and 67 and gives 67.54321, and 100 gives 0.1.
    for (const auto& [id, value] : {std::pair{1234567, 67.54321F}, {42, 42.0F}, {100, 0.1F}, {7, 7.0F}}) {
        EXPECT_FLOAT_EQ(UserPercentageAnalyticsSampler(id).GetSampleCompareValue(), value);
    }
    // By the same pattern this id gives 99.99999999, which rounds to 100 as a float. A sampler
    // without rules must still admit it.
    EXPECT_TRUE(UserPercentageAnalyticsSampler(9'999'999'999).ShouldFireCount("dau").Admitted);

    // This sampler decides anew for each event, so the test can check just the share. For 1000
    // independent draws at 30 percent the standard deviation is about 14.5, so a tolerance of 60
    // is some four deviations and a chance failure is rare.
    EventPercentageAnalyticsSampler perEvent;
    perEvent.AddOrOverwriteConfig("dau", 30);
    int admitted = 0;
    for (int i = 0; i < 1000; ++i) {
        admitted += perEvent.ShouldFireCount("dau").Admitted;
    }
    EXPECT_NEAR(admitted, 300, 60);
}

TEST_F(AnalyticsTest, TheWalletReportsOnlyItsTrackedCurrencies) {
    // The starting balance of 12 is what makes the new value 7 after 5 are spent below.
    GivePlayer(R"({"wallet": {"92657": 12}})");
    Player().GrantResource(KnownETs::ScoreCurrency, 5, Now(), GrantContextType::Shop);
    Player().GrantResource(KnownETs::ResourceSwap, 5, Now(), GrantContextType::Shop);
    // Neither of the two grants above is tracked, so no event may have been sent so far.
    EXPECT_THAT(_product.Events, IsEmpty());

    // A negative amount is reported as spent, with a positive quantity. There is just one source
    // here, so primary_source repeats it.
    Player().GrantResource(KnownETs::ResourceTileUpgrade, -5, Now(), GrantContextType::Shop);
    EXPECT_EQ(_product.Events.at(0).Name, "econ_resource_spent");
    EXPECT_EQ(_product.Events[0].Properties, (ProductAnalytics::Properties{{"sample", 100.0F},
                                                                           {"entity_template_name", "e_resource_coins"},
                                                                           {"quantity", 5},
                                                                           {"new_value", 7},
                                                                           {"source", "Shop"},
                                                                           {"primary_source", "Shop"}}));

    // An expiring grant is reported as earned, and its template name gets the prefix expiring_.
    Player().GrantExpiringResource(KnownETs::Coins, 2, Now(), 60, GrantContextType::Shop);
    EXPECT_EQ(_product.Events.back().Name, "econ_resource_earned");
    EXPECT_EQ(_product.Events.back().Properties.at("entity_template_name"), Value("expiring_e_resource_gems"));

    _analytics.LogInventory();
    EXPECT_EQ(_mobile.Events.back().Name, "econ_wallet");
    EXPECT_THAT(_mobile.Events.back().Parameters, SizeIs(13 + 1));
}

TEST_F(AnalyticsTest, UserPropertiesTellWhyAdsAreOff) {
    // Sets the ad-free date relative to now, has the daily report refresh the user properties, and
    // returns copies of the three values, since the next call overwrites them.
    const auto adFree = [this](double hoursAhead) {
        *Record().mutable_ad_free_date() = ToTimestamp(Now().AddHours(hoursAhead));
        _analytics.LogDAU();
        const auto& properties = _mobile.UserProperties;
        return std::array{properties.at("ad_free"), properties.at("ad_free_type"), properties.at("ad_free_days_left")};
    };
    // 36 hours are a day and a half and count as 1 day. The next line shows that the cut is
    // towards zero: -36 hours give -1, where rounding down would give -2.
    EXPECT_THAT(adFree(36), ElementsAre("True", "ad_free_time", "1"));
    EXPECT_THAT(adFree(-36), ElementsAre("False", "ads_enabled", "-1"));
    // With ads switched off for the whole game, that reason wins over the player's own ad-free
    // time, though the days left are still reported.
    GameConstants::AreAdsEnabled = false;
    EXPECT_THAT(adFree(36), ElementsAre("True", "game_disabled", "1"));
}

TEST_F(AnalyticsTest, StatsBeforeThePlayerCarryOnlyWhatIsKnown) {
    // Counting must work without a player, and the user properties are then limited to the keys
    // listed here.
    GameState::Player = nullptr;
    Stats::Count(StatsAction::install);
    EXPECT_THAT(SortedKeys(_product.UserProperties),
                ElementsAre("customUserId", "global_sample", "is_globally_sampled", "is_release_build", "team_type"));
}

TEST_F(AnalyticsTest, TheConsoleProviderLogsReportsButNoTokens) {
    // Added beside the fixture's provider, so the same calls reach the log and the recording
    // services.
    _analytics.AddProvider(std::make_shared<ConsoleAnalyticsProvider>(),
                           std::make_shared<PermissiveAnalyticsSampler>());
    _analytics.SetTokens("secret-1", "secret-2");
    _analytics.LogQuillfenExperiments({{"x", 1}, {"y", 2}});
    Stats::Count(StatsAction::turn_swap, StatsProp::round, 3);

    // The separator also follows the last property, so the expected text ends with a comma and a
    // space.
    EXPECT_TRUE(Logged("] turn_swap - sample: 100, round: 3, "));
    EXPECT_TRUE(Logged("Player is in y variant 2"));
    // Both tokens start with this word, so one check covers the two.
    EXPECT_FALSE(Logged("secret"));
    EXPECT_EQ(_product.UserProperties.at("fx_experiments"), Value("x_1,y_2"));
}

// The mobile-analytics service counts an ad's revenue twice: under its own event and under ours.
TEST_F(AnalyticsTest, AnAdImpressionReachesTheMobileServiceAsTwoEventsOfTheSameParameters) {
    // Drops whatever the fixture's set-up may have sent, so that the count of two below is exact.
    _mobile.Events.clear();
    // The provider is called directly rather than through the manager, and the expected parameters
    // hold no sample. The country and the placement are given but not passed on.
    FirebaseAnalyticsProvider().LogAdImpression({.Source = "Interstitial",
                                                 .AdUnitId = "unit-7",
                                                 .AdNetworkName = "Ripple Ads",
                                                 .Country = "FR",
                                                 .Placement = "end_of_game",
                                                 .Revenue = 0.012,
                                                 .Currency = "EUR"});
    // Source ends up as ad_format, while the network's name becomes ad_source.
    const MobileAnalytics::Parameters expected{
        {"ad_platform", "appLovinMax"}, {"ad_source", "Ripple Ads"}, {"ad_unit_name", "unit-7"},
        {"ad_format", "Interstitial"},  {"currency", "EUR"},         {"value", 0.012}};
    ASSERT_EQ(_mobile.Events.size(), 2);
    EXPECT_EQ(_mobile.Events[0].Name, "ad_impression");
    EXPECT_EQ(_mobile.Events[1].Name, "custom_ad_impression");
    EXPECT_EQ(_mobile.Events[0].Parameters, expected);
    EXPECT_EQ(_mobile.Events[1].Parameters, expected);
}

// The rewarded-play programme's experiments follow the game's own, in the order in which its service named them.
TEST_F(AnalyticsTest, TheExperimentsPropertyListsTheGamesAndThenTheProgrammesAsAssigned) {
    // The second case names z before w, so sorting the names would fail it. A null ProgrammeStates
    // stands for a programme whose user has not been set.
    struct Case {
        ExperimentAssignments Assignments;
        const char* ProgrammeStates;
        const char* Expected;
    };
    for (const auto& [assignments, states, expected] : std::vector<Case>{
             {{{"x", 1}, {"y", 2}}, R"({"z": {"AssignedTreatment": 3}})", "x_1,y_2,z_3"},
             {{}, R"({"z": {"AssignedTreatment": 3}, "w": {"AssignedTreatment": 4}})", "z_3,w_4"},
             {{{"x", 1}}, nullptr, "x_1"},
         }) {
        SCOPED_TRACE(expected);
        // A new manager for each case, so that no experiments carry over from the case before.
        RewardedPlayManager& programme = ServiceLocator::RewardedPlay.Emplace();
        if (states) {
            const Json user{{"RewardedUserId", 8}, {"ExperimentStates", ParseJson(states)}};
            programme.SetMe(RewardedUser::Parse(&user));
        }
        _analytics.LogQuillfenExperiments(assignments);
        EXPECT_EQ(_product.UserProperties.at("fx_experiments"), Value(expected));
    }
    // The service is global, so it is cleared to keep the programme's experiments out of later
    // tests.
    ServiceLocator::RewardedPlay = nullptr;
}

} // namespace
} // namespace glimmer::test
