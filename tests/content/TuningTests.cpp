/*
 * Checks how tuning content is chosen for a player: gated lists, win streak looks, match boards
 * and letters, first-time matches, jokers, and the levels and stages of the word game. Most tests
 * load a small global tuning or a few templates and then ask the same functions the game rules
 * use. Content loaded later replaces a template with the same id and leaves the others in place. A
 * recurring question is what happens when no entry passes: depending on the function it is
 * nothing, a default or the first entry.
 */
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"
#include "content/tuning/MatchTuning.h"
#include "content/tuning/WinStreakState.h"
#include "content/tuning/WordLevelContent.h"
#include "game/rules/MatchTunings.h"

#include "base/localization/Loc.h"
#include "common/ProtoJson.h"
#include "common/Text.h"
#include "player/RandomManager.h"
#include "support/game/PlayerTest.h"
#include "support/game/Texts.h"

#include <regex>

namespace glimmer {
namespace {

using testing::ElementsAre;

// A list with one requirement that cannot be met, put into the JSON to close an entry. The JSON
// strings that take it double their braces because fmt reads single ones as placeholders.
constexpr auto Never = R"([{"requirementType": "Unachieveable"}])";

class TuningTest : public test::PlayerTest {
protected:
    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(TuningTest, GatedListsChooseAmongTheEntriesThatPass) {
    // Entries 0 and 3 are closed, 1 and 2 are open, so the first and the last that pass differ.
    // The results are pointers into the list itself.
    auto board = ParseProtoJson<game::ZorbickBoardComponent>(
        fmt::format(R"({{"swapTunings": [{{"requirements": {0}}}, {{}}, {{}}, {{"requirements": {0}}}]}})", Never));
    auto& entries = *board.mutable_swap_tunings();
    EXPECT_EQ(SwapTuning(board), &entries[1]);
    EXPECT_EQ(&FirstPassingOrFirst(entries), &entries[1]);
    EXPECT_EQ(LastPassing(entries, Player(), Now()), &entries[2]);

    // Removes two entries starting at index 1, which leaves the two closed ones. Now SwapTuning
    // and LastPassing give nothing, while FirstPassingOrFirst falls back to the first entry though
    // it does not pass.
    entries.DeleteSubrange(1, 2);
    EXPECT_EQ(SwapTuning(board), nullptr);
    EXPECT_EQ(LastPassing(entries), nullptr);
    EXPECT_EQ(&FirstPassingOrFirst(entries), &entries[0]);

    entries.Clear();
    // With no entries there is no first one to fall back on.
    EXPECT_THROW(FirstPassingOrFirst(entries), std::out_of_range);
}

TEST_F(TuningTest, AStreaksLookIsTheLastBandThatHoldsItInTheFirstEntryThatPasses) {
    UseContent({fmt::format(R"({{"entityTemplateId": "e_global_tuning", "components": {{"globalTuning": {{
        "keepStreakTuning": [
            {{"requirements": {0}, "costs": [{{"minStreak": 1, "streakStateSwitch": "gated"}}]}},
            {{"costs": [{{"minStreak": 1, "maxStreak": 4, "streakStateSwitch": "low"}},
                        {{"minStreak": 3, "streakStateSwitch": "open"}},
                        {{"minStreak": 5, "maxStreak": 9, "streakStateSwitch": "high"}}]}}]}}}}}})",
                            Never)});
    // The bands overlap on purpose. A streak of 3 lies in low and open, and the later one wins; 5
    // lies in open and high, so high wins; 10 is past the end of high and falls back to open,
    // which has no upper limit. At 0 no band holds. The look "gated" never appears because its
    // entry does not pass.
    const std::vector<std::pair<int, std::string>> looks{{0, "empty"}, {1, "low"},  {3, "open"},  {4, "open"},
                                                         {5, "high"},  {9, "high"}, {10, "open"}, {1000, "open"}};
    for (const auto& [streak, look] : looks) {
        EXPECT_EQ(WinStreakState(streak), look) << streak;
    }

    UseContent(
        {R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"keepStreakTuning": []}}})"});
    EXPECT_EQ(WinStreakState(5), "empty") << "without prices a streak has no look";
    EXPECT_EQ(Player().GetKeepWinStreakCoinCost(5).CoinCost, 0);
}

