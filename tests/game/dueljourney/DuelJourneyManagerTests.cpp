/*
 * Builds duel journey events by hand and checks the ladder that the manager derives from them: the
 * layout drawn, each level's bot, the boss at the top, the run kept for the player, and the texts
 * and reminder that go with it. An event carries an id, a start and a parsed JSON configuration;
 * the id seeds the draws, and the start or the id picks the boss. Expected values come from a
 * second generator with the same seed, an index into the tuning's boss list, or written tables.
 * Texts are read in the language in use, so it is switched first.
 */
#include "base/localization/Loc.h"
#include "common/Random.h"
#include "content/KnownETs.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "player/Player.h"
#include "support/game/CommandTest.h"
#include "support/game/Texts.h"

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

    // The boss argument is a piece of JSON with its own trailing comma, or empty for an event
    // without a rotation. Doubled braces are fmt's escape for single ones.
    static std::string Config(std::string_view boss, int numLevels) {
        return fmt::format(R"({{"SeedSource": "EventId", {} "Levels": [{{"PickChance": 100, "NumLevels": {},
            "BotDifficulties": [{{"MinLevel": 1, "MaxLevel": 3, "BotDifficultyEtid": "bot_difficulty_dj_easy"}},
                                {{"MinLevel": 4, "BotDifficultyEtid": "e_bot_difficulty_dj_medium"}}]}}],
            "Boards": [], "ReviveCosts": []}})",
                           boss, numLevels);
    }

    // Two entries set traps. A maxLevel of 0 means no upper end, so the second covers level 4, and
    // the third names an easy bot for level 5, which the boss's fixed difficulty has to override.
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
        // A second generator with the same seed shows the draw that the picker will make, so the
        // picker's first use of its generator has to be this same call.
        const int draw = Random(seed).Next(1, 101);
        Random random(seed);
        const Layout* picked = DuelJourneyManager::PickLevelConfig(layouts, random);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->numLevels, draw <= 30 ? 1 : 2) << "draw " << draw;
    }
    Random random(7);
    EXPECT_FALSE(DuelJourneyManager::PickLevelConfig({{.pickChance = 0, .numLevels = 3}}, random))
        << "weights that never reach the draw pick nothing";
    // Weights that fall short of a hundred leave the draws above them to the last layout that has a weight, rather
    // than to an empty ladder whose rewards could be claimed at once.
    const std::vector<Layout> shortOfAHundred{
        {.pickChance = 30, .numLevels = 1}, {.pickChance = 40, .numLevels = 2}, {.pickChance = 0, .numLevels = 3}};
    int beyond = 0;
    for (int32_t seed = 160000001; seed <= 160000200; ++seed) {
        const int draw = Random(seed).Next(1, 101);
        // Counts the draws above 30 + 40 = 70, which no running total reaches. Without at least
        // one, the fallback would go untested.
        beyond += draw > 70 ? 1 : 0;
        Random stream(seed);
        const Layout* picked = DuelJourneyManager::PickLevelConfig(shortOfAHundred, stream);
        ASSERT_TRUE(picked) << "draw " << draw;
        // A draw of 85 falls to the second layout, the last with a weight; the third has weight 0
        // and is passed over.
        EXPECT_EQ(picked->numLevels, draw <= 30 ? 1 : 2) << "draw " << draw;
    }
    EXPECT_GT(beyond, 0) << "some draws fall beyond the weights";
    EXPECT_TRUE(TookError("short of the draw"));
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
    // The same instant as the FirstEvent of 1704067200 s, so the weeks below are counted from
    // zero.
    const DateTime first = DateTime::Utc(2024, 1, 1);
    const std::pair<double, int> cases[] = {{0, 2}, {3, 0}, {2.5, 4}, {3.5, 1}, {-3, 4}};
    for (const auto& [weeks, index] : cases) {
        // The index is the weeks rounded, plus the offset 2, modulo 5. A half goes to the even
        // side: 2.5 becomes 2 and gives 4, while 3.5 becomes 4 and gives 6 % 5 = 1. Three weeks
        // before the first event, -3 + 2 = -1 wraps to 4.
        const EventInstancePtr event = Event(160000000, first.AddSeconds(weeks * WeekSeconds), Config(rotation, 5));
        EXPECT_EQ(Journey().GetBossCharacter(event.get()).id(), BossAt(index)) << weeks << " weeks";
    }
}

