/*
 * Checks the number that the player reports for a kind of requirement, before it is compared with
 * a required amount. The tests fill the record, the content, the device or the locale services,
 * then ask through Value, which builds a requirement and hands it to GetCurrentRequirementsValue.
 * Yes-or-no kinds answer 1 or 0. Some kinds lead to others: a single reward asks its claim
 * requirements, which may ask whether a feature is unlocked, which may read a counter. Measuring
 * must leave the record as it was.
 */
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/ProtoJson.h"
#include "content/KnownETs.h"
#include "player/GrantContext.h"
#include "support/game/FakeDevice.h"
#include "support/game/PlayerTest.h"

namespace glimmer {
namespace {

// Gives the tests a short way to measure one requirement on the active player at the current time
// of the test clock.
class RequirementValues : public test::PlayerTest {
protected:
    // Sets the kind and its subjects but no amount to check, so the result is the measured value
    // and not whether the requirement is met. The defaults leave the subjects empty and the id 0.
    static int Value(game::RequirementType type, const std::string& subject = "", int subjectId = 0,
                     const std::vector<std::string>& subjects = {}) {
        game::Requirement requirement;
        requirement.set_requirement_type(type);
        requirement.set_check_subject(subject);
        requirement.set_check_subject_id(subjectId);
        requirement.mutable_check_subjects()->Add(subjects.begin(), subjects.end());
        return Player().GetCurrentRequirementsValue(requirement, Now());
    }

    // Measures a kind whose subject is a content template, given by name and passed on as its id.
    static int ValueFor(game::RequirementType type, std::string_view name) { return Value(type, "", Etid(name)); }
};

TEST_F(RequirementValues, EachKindReadsItsOwnPartOfTheRecord) {
    // The fixture's player already has an install date, so it is removed before the JSON supplies
    // another.
    Record().clear_install_date();
    GivePlayer(R"({
        "installDate": "2026-03-01T12:00:01Z", "wallet": {"92653": 11}, "gratisAccount": true,
        "counters": {"c": 12, "last_spend_amt": 13}, "flags": {"f": 14, "UXScript_5": 2},
        "playerHistory": {"totalLevelsCompleted": 15, "totalBonusWordsFound": 16, "forcedInterstitialsSeen": 17,
                          "sessionCount": 18},
        "playerStats": {"gamesPlayed": 19, "gamesStarted": 20, "secondsPlayed": 21, "totalRoundsByIndex": [20, 2]},
        "lifetimeSpendCents": 20, "lifetimeSpendSubscriptionCents": 3, "sessionSeconds": 24,
        "dailyChallengeState": {"dailyChallengeIndex": 25}, "dailyTurnsCompleted": 26,
        "engagementModValues": {"m": 27.9, "e_resource_gems": 28}, "forcedPresentations": {"5": {"rejectStreak": 29}},
        "adRevenueRecords": {"rv": {"records": [{"observedCpm": 30}, {"observedCpm": 31}]}},
        "cosmeticsState": {"tileStates": {"5": {}}}})");
    // Adds 20 expiring coins to the 11 in the wallet; the resource requirement below expects their
    // sum, 31.
    Player().GrantExpiringResource(KnownETs::Coins, 20, Now(), 60, GrantContextType::Admin);
    SetVariant("x", 32);

