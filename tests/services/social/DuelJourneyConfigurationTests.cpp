/*
 * Checks what DuelJourneyConfiguration::Parse accepts and what it leaves behind when it refuses.
 * Config builds one sound configuration and replaces or removes a single top-level key, so each
 * outcome can be traced to that key. The seed source and the lists of levels, boards and revive
 * costs are required and fail the parse; a faulty boss object or override is reported or dropped
 * while the parse succeeds. A failed parse does not clear what it had already filled.
 */
#include "content/KnownETs.h"
#include "services/social/events/DuelJourneyConfiguration.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

// One entry of BotDifficulties, set into both the base configuration and the overrides. The name
// stands without the "e_" that the lookup puts in front.
constexpr char Easy[] = R"({"MinLevel": 1, "MaxLevel": 3, "BotDifficultyEtid": "bot_difficulty_dj_easy"})";

/// A valid configuration, with one top-level key replaced.
Json Config(std::string_view key = {}, const Json& value = nullptr) {
    // The text is a format string: doubled braces stand for single ones, and the lone {} takes
    // Easy. A new line of JSON in it needs its braces doubled too.
    Json config = ParseJson(fmt::format(R"({{
        "SeedSource": "EventId",
        "BossConfig": {{"FirstEvent": 1704067200, "RecurSeconds": 604800, "IndexOffset": 2}},
        "Levels": [{{"PickChance": 100, "NumLevels": 5, "BotDifficulties": [{}]}}],
        "Boards": [{{"MinLevel": 1, "BoardDifficulties": [{{"PickChance": 100, "Difficulty": "normal"}}]}}],
        "ReviveCosts": [{{"MinLevelsLeft": 1, "MaxLevelsLeft": 1, "CoinCost": 30}}]}})",
                                        Easy));
    if (!key.empty()) {
        // A null value means that the key is removed, so this helper cannot produce a
        // configuration that holds a JSON null.
        if (value.is_null()) {
            config.erase(std::string(key));
        } else {
            config[std::string(key)] = value;
        }
    }
    return config;
}

class DuelJourneyConfigurationTest : public PlayerTest {};

TEST_F(DuelJourneyConfigurationTest, AValidConfigurationIsReadWhole) {
    DuelJourneyConfiguration config;
    ASSERT_TRUE(config.Parse(Config()));
    EXPECT_EQ(config.seedSource, DuelJourneyConfiguration::SeedSource::EventId);
    ASSERT_TRUE(config.bossConfig);
    // 1704067200 is midnight UTC on 1 January 2024 in Unix seconds, and the 604800 seconds of the
    // recurrence are 7 * 86400, one week.
    EXPECT_EQ(config.bossConfig->firstEvent, DateTime::Utc(2024, 1, 1));
    EXPECT_EQ(config.bossConfig->recurSeconds, 604800);
    EXPECT_EQ(config.bossConfig->indexOffset, 2);
    ASSERT_EQ(config.levels.size(), 1);
    EXPECT_EQ(config.levels[0].numLevels, 5);
    ASSERT_EQ(config.levels[0].botDifficulties.size(), 1);
    EXPECT_EQ(config.levels[0].botDifficulties[0].botDifficultyEtid, KnownETs::BotDifficultyDjEasy)
        << "the name is looked up with the prefix put in front";
    ASSERT_EQ(config.reviveCosts.size(), 1);
    EXPECT_EQ(config.reviveCosts[0].coinCost, 30);
    EXPECT_TRUE(config.overrideConfigs.empty());
}

TEST_F(DuelJourneyConfigurationTest, TheSeedSourceMustNameAMemberExactlyOrHoldANumber) {
    // The member's name is matched with its case, so "eventid" fails. Text that holds a number is
    // taken as the value itself, "3" giving 3, but the same thing as a JSON number, like the 5
    // here, is refused, and so is a missing key.
    const std::tuple<Json, bool, int> cases[] = {
        {"EventId", true, 0}, {"eventid", false, 0}, {"0", true, 0}, {"3", true, 3}, {nullptr, false, 0}, {5, false, 0},
    };
    for (const auto& [seed, parses, value] : cases) {
        DuelJourneyConfiguration config;
        Json raw = Config();
        raw.erase("SeedSource");
        if (!seed.is_null()) {
            raw["SeedSource"] = seed;
        }
        EXPECT_EQ(config.Parse(raw), parses) << seed;
        if (parses) {
            EXPECT_EQ(static_cast<int>(config.seedSource), value) << seed;
        }
    }
    EXPECT_TRUE(TookError("Failed to parse SeedSource"));
}

TEST_F(DuelJourneyConfigurationTest, AnInvalidBossObjectLeavesNoRotationWithoutFailing) {
    // A null in the second place means that no message is looked for, as with the negative
    // RecurSeconds. The missing IndexOffset is reported under the name "Offset", and its
    // FirstEvent, a date as text, is not what fails.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"FirstEvent": 1704067200, "RecurSeconds": -1, "IndexOffset": 2})", nullptr},
        {R"({"RecurSeconds": 604800, "IndexOffset": 2})", "Failed to parse FirstEvent for BossConfig"},
        {R"({"FirstEvent": "2024-01-01T00:00:00Z", "RecurSeconds": 604800})", "Failed to parse Offset for BossConfig"},
    };
    for (const auto& [boss, error] : cases) {
        DuelJourneyConfiguration config;
        // The parse succeeds while bossConfig stays empty, so code that uses the rotation has to
        // test for it even after a successful parse.
        EXPECT_TRUE(config.Parse(Config("BossConfig", ParseJson(boss)))) << boss;
        EXPECT_FALSE(config.bossConfig) << boss;
        if (error) {
            EXPECT_TRUE(TookError(error)) << boss;
        }
    }
    DuelJourneyConfiguration text;
    ASSERT_TRUE(text.Parse(Config(
        "BossConfig", ParseJson(R"({"FirstEvent": "2024-01-08T00:00:00Z", "RecurSeconds": 7, "IndexOffset": 0})"))));
    EXPECT_EQ(text.bossConfig->firstEvent, DateTime::Utc(2024, 1, 8)) << "a date as text";
}