TEST_F(DuelJourneyManagerTest, AStartASecondOffHalfAPeriodRoundsToItsOwnSideMonthsAfterTheFirstEvent) {
    ASSERT_EQ(NumBosses(), 5);
    const std::string rotation =
        R"("BossConfig": {"FirstEvent": 1704067200, "RecurSeconds": 604800, "IndexOffset": 2},)";
    const DateTime first = DateTime::Utc(2024, 1, 1);
    // Past 2^24 s a single-precision count of seconds steps by 2 s, so one second off the half reads as the half.
    const std::pair<int64_t, int> cases[] = {{29 * WeekSeconds + WeekSeconds / 2 - 1, 31 % 5},
                                             {29 * WeekSeconds + WeekSeconds / 2, 32 % 5},
                                             {30 * WeekSeconds + WeekSeconds / 2, 32 % 5},
                                             {30 * WeekSeconds + WeekSeconds / 2 + 1, 33 % 5}};
    // 29.5 weeks are 17,841,600 s, past 2^24 = 16,777,216. One second less rounds to 29 and gives
    // 31 % 5 = 1; the exact half goes to 30 and gives 2. At 30.5 weeks the half also goes to 30,
    // and one second more gives 31, so 33 % 5 = 3.
    for (const auto& [seconds, index] : cases) {
        const EventInstancePtr event = Event(160000000, first.AddSeconds(seconds), Config(rotation, 5));
        EXPECT_EQ(Journey().GetBossCharacter(event.get()).id(), BossAt(index)) << seconds << " s";
    }

    // A period of 0 cannot be divided by, so the start plays no part and the offset alone picks
    // boss 2.
    const std::string still = R"("BossConfig": {"FirstEvent": 1704067200, "RecurSeconds": 0, "IndexOffset": 2},)";
    for (const int64_t seconds : {int64_t{0}, 3 * WeekSeconds, -WeekSeconds}) {
        const EventInstancePtr event = Event(160000000, first.AddSeconds(seconds), Config(still, 5));
        EXPECT_EQ(Journey().GetBossCharacter(event.get()).id(), BossAt(2)) << "no period, " << seconds << " s";
    }
}

TEST_F(DuelJourneyManagerTest, WithoutARotationTheEventIdPicksTheBossAndANegativeIdStillPicksOne) {
    const DateTime start = DateTime::Utc(2024, 3, 4);
    EXPECT_EQ(Journey().GetBossCharacter(Event(12, start, Config("", 5)).get()).id(), BossAt(12 % 5));
    // The low 32 bits of this id read as -2147483647 when signed.
    const EventInstancePtr negative = Event(0x180000001, start, Config("", 5));
    // The remainder in C++ is -2, which is no index; adding 5 gives 3.
    EXPECT_EQ(Journey().GetBossCharacter(negative.get()).id(), BossAt(3)) << "-2147483647 leaves 3 after 5";
    // A null event is allowed here and gives the first boss, unlike in GenerateLevels, which
    // reports it as an error.
    EXPECT_EQ(Journey().GetBossCharacter(nullptr).id(), BossAt(0));
}

TEST_F(DuelJourneyManagerTest, AnEventsLadderIsTheSameAtEveryGenerationAndEndsWithItsBoss) {
    const EventInstancePtr event = Event(160000123, DateTime::Utc(2024, 5, 6), Config("", 5));
    // Generated twice from one event: the seed comes from the event's id, so names and
    // difficulties have to match level by level.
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
    // Stops one short, because the last level holds the boss, who is checked above against the
    // boss list. Written as i + 1 < size, it also cannot underflow on an empty ladder.
    for (std::size_t i = 0; i + 1 < first->size(); ++i) {
        EXPECT_TRUE(std::ranges::find(names, (*first)[i].opponentName) != names.end()) << (*first)[i].opponentName;
    }
    EXPECT_EQ(Journey().GeneratedConfigIndex(), -1);

    // On a ladder of one level the last level is also the first, so the boss stands there alone.
    const auto single = Journey().GenerateLevels(Event(160000124, DateTime::Utc(2024, 5, 6), Config("", 1)));
    ASSERT_EQ(single->size(), 1);
    EXPECT_FALSE(single->front().opponentName.empty()) << "the boss's name";
    EXPECT_EQ(single->front().botDifficultyEtid, KnownETs::BotDifficultyDjVeryHard);
    EXPECT_FALSE(Journey().GenerateLevels(nullptr));
    EXPECT_TRUE(TookError("Null EventInstance"));
}

