#include "common/Random.h"
#include "content/KnownETs.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "support/game/CommandTest.h"

namespace glimmer::test {
namespace {

using Layout = DuelJourneyConfiguration::Level;

constexpr int64_t WeekSeconds = 7 * 24 * 3600;

class DuelJourneyManagerTest : public CommandTest {
protected:
    DuelJourneyManagerTest() { ServiceLocator::DuelJourney.Emplace(); }

    static DuelJourneyManager& Journey() { return *ServiceLocator::DuelJourney; }
    static int NumBosses() { return Journey().GetTuningComponent().boss_characters_size(); }
    static std::string BossAt(int index) { return Journey().GetTuningComponent().boss_characters(index).id(); }

    static EventInstancePtr Event(int64_t id, DateTime startsOn, const std::string& generationConfig) {
        auto event = std::make_shared<EventInstance>();
        event->UniqueId = id;
        event->StartsOn = startsOn;
        event->EndsOn = startsOn.AddDays(6);
        event->Configuration.Scope.Type = EventScopeConfiguration::EventType::Journey;
        EventScopeJourneyConfiguration& journey = event->Configuration.Scope.Journey.emplace();
        EXPECT_TRUE(journey.ParseJourneyConfig(generationConfig));
        return event;
    }

    static std::string Config(std::string_view boss, int numLevels) {
        return fmt::format(R"({{"SeedSource": "EventId", {} "Levels": [{{"PickChance": 100, "NumLevels": {},
            "BotDifficulties": [{{"MinLevel": 1, "MaxLevel": 3, "BotDifficultyEtid": "bot_difficulty_dj_easy"}},
                                {{"MinLevel": 4, "BotDifficultyEtid": "e_bot_difficulty_dj_medium"}}]}}],
            "Boards": [], "ReviveCosts": []}})",
                           boss, numLevels);
    }

    static Layout FiveLevels() {
        return {
            .pickChance = 100,
            .numLevels = 5,
            .botDifficulties = {{.minLevel = 1, .maxLevel = 3, .botDifficultyEtid = KnownETs::BotDifficultyDjEasy},
                                {.minLevel = 4, .maxLevel = 0, .botDifficultyEtid = KnownETs::BotDifficultyDjMedium},
                                {.minLevel = 5, .maxLevel = 5, .botDifficultyEtid = KnownETs::BotDifficultyDjEasy}}};
    }
};

TEST_F(DuelJourneyManagerTest, ALayoutIsPickedWhereTheRunningWeightReachesTheDraw) {
    const std::vector<Layout> layouts{{.pickChance = 30, .numLevels = 1}, {.pickChance = 70, .numLevels = 2}};
    for (int32_t seed = 1; seed <= 60; ++seed) {
        const int draw = Random(seed).Next(1, 101);
        Random random(seed);
        const Layout* picked = DuelJourneyManager::PickLevelConfig(layouts, random);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->numLevels, draw <= 30 ? 1 : 2) << "draw " << draw;
    }
    Random random(7);
    EXPECT_FALSE(DuelJourneyManager::PickLevelConfig({{.pickChance = 0, .numLevels = 3}}, random))
        << "weights that never reach the draw pick nothing";
}

TEST_F(DuelJourneyManagerTest, EachLevelTakesItsRangesDifficultyAndTheBossIsAlwaysVeryHard) {
    const Layout layout = FiveLevels();
    const int expected[] = {KnownETs::BotDifficultyDjEasy, KnownETs::BotDifficultyDjEasy, KnownETs::BotDifficultyDjEasy,
                            KnownETs::BotDifficultyDjMedium, KnownETs::BotDifficultyDjVeryHard};
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(Journey().PickBotDifficulty(level, layout), expected[level - 1]) << "level " << level;
    }
    EXPECT_EQ(Journey().PickBotDifficulty(2, {.numLevels = 5}), 0) << "no entry covers it";

    SetVariant(DuelJourneyManager::BotDifficultyExperiment, 1);
    EXPECT_EQ(Journey().PickBotDifficulty(1, layout), KnownETs::BotDifficultyDjEasyVariant1);
    EXPECT_EQ(Journey().PickBotDifficulty(4, layout), KnownETs::BotDifficultyDjMediumVariant1);
    EXPECT_EQ(Journey().PickBotDifficulty(5, layout), KnownETs::BotDifficultyDjVeryHard);
}

TEST_F(DuelJourneyManagerTest, TheBossRotatesByWholePeriodsRoundedToEven) {
    ASSERT_EQ(NumBosses(), 5);
    const std::string rotation =
        R"("BossConfig": {"FirstEvent": 1704067200, "RecurSeconds": 604800, "IndexOffset": 2},)";
    const DateTime first = DateTime::Utc(2024, 1, 1);
    const std::pair<double, int> cases[] = {{0, 2}, {3, 0}, {2.5, 4}, {3.5, 1}, {-3, 4}};
    for (const auto& [weeks, index] : cases) {
        const EventInstancePtr event = Event(160000000, first.AddSeconds(weeks * WeekSeconds), Config(rotation, 5));
        EXPECT_EQ(Journey().GetBossCharacter(event.get()).id(), BossAt(index)) << weeks << " weeks";
    }
}