TEST_F(TuningTest, ANewMatchTakesTheFirstBoardAndLettersThatPassElseTheDefaults) {
    UseContent({fmt::format(R"({{"entityTemplateId": 900201, "components": {{"zorbickBoard": {{"requirements": {0}}},
                                    "zorbickMatchLetters": {{"requirements": {0}}}}}}})",
                            Never),
                R"({"entityTemplateId": 900202, "components": {"zorbickBoard": {}}})",
                R"({"entityTemplateId": 900203, "components": {"zorbickMatchLetters": {}}})"});
    // Reloads just the global tuning. The board and letter templates loaded above stay available.
    const auto tune = [](std::string_view boards, std::string_view letters) {
        UseContent({fmt::format(R"({{"entityTemplateId": "e_global_tuning", "components": {{"globalTuning": {{
            "zorbickBoardConfigs": {}, "zorbickLetterConfigs": {}}}}}}})",
                                boards, letters)});
    };
    // An id without a template, and a template without the component asked for, are passed over.
    tune("[999999, 900203, 900201, 900202]", "[999999, 900202, 900201, 900203]");
    EXPECT_EQ(GetBoardConfig(), 900202);
    EXPECT_EQ(GetLettersConfig(), 900203);
    EXPECT_TRUE(TookError("Failed to find entity template by id 999999"));

    tune("[999999, 900201]", "[900201, 900202]");
    // Of the boards, one is missing and one is closed. Of the letters, one is closed and the other
    // template has no letters. Both lists run out, and the defaults are used.
    EXPECT_EQ(GetBoardConfig(), KnownETs::ZorbickBoardDefault);
    EXPECT_EQ(GetLettersConfig(), KnownETs::ZorbickMatchLettersDefault);
    EXPECT_TRUE(TookError("Failed to find entity template by id 999999"));

    tune("[]", "[]");
    EXPECT_EQ(GetBoardConfig(), KnownETs::ZorbickBoardDefault);
    EXPECT_EQ(GetLettersConfig(), KnownETs::ZorbickMatchLettersDefault);
}

TEST_F(TuningTest, ContentWithoutFirstTimeMatchesStartsOrdinaryOnes) {
    // The standard content does define first-time matches; without this check the two expectations
    // below could pass for the wrong reason.
    ASSERT_TRUE(GetNextFtueMatchTuning());
    UseContent(
        {R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"zorbickFtueDefinitions": []}}})"});
    EXPECT_FALSE(GetNextFtueMatchTuning());
    // Index 0 is already past the end of the empty list, and the answer is nothing, not an
    // exception.
    EXPECT_FALSE(GetFtueMatchTuning(0));
}

TEST_F(TuningTest, AJokerIsForcedOnlyWhileUnlockedAndEarly) {
    // Collects the distinct answers of 200 draws. If three values are equally likely, the chance
    // that one of them stays away is about 3 * (2/3)^200, which is practically zero.
    const auto draws = [] {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            seen.insert(
                JokerTileComponent::GetForceJokerOnSwapCount(JokerTileComponent::GetComponent(), Player(), Now()));
        }
        return seen;
    };
    // Sets the two gates separately: the unlock list of the feature and the list for the early
    // joker. If either is closed the answer is -1, and when both are open it is 0, 1 or 2.
    const auto gate = [](std::string_view unlock, std::string_view early) {
        UseContent({fmt::format(R"({{"entityTemplateId": {}, "components": {{
            "feature": {{"requirements": {{"unlock": {}}}}}, "jokerTileConfig": {{"earlyJokerRequirements": {}}}}}}})",
                                KnownETs::FeatureJokerTileConfig, unlock, early)});
    };

    gate(Never, "[]");
    EXPECT_THAT(draws(), ElementsAre(-1));
    gate("[]", Never);
    EXPECT_THAT(draws(), ElementsAre(-1));
    gate("[]", "[]");
    EXPECT_THAT(draws(), ElementsAre(0, 1, 2));
}

