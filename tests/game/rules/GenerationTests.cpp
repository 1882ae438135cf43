/*
 * Generates boards and letter sequences from small tunings and checks them by pattern and count,
 * since the exact draws don't matter. Boards are turned into text first, so one regular expression
 * can describe every slot. Variants, content and player data set within a test change what the
 * generators do from then on, so they must be in place before the call they are meant for.
 */
#include "Boards.h"
#include "common/OwnRandom.h"
#include "common/ProtoJson.h"
#include "game/rules/BoardGeneration.h"
#include "game/rules/LetterGeneration.h"
#include "game/rules/MatchTunings.h"
#include "support/game/PlayerTest.h"
#include "support/game/ScreenDraws.h"

#include <regex>

namespace glimmer::test {
namespace {

constexpr int Samples = 40;
constexpr std::array StandardLengths{3, 4, 5, 6, 7};

int CountOf(std::string_view text, std::string_view signs) {
    return static_cast<int>(std::ranges::count_if(text, [&](char sign) { return signs.find(sign) != signs.npos; }));
}

// Searches anywhere in the text, so a pattern that must cover the whole of it needs ^ and $.
bool Has(const std::string& text, const char* pattern) {
    return std::regex_search(text, std::regex(pattern));
}

class GenerationTest : public PlayerTest {
protected:
    GenerationTest() { MakeRandomPredictable(7); }