TEST_F(DuelJourneyManagerTest, WithoutARotationTheEventIdPicksTheBossAndANegativeIdStillPicksOne) {
    const DateTime start = DateTime::Utc(2024, 3, 4);
    EXPECT_EQ(Journey().GetBossCharacter(Event(12, start, Config("", 5)).get()).id(), BossAt(12 % 5));
    // The low 32 bits of this id read as -2147483647 when signed.
    const EventInstancePtr negative = Event(0x180000001, start, Config("", 5));
    EXPECT_EQ(Journey().GetBossCharacter(negative.get()).id(), BossAt(3)) << "-2147483647 leaves 3 after 5";
    EXPECT_EQ(Journey().GetBossCharacter(nullptr).id(), BossAt(0));
}

TEST_F(DuelJourneyManagerTest, AnEventsLadderIsTheSameAtEveryGenerationAndEndsWithItsBoss) {
    const EventInstancePtr event = Event(160000123, DateTime::Utc(2024, 5, 6), Config("", 5));
    const auto first = Journey().GenerateLevels(event);
    const auto again = Journey().GenerateLevels(event);
    ASSERT_TRUE(first && again);
    ASSERT_EQ(first->size(), 5);
    for (std::size_t i = 0; i < first->size(); ++i) {
        EXPECT_EQ((*first)[i].opponentName, (*again)[i].opponentName);
        EXPECT_EQ((*first)[i].botDifficultyEtid, (*again)[i].botDifficultyEtid);
    }
    const DuelJourneyManager::Character& boss = Journey().GetBossCharacter(event.get());
    EXPECT_EQ(first->back().opponentName, boss.name());
    EXPECT_EQ(first->back().opponentIcon, boss.bot_icon());
    EXPECT_EQ(first->back().botDifficultyEtid, KnownETs::BotDifficultyDjVeryHard);
    const auto& names = Journey().GetTuningComponent().bot_names();
    for (std::size_t i = 0; i + 1 < first->size(); ++i) {
        EXPECT_TRUE(std::ranges::find(names, (*first)[i].opponentName) != names.end()) << (*first)[i].opponentName;
    }
    EXPECT_EQ(Journey().GeneratedConfigIndex(), -1);

    const auto single = Journey().GenerateLevels(Event(160000124, DateTime::Utc(2024, 5, 6), Config("", 1)));
    ASSERT_EQ(single->size(), 1);
    EXPECT_FALSE(single->front().opponentName.empty()) << "the boss's name";
    EXPECT_EQ(single->front().botDifficultyEtid, KnownETs::BotDifficultyDjVeryHard);
    EXPECT_FALSE(Journey().GenerateLevels(nullptr));
    EXPECT_TRUE(TookError("Null EventInstance"));
}

TEST_F(DuelJourneyManagerTest, AnOverrideThatPassesIsChosenOnceAndKeptInTheRun) {
    const std::string config =
        R"({"SeedSource": "EventId", "Levels": [{"PickChance": 100, "NumLevels": 5, "BotDifficulties": []}],
        "Boards": [], "ReviveCosts": [], "OverrideConfigs": [
          {"Requirements": [{"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 1000}],
           "Levels": [{"PickChance": 100, "NumLevels": 9, "BotDifficulties": []}], "Boards": []},
          {"Requirements": [], "Levels": [{"PickChance": 100, "NumLevels": 7, "BotDifficulties": []}], "Boards": []}]})";
    const EventInstancePtr event = Event(160000321, DateTime::Utc(2024, 5, 6), config);
    EXPECT_EQ(Journey().GenerateLevels(event)->size(), 7);
    EXPECT_EQ(Journey().GeneratedConfigIndex(), 1);
    EXPECT_TRUE(RunUntil([] { return Record().duel_journey_local_state().event_id() == 160000321; }));
    EXPECT_EQ(Record().duel_journey_local_state().config_index(), 1) << "the choice is stored with a new run";
}

TEST_F(DuelJourneyManagerTest, TimesReadInDaysAndHoursOrAsAClock) {
    EXPECT_EQ(DuelJourneyManager::FormatTime(TimeSpan::FromDays(1)), "1 day");
    EXPECT_EQ(DuelJourneyManager::FormatTime(TimeSpan::FromDays(3) + TimeSpan::FromHours(5)), "3 days, 5h");
    EXPECT_EQ(
        DuelJourneyManager::FormatTime(TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4)),
        "02:03:04");
}

} // namespace
} // namespace glimmer::test