TEST_F(DuelJourneyManagerTest, AnOverrideThatPassesIsChosenOnceAndKeptInTheRun) {
    // Each configuration has its own number of levels, so the count tells which one was used: 5
    // for the event's own, 9 for the first override, 7 for the second. The first wants 1000
    // completed games and fails; the second wants nothing and passes.
    const std::string config =
        R"({"SeedSource": "EventId", "Levels": [{"PickChance": 100, "NumLevels": 5, "BotDifficulties": []}],
        "Boards": [], "ReviveCosts": [], "OverrideConfigs": [
          {"Requirements": [{"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 1000}],
           "Levels": [{"PickChance": 100, "NumLevels": 9, "BotDifficulties": []}], "Boards": []},
          {"Requirements": [], "Levels": [{"PickChance": 100, "NumLevels": 7, "BotDifficulties": []}], "Boards": []}]})";
    const EventInstancePtr event = Event(160000321, DateTime::Utc(2024, 5, 6), config);
    EXPECT_EQ(Journey().GenerateLevels(event)->size(), 7);
    EXPECT_EQ(Journey().GeneratedConfigIndex(), 1);
    // Waits until the run carries this event's id, since the choice is read from the player's
    // record and may arrive there after GenerateLevels has returned.
    EXPECT_TRUE(RunUntil([] { return Record().duel_journey_local_state().event_id() == 160000321; }));
    EXPECT_EQ(Record().duel_journey_local_state().config_index(), 1) << "the choice is stored with a new run";
}

// The run is read from, and a new one kept in, the player that a command hands over, whoever is active.
TEST_F(DuelJourneyManagerTest, TheRunIsThatOfThePlayerGiven) {
    auto other = std::make_shared<glimmer::Player>(Record());
    other->Init(ServiceLocator::GlobalEntityTemplateManager.Shared(), Now());
    other->Record().mutable_duel_journey_local_state()->set_event_id(77);
    other->Record().mutable_duel_journey_local_state()->set_progress(3);
    ASSERT_FALSE(Record().has_duel_journey_local_state());

    EXPECT_EQ(Journey().GetState(77, other.get()).progress(), 3);
    // A null player stands for the active one. This lookup gives an empty run and leaves the
    // active player's record without one, as the last check confirms.
    EXPECT_EQ(Journey().GetState(77, nullptr).progress(), 0) << "the active player has no run of that event";

    // Asking for another event replaces the run of event 77 in the player given, and its progress
    // of 3 is gone.
    EXPECT_EQ(Journey().GetState(88, other.get()).progress(), 0);
    EXPECT_EQ(other->Record().duel_journey_local_state().event_id(), 88) << "a new run is kept in the player given";
    EXPECT_FALSE(Record().has_duel_journey_local_state());
}

TEST_F(DuelJourneyManagerTest, TimesReadInDaysAndHoursOrAsAClock) {
    // Hours are left out when they are zero. Below one day the form changes to a clock with two
    // digits each.
    EXPECT_EQ(DuelJourneyManager::FormatTime(TimeSpan::FromDays(1)), "1 day");
    EXPECT_EQ(DuelJourneyManager::FormatTime(TimeSpan::FromDays(3) + TimeSpan::FromHours(5)), "3 days, 5h");
    EXPECT_EQ(
        DuelJourneyManager::FormatTime(TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4)),
        "02:03:04");
}

TEST_F(DuelJourneyManagerTest, TheEndingReminderFallsInWakingHoursAndAlwaysBeforeTheEnd) {
    const auto local = [](int day, int hour, int minute) {
        return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Local);
    };
    // The starting point is 5 hours before the end, moved into waking hours: an end at 2:00 would
    // give 21:00, so it becomes 19:00, 7 hours ahead; an end at 11:00 would give 6:00, so it
    // becomes 9:00. The hours shown are rounded with halves to even: 10:30 less 9:00 is 1.5 and
    // reads 2, while the 14.5 before an end at 9:30 read 14.
    const struct {
        DateTime EndsOn;
        DateTime RemindsOn;
        int Hours;
    } rows[]{
        {local(12, 23, 0), local(12, 18, 0), 5},
        {local(12, 15, 0), local(12, 10, 0), 5},
        {local(12, 2, 0), local(11, 19, 0), 7},
        {local(12, 11, 0), local(12, 9, 0), 2},
        {local(12, 10, 30), local(12, 9, 0), 2},
        {local(12, 10, 0), local(12, 9, 0), 1},
        // Before the morning's reminder could come, the evening before reminds of it.
        {local(12, 7, 0), local(11, 19, 0), 12},
        {local(12, 9, 0), local(11, 19, 0), 14},
        {local(12, 9, 30), local(11, 19, 0), 14},
        {local(12, 5, 0), local(11, 19, 0), 10},
    };
    for (const auto& row : rows) {
        const auto reminder = DuelJourneyManager::EndingReminder(row.EndsOn.ToUniversalTime());
        EXPECT_EQ(reminder.At.ToLocalTime().ToString(), row.RemindsOn.ToString()) << "ending " << row.EndsOn.ToString();
        EXPECT_EQ(reminder.Hours, row.Hours) << "ending " << row.EndsOn.ToString();
        EXPECT_LT(reminder.At, row.EndsOn.ToUniversalTime());
    }
}