/// The first lesson asks for a word of three letters, then for one of four that "scores more": in every language the
/// second is made of the letters dealt for its round and is worth more than the first, as the score beside it shows.
TEST_F(TuningTest, TheFirstLessonsLongerWordScoresMore) {
    // Takes the word from the first colour tag of the text in the current language, so a
    // translation must keep its word marked. Lower case matches the keys of the points table.
    const auto asked = [](std::string_view key) {
        static const std::regex named("<color=[^>]*>([^<]*)</color>");
        const std::string text = Loc::alize(LocalizationSheet::FTUE, key);
        std::smatch word;
        EXPECT_TRUE(std::regex_search(text, word, named)) << text;
        return ToLower(word[1].str());
    };
    const auto& letters =
        Player().RequireEntityTemplate(KnownETs::ZorbickLettersDefault).components().zorbick_letters();
    const auto& lesson = Player().Tuning().zorbick_ftue_definitions(0).matches_tunings(0);
    ASSERT_TRUE(lesson.is_solo());
    for (const std::string locale : {"en-US", "fr", "de", "es"}) {
        SCOPED_TRACE(locale);
        // Must come before the calls of asked, which read whatever texts are in use.
        test::UseTextsOf(locale);
        const auto& points = letters.locales().at(locale).letter_points();
        const auto worth = [&](const std::string& word) {
            int sum = 0;
            // Letters are counted by SplitLetters, not by bytes, because an accented letter takes
            // more than one byte in UTF-8. A letter without points makes at throw and fails the
            // test.
            for (const std::string& letter : SplitLetters(word)) {
                sum += points.at(letter);
            }
            return sum;
        };
        const std::string first = asked("solo_spell");
        const std::string longer = asked("solo_longer");
        EXPECT_EQ(SplitLetters(first).size(), 3U) << first;
        EXPECT_EQ(SplitLetters(longer).size(), 4U) << longer;
        EXPECT_GT(worth(longer), worth(first)) << longer << " against " << first;
        // A copy, because letters are struck out of it below.
        std::string dealt = lesson.letters_by_locale().at(locale).starting_letters_by_turn().at(2);
        for (const std::string& letter : SplitLetters(longer)) {
            const size_t at = dealt.find(letter);
            ASSERT_NE(at, std::string::npos) << longer << " from " << dealt;
            // A used letter is removed, so a word that needs the same letter twice must have been
            // dealt it twice.
            dealt.erase(at, letter.size());
        }
    }
}

TEST(WordLevelContent, NamesArePaddedToFourDigits) {
    // Four digits is a minimum: 7 becomes 0007, but 12345 is not cut. The overload that takes a
    // text adds its prefix and pads nothing.
    EXPECT_EQ(WordLevelReferenceComponent::WordLevelToName(7), "e_word_level_0007");
    EXPECT_EQ(WordStageComponent::IdToEtid(12345), "e_word_stage_12345");
    EXPECT_EQ(WordRegionComponent::IdToEtid(0), "e_word_region_0000");
    EXPECT_EQ(WordLevelComponent::WordLevelToName("apple"), "WordLevelData_apple");
}