TEST_F(DuelJourneyConfigurationTest, RequiredListsAndFaultyEntriesFailTheParse) {
    // With nullptr the whole list is missing; the other rows spoil one value inside an entry. A
    // chance must be a whole number, so 12.5 fails, and the number of levels must not be negative.
    // The message for "nobody" shows the name with its prefix, as it was looked up.
    const std::tuple<std::string, Json, const char*> cases[] = {
        {"Levels", nullptr, "Failed to parse Levels"},
        {"Boards", nullptr, "Failed to parse Boards"},
        {"ReviveCosts", nullptr, "Failed to parse ReviveCosts"},
        {"Levels", ParseJson(R"([{"PickChance": 12.5, "NumLevels": 5, "BotDifficulties": []}])"),
         "Failed to parse PickChance for Level"},
        {"Levels", ParseJson(R"([{"PickChance": 10, "NumLevels": -1, "BotDifficulties": []}])"),
         "Failed to parse NumLevels for Level"},
        {"Levels",
         ParseJson(R"([{"PickChance": 10, "NumLevels": 5, "BotDifficulties": [{"BotDifficultyEtid": "nobody"}]}])"),
         "Failed to get BotDifficultyEtid: e_nobody"},
        {"Boards", ParseJson(R"([{"BoardDifficulties": [{"PickChance": 1}]}])"), "Failed to parse Difficulty"},
        {"ReviveCosts", ParseJson(R"([{"MinLevelsLeft": 1}])"), "Failed to parse CoinCost"},
    };
    for (const auto& [key, value, error] : cases) {
        DuelJourneyConfiguration config;
        EXPECT_FALSE(config.Parse(Config(key, value))) << key << value;
        EXPECT_TRUE(TookError(error)) << error;
    }
    // A fault deep inside is reported by the enclosing steps as well: the entry with its index and
    // the list that holds it, besides the value itself.
    EXPECT_TRUE(TookError("at index"));
    EXPECT_TRUE(TookError("Failed to parse BotDifficulties"));
    EXPECT_TRUE(TookError("Failed to parse BoardDifficulties"));
}

TEST_F(DuelJourneyConfigurationTest, EmptyListsAreValidAndTheLevelsParsedBeforeAFailureStay) {
    DuelJourneyConfiguration config;
    EXPECT_TRUE(config.Parse(Config("ReviveCosts", Json::array())));
    // Zero is a valid chance and a valid number of levels, and a level may have no bot
    // difficulties. Empty is not the same as missing, which fails.
    EXPECT_TRUE(
        config.Parse(Config("Levels", ParseJson(R"([{"PickChance": 0, "NumLevels": 0, "BotDifficulties": []}])"))));

    DuelJourneyConfiguration missing;
    // ReviveCosts fails after levels and boards have been read, and neither is rolled back. The
    // returned value tells whether the configuration may be used; filled lists do not.
    EXPECT_FALSE(missing.Parse(Config("ReviveCosts", nullptr)));
    EXPECT_EQ(missing.levels.size(), 1) << "levels and boards were filled before";
    EXPECT_EQ(missing.boards.size(), 1);
    EXPECT_TRUE(TookError("Failed to parse ReviveCosts"));
}

TEST_F(DuelJourneyConfigurationTest, OverridesKeepWhatParsedAndNeverFailTheConfiguration) {
    // The first override has a sound level followed by one with a chance of -2, and no boards; the
    // second has empty boards and no levels. In the base configuration either gap would fail the
    // parse.
    const Json overrides = ParseJson(fmt::format(R"([
        {{"Requirements": [{{"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 150}}],
          "Levels": [{{"PickChance": 100, "NumLevels": 7, "BotDifficulties": [{}]}}, {{"PickChance": -2, "NumLevels": 7, "BotDifficulties": []}}]}},
        {{"Boards": []}}])",
                                                 Easy));
    DuelJourneyConfiguration config;
    ASSERT_TRUE(config.Parse(Config("OverrideConfigs", overrides)));
    // Both overrides stay in the list, the incomplete ones included, so their levels or boards may
    // be empty when they are used.
    ASSERT_EQ(config.overrideConfigs.size(), 2);
    EXPECT_EQ(config.overrideConfigs[0].requirements.size(), 1);
    ASSERT_EQ(config.overrideConfigs[0].levels.size(), 1) << "the level before the failing one";
    EXPECT_EQ(config.overrideConfigs[0].levels[0].numLevels, 7);
    EXPECT_TRUE(config.overrideConfigs[1].levels.empty());
    EXPECT_TRUE(TookError("Failed to parse Level at index 1"));
    EXPECT_TRUE(TookError("Failed to parse PickChance for Level"));
    EXPECT_TRUE(TookError("Failed to parse Levels")) << "the second has none";
    EXPECT_TRUE(TookError("Failed to parse Boards")) << "the first has none";
}

} // namespace
} // namespace glimmer::test