    struct Case {
        game::RequirementType Type;
        int Expected;
        const char* Subject = "";
        int SubjectId = 0;
    };
    // Several results are derived. Turns are 20 + 2 = 22 and lifetime spend is 20 + 3 = 23 with
    // subscriptions. The modifier 27.9 and the average price 30.5 lose their fractions. With an id
    // given, the modifier is looked up by that template's name instead of "m", hence 28.
    // Installation lies one second short of ten days back, so 9 days are counted. An unset counter
    // reads 0 but an unset flag -1, and an And without children answers 1.
    const Case cases[] = {
        {game::ResourceRequirement, 31, "", KnownETs::Coins},
        {game::CounterRequirement, 12, "c"},
        {game::CounterRequirement, 0, "unset"},
        {game::LastSpendRequirement, 13},
        {game::FlagRequirement, 14, "f"},
        {game::FlagRequirement, -1, "unset"},
        {game::UxScriptCompleteRequirement, 1, "", 5},
        {game::TotalLevelsCompletedRequirement, 15},
        {game::PlayerHistoryRequirement, 16, "BonusWords"},
        {game::PlayerHistoryRequirement, 17, "AdsSeen"},
        {game::SessionCountRequirement, 18},
        {game::GamesCompletedRequirement, 19},
        {game::GamesStartedRequirement, 20},
        {game::SecondsPlayedRequirement, 21},
        {game::TotalTurnsRequirement, 22},
        {game::LifetimeSpendRequirement, 23},
        {game::SessionSecondsRequirement, 24},
        {game::DailyChallengeIndexRequirement, 25},
        {game::AverageDailyTurnsCompletedRequirement, 26},
        {game::EngagementModValueRequirement, 27, "m"},
        {game::EngagementModValueRequirement, 28, "m", KnownETs::Coins},
        {game::ForcedIttRejectStreakRequirement, 29, "", 5},
        {game::AverageAdCpmRequirement, 30, "rv"},
        {game::ExperimentVariantRequirement, 32, "x"},
        {game::OwnsTileRequirement, 1, "", 5},
        {game::OwnsTileRequirement, 0, "", 6},
        {game::PremiumAccountRequirement, 1},
        {game::XpLevelRequirement, 1},
        {game::DaysSinceInstallRequirement, 9},
        {game::InstallDateRequirement, 1'772'366'401},
        {game::UnixTimestampRequirement, 1'773'230'400},
        {game::CPIRequirement, -1},
        {game::AndRequirement, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.Type, c.Subject, c.SubjectId), c.Expected) << game::RequirementType_Name(c.Type);
    }
}

TEST_F(RequirementValues, OnlyTheKindsThatNoPlayerMeasuresAreUnknownAndNoneChangesTheRecord) {
    // Protobuf promises no fixed order for map entries in ordinary serialization, so the
    // comparison needs deterministic bytes.
    const std::string before = ToDeterministicBytes(Record());
    std::vector<int> unknown;
    for (int number = game::RequirementType_MIN; number <= game::RequirementType_MAX; ++number) {
        // Enum numbers may have gaps, and the loop leaves out those that name no kind.
        if (game::RequirementType_IsValid(number)) {
            Value(static_cast<game::RequirementType>(number));
            // Asked right after each measurement, so that an error is put down to the kind that
            // caused it.
            if (TookError("Unknown requirement type")) {
                unknown.push_back(number);
            }
        }
    }

    EXPECT_THAT(unknown, testing::ElementsAre(game::UnknownRequirement, game::Unachieveable, game::TrueRequirement,
                                              game::ReleaseBuildRequirement, game::EventActiveRequirement,
                                              game::DictionaryCheckRequirement, game::EngagementLevelRequirement,
                                              game::ApplicationVersionRequirement));
    EXPECT_EQ(ToDeterministicBytes(Record()), before);
    // Some kinds have also complained about their empty subjects.
    EXPECT_TRUE(TookError(""));
}

TEST_F(RequirementValues, FeaturesAndSingleRewardsAskTheirOwnRequirements) {
    // The template gates itself in two steps: its reward is claimable once its feature is
    // unlocked, and the feature is unlocked once counter c reaches 1. The JSON names the template
    // where the requirement holds an id.
    UseContent({R"({"entityTemplateId": "e_gated", "components": {
        "feature": {"requirements": {"unlock": [
            {"requirementType": "CounterRequirement", "checkSubject": "c", "checkAmount": 1}]}},
        "singleTimeGrant": {"claimRequirements": {"visible": [
            {"requirementType": "FeatureUnlockedRequirement", "checkSubjectId": "e_gated", "checkAmount": 1}]}}}})"});
    EXPECT_EQ(ValueFor(game::SingleTimeRewardAvailableRequirement, "e_gated"), 0);

    Player().SetCounter("c", 1);
    EXPECT_EQ(ValueFor(game::SingleTimeRewardAvailableRequirement, "e_gated"), 1);

    // The claim requirements are still met here, so the 0 comes from the claim alone.
    Player().MarkSingleRewardClaimed(Etid("e_gated"));
    EXPECT_EQ(ValueFor(game::SingleTimeRewardAvailableRequirement, "e_gated"), 0);