TEST(WordLevelContent, StarsCountOnlyConnectedWords) {
    // Builds a level with one layout word for each answer and marks the first few as disconnected.
    const auto thresholds = [](int answers, int disconnected) {
        game::WordLevelComponent level;
        for (int i = 0; i < answers; ++i) {
            level.add_answers();
            level.mutable_primary_layout()->add_words()->set_is_disconnected(i < disconnected);
        }
        return WordLevelComponent::GetStarThresholds(level);
    };
    // The thresholds match a quarter, a half and three quarters of the connected words, rounded
    // up: 10 - 2 = 8 gives 2, 4, 6, and 5 gives 1.25, 2.5 and 3.75, so 2, 3, 4. Without connected
    // words all three are 0.
    EXPECT_THAT(thresholds(10, 2), ElementsAre(2, 4, 6));
    EXPECT_THAT(thresholds(5, 0), ElementsAre(2, 3, 4));
    EXPECT_THAT(thresholds(3, 3), ElementsAre(0, 0, 0));
}

/// Stage 901 lists levels 911 and 912, and stage 902 follows it. No stage lists level 913.
class WordStageTest : public test::PlayerTest {
protected:
    WordStageTest() {
        UseContent(
            {R"({"entityTemplateId": 901, "components": {"wordStage": {"stageId": 1, "wordLevels": [911, 912]}}})",
             R"({"entityTemplateId": 902, "components": {"wordStage": {"stageId": 2}}})",
             R"({"entityTemplateId": 911, "components": {"wordLevelReference": {"levelId": 1}}})",
             R"({"entityTemplateId": 912, "components": {"wordLevelReference": {"levelId": 2}}})",
             R"({"entityTemplateId": 913, "components": {"wordLevelReference": {"levelId": 3}}})"});
    }

    static const game::EntityTemplate& Get(int etid) { return Player().RequireEntityTemplate(etid); }

    // Returns the state kept in the player's record, not a copy, so a flag set through it is seen
    // by the functions under test.
    static game::WordStagePersistentState& Start(int stage) {
        return *Player().StartStage(Get(stage)).mutable_persistent_data()->mutable_word_stage();
    }
};

TEST_F(WordStageTest, LevelsFindTheirPlace) {
    // A level that no stage lists gets index 0, no next level, and counts as last. Index 0 alone
    // therefore does not tell that a level is in a stage.
    const std::tuple<int, int, const game::EntityTemplate*, bool> cases[]{
        {911, 0, &Get(912), false}, {912, 1, nullptr, true}, {913, 0, nullptr, true}};
    for (const auto& [level, index, next, isLast] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(WordLevelComponent::GetIndexInLevel(Player(), Get(level)), index);
        EXPECT_EQ(WordLevelComponent::GetNextLevel(Player(), Get(level)), next);
        EXPECT_EQ(WordLevelComponent::IsLastLevel(Player(), Get(level)), isLast);
    }
}

TEST_F(WordStageTest, TheCurrentStageIsTheFirstUnfinishedOne) {
    // Until a level has been attempted there is no current stage. After that, stage 901 is current
    // even though it has not been started, and completing it moves on to 902. When both are done
    // there is none again.
    EXPECT_EQ(WordStageComponent::GetCurrentStage(Player()), nullptr);
    Record().set_last_level_attempted(911);
    EXPECT_EQ(WordStageComponent::GetCurrentStage(Player()), &Get(901));
    Start(901).set_is_completed(true);
    EXPECT_EQ(WordStageComponent::GetCurrentStage(Player()), &Get(902));
    Start(902).set_is_completed(true);
    EXPECT_EQ(WordStageComponent::GetCurrentStage(Player()), nullptr);
}

TEST_F(WordStageTest, RewardsAreCollectedOnceTheStateSaysSo) {
    // Neither a stage without state nor one that was merely started counts as collected; the flag
    // alone decides.
    EXPECT_FALSE(WordStageComponent::HasCollectedRewards(Player(), Get(901)));
    auto& state = Start(901);
    EXPECT_FALSE(WordStageComponent::HasCollectedRewards(Player(), Get(901)));
    state.set_has_claimed_rewards(true);
    EXPECT_TRUE(WordStageComponent::HasCollectedRewards(Player(), Get(901)));
}

} // namespace
} // namespace glimmer