    static auto Tuning(std::string_view json) { return ParseProtoJson<game::ZorbickMatchLetterTuning>(json); }
};

// Every cap is lowered to 1, so no two slots may have their letter multiplier at the same
// position. Five slots must then use the positions 0 to 4 once each, which the set of five shows.
TEST_F(GenerationTest, AClassicBoardHasOneLetterMultiplierInEachSlotAndKeepsItsCaps) {
    auto tuning = DefaultBoardComponent();
    for (auto& [position, cap] : *tuning.mutable_modifier_max_letter_by_index()) {
        cap = 1;
    }
    for (int sample = 0; sample < Samples; ++sample) {
        const std::string board = Describe(GenerateBoardState(tuning, StandardLengths));
        EXPECT_TRUE(Has(board, "^[.dt]{3} [.dt]{4} [.dt]{5} [.dt]{5}D [.dt]{6}T$")) << board;
        EXPECT_EQ(CountOf(board, "d"), 3) << board;
        std::set<size_t> positions;
        for (const std::string& slot : Split(board, ' ')) {
            EXPECT_EQ(CountOf(slot, "dt"), 1) << board;
            positions.insert(slot.find_first_of("dt"));
        }
        EXPECT_EQ(positions, (std::set<size_t>{0, 1, 2, 3, 4})) << board;
    }
    // Four slots of three letters offer only the positions 0 to 2, and at one multiplier each
    // there is no room for a fourth.
    EXPECT_THROW(GenerateBoardState(tuning, std::array{3, 3, 3, 3}), std::out_of_range);
}

TEST_F(GenerationTest, ASpreadBoardCrowdsNoSlot) {
    // This variant gives 11 multipliers, four for words and seven for letters. At three a slot the
    // five slots could hold 15, so the limit can be kept.
    SetVariant("bonus_spots", 2);
    for (int sample = 0; sample < Samples; ++sample) {
        const std::string board = Describe(GenerateBoardState(DefaultBoardComponent(), StandardLengths));
        EXPECT_EQ(CountOf(board, "DT"), 4) << board;
        EXPECT_EQ(CountOf(board, "dt"), 7) << board;
        for (const std::string& slot : Split(board, ' ')) {
            EXPECT_LE(CountOf(slot, "DT"), 1) << board;
            EXPECT_LE(CountOf(slot, "dtDT"), 3) << board;
        }
    }
}

TEST_F(GenerationTest, FirstTimeBoardsAreFixed) {
    EXPECT_EQ(Describe(GenerateFtueBoardState(false)), "..d .t.. t.... ...d.D d.....T");
    EXPECT_EQ(Describe(GenerateFtueBoardState(true)), "... .... ..... ...d.D d.....T");
    // Four lengths leave only two slots here: an empty one, which shows as the leading blank, and
    // the one of three letters.
    EXPECT_EQ(Describe(GenerateFtueBoardState(false, std::array{0, 8, 3, 2})), " ..d");
    SetVariant("tutorial_variant", 1);
    EXPECT_EQ(Describe(GenerateFtueBoardState(false, std::array{3, 7})), "... .......");
}

TEST_F(GenerationTest, AnEventsBoardFollowsFromItsIdEvenWhenThatIsNegative) {
    const auto* configs = R"({"boardConfigs": [{"wordSlotLengths": [3, 4]}, {"wordSlotLengths": [5, 7]}]})";
    const auto highScore = ParseProtoJson<game::HighScoreEventComponent>(configs);
    const auto totalScore = ParseProtoJson<game::TotalScoreEventComponent>(configs);
    const auto boardsOf = [&](int32_t id) {
        return std::pair(Describe(GenerateHighScoreEventBoardState(DefaultBoardComponent(), highScore, id)),
                         Describe(GenerateTotalScoreEventBoardState(totalScore, id)));
    };
    // These ids are all odd, and each gets the second config with five and seven letters, whatever
    // its sign.
    for (const int32_t id : {1, 33, -1, -77, std::numeric_limits<int32_t>::max()}) {
        const auto [high, total] = boardsOf(id);
        EXPECT_EQ(boardsOf(id), std::pair(high, total));
        EXPECT_TRUE(Has(high, "^[.dt]{5} [.dt]{6}T$")) << high;
        EXPECT_TRUE(Has(total, "^[.dt]{2}[.dtDT]{3} [.dt]{4}[.dtDT]{3}$")) << total;
        // Of the 12 squares at least three multiply words and two to five stay plain.
        EXPECT_TRUE(CountOf(total, "DT") >= 3 && CountOf(total, ".") >= 2 && CountOf(total, ".") <= 5) << total;
    }
    EXPECT_NE(boardsOf(1), boardsOf(33));
    // The smallest id is even and gets the first config: 3 + 4 letters and the blank between make
    // 8. It has no positive counterpart in 32 bits, which makes it the edge case for a negative
    // id.
    EXPECT_EQ(boardsOf(std::numeric_limits<int32_t>::min()).first.size(), 8u);
    EXPECT_THROW(GenerateTotalScoreEventBoardState({}, 1), std::out_of_range);
}

TEST_F(GenerationTest, TheBagDealsEveryLetterOnceWithItsJokers) {
    // The limit of -1 puts no "x" into the bag, so 2 + 3 + 1 gives six letters.
    auto tuning = Tuning(R"({"maxLetterInstances": {"a": 2, "b": 3, "c": 1, "x": -1}, "vowelsWeights": {"a": 1}})");
    const auto sortedDeal = [&] {
        std::string letters = GenerateMatchGameLettersBag(tuning);
        // The order of the deal is random, so only the sorted letters can be compared. A joker's
        // "*" sorts ahead of them.
        std::ranges::sort(letters);
        return letters;
    };
    EXPECT_EQ(sortedDeal(), "aabbbc");

    UseContent({R"({"entityTemplateId": "e_feature_joker_tile_config", "components": {"feature": {"requirements": null},
        "jokerTileConfig": {"jokersInBagCount": 2, "earlyJokerRequirements": [
            {"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 1}]}}})"});
    EXPECT_EQ(sortedDeal(), "**aabbbc");
    // One completed game meets the early joker requirement, and the two jokers are gone from the
    // bag.
    GivePlayer(R"({"playerStats": {"gamesPlayed": 1}})");
    EXPECT_EQ(sortedDeal(), "aabbbc");
}

TEST_F(GenerationTest, TheBagPullsVowelsForwardWhileItHasAny) {
    const std::string letters = GenerateMatchGameLettersBag(Tuning(
        R"({"maxLetterInstances": {"a": 3, "b": 9}, "vowelsWeights": {"a": 1}, "maxDistanceBetweenVowels": 1})"));
    // Each of the three vowels has at most one "b" before it. Once they are used up, the remaining
    // six or more follow in a row, and the missing vowel is reported as an error without stopping
    // the deal.
    EXPECT_TRUE(Has(letters, "^(b?a){3}b+$")) << letters;
    EXPECT_TRUE(TookError("failed to get vowel min distance bag"));
}

TEST_F(GenerationTest, GeneratedLettersKeepTheirLimits) {
    auto tuning = Tuning(R"({"lettersPerMatch": 400, "maxDistanceBetweenVowels": 3, "vowelsWeights": {"ä": 1},
        "consonantsWeights": {"q": 2, "s": 5, "t": 5, "z": 9}, "maxLetterInstances": {"z": 2},
        "minLetterDistances": {"s": 3}, "clusteredLetters": {"q": {"letterToCluster": "w", "clusterMaxDistance": 1}}})");
    // "ä" takes two bytes in UTF-8. Replacing it makes one byte per letter, which the size and the
    // patterns below rely on.
    const std::string letters = ReplaceAll(GenerateMatchGameLettersGenerative(tuning), "ä", "a");

    EXPECT_EQ(letters.size(), 400u);
    EXPECT_EQ(CountOf(letters, "z"), 2);
    EXPECT_TRUE(Has(letters, "qw") && Has(letters, "s..s"));
    // The three parts forbid four letters without a vowel, two "s" less than three places apart,
    // and a "q" followed by something other than "w", with at most one vowel between them.
    EXPECT_FALSE(Has(letters, "[^a]{4}|s.?s|qa?[^aw]")) << letters;

    (*tuning.mutable_clustered_letters())["q"].set_percent_chance(100);
    // "w" has no weight of its own and can come only from clustering. At 100 none appears, while
    // the unset value above did produce them.
    EXPECT_EQ(CountOf(GenerateMatchGameLettersGenerative(tuning), "w"), 0);
}

TEST_F(GenerationTest, RunningOutOfLettersFailsInsteadOfHanging) {
    // Each tuning runs dry within five letters: two vowels in all, no vowel when one is due, a
    // lone consonant that must keep its distance, and no letters at all.
    for (const char* json : {R"({"vowelsWeights": {"a": 1}, "maxLetterInstances": {"a": 2}})",
                             R"({"consonantsWeights": {"b": 1}, "maxDistanceBetweenVowels": 2})",
                             R"({"consonantsWeights": {"b": 1}, "minLetterDistances": {"b": 2}})", "{}"}) {
        auto tuning = Tuning(json);
        tuning.set_letters_per_match(5);
        EXPECT_THROW(GenerateMatchGameLettersGenerative(tuning), std::runtime_error) << json;
    }
}

// A new match is laid out before any of its commands, from a generator that no screen draws from: a lobby that lays
// itself out again between two set-ups does not change what the next match is dealt.
TEST_F(GenerationTest, WhatTheScreensDrawMovesNoNewMatchsLettersOrBoard) {
    const auto bag = Tuning(R"({"maxLetterInstances": {"a": 4, "b": 5, "c": 6}})");
    const auto weighed = Tuning(R"({"lettersPerMatch": 30, "consonantsWeights": {"b": 1, "c": 2, "d": 3},
        "clusteredLetters": {"b": {"letterToCluster": "c", "clusterMaxDistance": 2, "percentChance": 50}}})");
    // Adds a config with three options, so that choosing the lengths depends on a draw.
    auto lengths = DefaultBoardComponent();
    *lengths.add_board_configs() = ParseProtoJson<game::ZorbickBoardWordConfig>(
        R"({"wordLengthsOptions": [{"wordLengths": [3, 4]}, {"wordLengths": [5, 6]}, {"wordLengths": [7]}]})");
    const struct {
        const char* Draw;
        int BonusSpots;
        std::function<std::string()> Make;
    } draws[] = {
        {"a bag of letters", 0, [&] { return GenerateMatchGameLettersBag(bag); }},
        {"weighed letters", 0, [&] { return GenerateMatchGameLettersGenerative(weighed); }},
        {"a classic board", 0, [] { return Describe(GenerateBoardState(DefaultBoardComponent(), StandardLengths)); }},
        {"a spread board", 2, [] { return Describe(GenerateBoardState(DefaultBoardComponent(), StandardLengths)); }},
        {"the slots' lengths", 0, [&] { return fmt::format("{}", fmt::join(ChooseWordLengths(lengths), " ")); }},
    };
    for (const auto& draw : draws) {
        SCOPED_TRACE(draw.Draw);
        // Has to come before the check, which runs `Make`: the classic and the spread board share
        // the same call and differ only in this variant.
        SetVariant("bonus_spots", draw.BonusSpots);
        ExpectUnmovedByScreenDraws(draw.Make);
    }
}

} // namespace
} // namespace glimmer::test