/// The journey's sentences that name its boss, each with the form of the name that its place takes, as the screens,
/// dialogs and reminders fill them.
std::vector<std::string> BossSentences(const DuelJourneyManager::Character& boss) {
    using Place = DuelJourneyManager::BossPlace;
    // Languages with cases need both forms: German has "Der Alte Hecht" as subject and "den Alten
    // Hecht" as object.
    const std::string subject = DuelJourneyManager::BossName(boss, Place::Subject);
    const std::string object = DuelJourneyManager::BossName(boss, Place::Object);
    const auto notification = [](std::string_view key, const Substitutions& subs) {
        return Loc::alize(LocalizationSheet::Notifications, key, subs);
    };
    // The position in this list is the sentence number in the table of readings below, so a new
    // sentence goes at the end or the numbers there have to follow.
    return {
        Loc::alize("duel_journey_wordmaster", {{"name", object}, {"title", DuelJourneyManager::BossTitle(boss)}}),
        Loc::alize("duel_journey_inprogress", {{"name", subject}}),
        Loc::alize("dueljourneybossdefeateddialog_text", {{"boss", object}}),
        Loc::alize("dj_match_end_prompt1", {{"boss", object}}),
        Loc::alize("dj_match_end_prompt2", {{"boss", subject}}),
        notification("dj_ending_notif_body", {{"hours", "3"}, {"boss_name", object}}),
        notification("dj_starting_notif_body", {{"boss_name", subject}}),
    };
}

TEST_F(DuelJourneyManagerTest, EachBossIsNamedWithTheArticleTitleAndGenderOfItsLanguage) {
    const auto& bosses = Journey().GetTuningComponent().boss_characters();
    // The return type is spelled out to hand back the boss itself; plain deduction would copy it.
    const auto bossWithId = [&](std::string_view id) -> const DuelJourneyManager::Character& {
        return *std::ranges::find_if(bosses, [&](const auto& boss) { return boss.id() == id; });
    };
    for (const std::string_view locale : {PrimaryLocale, "fr", "de", "es"}) {
        UseTextsOf(std::string(locale));
        for (const auto& boss : bosses) {
            for (const char* form : {"name", "subject", "object", "title"}) {
                EXPECT_TRUE(Loc::HasKey(LocalizationSheet::General, fmt::format("dj_boss_{}_{}", boss.id(), form)))
                    << locale << " has no " << form << " for " << boss.id();
            }
            for (const std::string& sentence : BossSentences(boss)) {
                // A brace left in a sentence betrays a placeholder that nothing filled, and a
                // space before a comma an empty name or title.
                EXPECT_EQ(sentence.find_first_of("{}"), std::string::npos) << locale << ": " << sentence;
                EXPECT_EQ(sentence.find(" ,"), std::string::npos) << locale << ": " << sentence;
            }
        }
    }
    const struct {
        const char* Locale;
        const char* Boss;
        size_t Sentence;
        const char* Reads;
    } rows[]{
        {"en-US", "countess_newt", 0, "Beat Countess Newt, the Wordmaster!"},
        {"fr", "countess_newt", 0, "Bats la comtesse Triton, maîtresse des mots\u00A0!"},
        {"fr", "countess_newt", 1, "La comtesse Triton t'attend au sommet. Grimpe\u00A0!"},
        {"fr", "baron_croak", 0, "Bats le baron Croâ, maître des mots\u00A0!"},
        {"fr", "countess_newt", 6, "La comtesse Triton entre en scène. Atteindras-tu le sommet\u00A0?"},
        {"es", "countess_newt", 0, "¡Vence a la condesa Tritón, as de las palabras!"},
        {"es", "baron_croak", 3, "¡Vence al barón Croac en la Travesía de duelos y gana gemas!"},
        {"es", "old_pike", 4, "¡El viejo Lucio te espera en la Travesía de duelos!"},
        {"de", "countess_newt", 0, "Besiege Gräfin Molch, die Wortmeisterin!"},
        {"de", "baron_croak", 0, "Besiege Baron Quak, den Wortmeister!"},
        {"de", "old_pike", 1, "Der Alte Hecht wartet ganz oben. Klettere hinauf!"},
        {"de", "old_pike", 2, "Du hast den Alten Hecht besiegt! Ab jetzt in deiner Boss-Sammlung."},
    };
    UseTextsOf("fr");
    // Without a place the name comes with a capital and no article: "Comtesse Triton", where a
    // sentence has "la comtesse Triton".
    EXPECT_EQ(DuelJourneyManager::BossName(bossWithId("countess_newt")), "Comtesse Triton")
        << "a label's name stands alone";
    for (const auto& row : rows) {
        UseTextsOf(row.Locale);
        EXPECT_EQ(BossSentences(bossWithId(row.Boss)).at(row.Sentence), row.Reads) << row.Locale;
    }
}

} // namespace
} // namespace glimmer::test