    // This template exists but has no feature. That counts as locked and is logged, with the
    // template's id 92653.
    EXPECT_EQ(ValueFor(game::FeatureUnlockedRequirement, "e_resource_gems"), 0);
    EXPECT_TRUE(TookError("Couldn't find feature by id 92653"));
}

TEST_F(RequirementValues, TilesAreMaxedWhenNoOwnedOrdinaryOneCanBeUpgraded) {
    // The exclusive and the hidden tile inherit the one upgrade level, so they could be upgraded
    // too; what sets them apart is the exclusive flag and a requirement that cannot be met.
    UseContent({
        R"({"entityTemplateId": "e_plain", "tags": ["TileStyle"], "components": {"tileStyle": {"upgradeLevels": [{}]}}})",
        R"({"entityTemplateId": "e_exclusive", "inherits": "e_plain",
            "components": {"tileStyle": {"isExclusiveTile": true}}})",
        R"({"entityTemplateId": "e_hidden", "inherits": "e_plain",
            "components": {"tileStyle": {"visibleRequirements": [{"requirementType": "Unachieveable"}]}}})",
    });
    // Ownership adds up from call to call, so the order of the expectations below matters.
    const auto maxedAfterOwning = [](std::string_view tile, int level) {
        (*Record().mutable_cosmetics_state()->mutable_tile_states())[Etid(tile)].set_level(level);
        return Value(game::MaxTilesRequirement);
    };

    // Owning no tile at all does not count as maxed.
    EXPECT_EQ(Value(game::MaxTilesRequirement), 0);
    EXPECT_EQ(maxedAfterOwning("e_exclusive", 1), 1);
    EXPECT_EQ(maxedAfterOwning("e_hidden", 1), 1);
    // The plain tile at level 1 still has its upgrade ahead, which undoes the 1 from the two tiles
    // before it. At level 2 its single upgrade is used up.
    EXPECT_EQ(maxedAfterOwning("e_plain", 1), 0);
    EXPECT_EQ(maxedAfterOwning("e_plain", 2), 1);
}

TEST_F(RequirementValues, DeviceNamesMatchInAnyCaseAndAListReplacesTheSubject) {
    // A device that reports no memory lets the last expectation see the fallback of 2048.
    test::FakeDevice::Install().Megabytes = 0;

    EXPECT_EQ(Value(game::DeviceModelRequirement, "FAKE PHONE"), 1);
    // Part of the model's name is not enough.
    EXPECT_EQ(Value(game::DeviceModelRequirement, "Fake"), 0);
    // The subject alone would match, but a list that is not empty takes its place, and "Slate" is
    // another device.
    EXPECT_EQ(Value(game::DeviceModelRequirement, "Fake Phone", 0, {"Slate"}), 0);
    // One matching entry in the list is enough, wherever it stands.
    EXPECT_EQ(Value(game::OSNameRequirement, "", 0, {"ios", "android os"}), 1);
    EXPECT_EQ(Value(game::OSNameRequirement, "OS 14"), 0);
    EXPECT_EQ(Value(game::RamRequirement), 2048);
}

TEST_F(RequirementValues, LocaleAndCountryAreLookedForInTheSubject) {
    EXPECT_EQ(Value(game::EnglishRequirement), 1);
    // No location has been set up yet, so the country is unknown and matches nothing.
    EXPECT_EQ(Value(game::CountryCodeRequirement, "US,DE"), 0);

    ServiceLocator::Preferences.Emplace().SetLocale("de");
    GameState::GeoIp.Emplace();
    // The location now exists but names no country. An empty code would be found in any text by a
    // plain search, so it has to be turned away before that.
    EXPECT_EQ(Value(game::CountryCodeRequirement, "US,DE"), 0);
    GameState::GeoIp->set_country_iso("de");

    EXPECT_EQ(Value(game::EnglishRequirement), 0);
    EXPECT_EQ(Value(game::LocaleRequirement, "fr,de"), 1);
    EXPECT_EQ(Value(game::LocaleRequirement, "fr,es"), 0);
    // The code was set in lower case and still matches, so case is ignored.
    EXPECT_EQ(Value(game::CountryCodeRequirement, "US,DE"), 1);
}

} // namespace
} // namespace glimmer
