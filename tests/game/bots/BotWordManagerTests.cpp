/*
 * Checks what the bot plays and how often a hard bot comes. The word tests write a small word list
 * into an extra asset folder and build a fresh BotWordManager on it, then ask for a word by
 * points, slot and open slots and compare word, score and slot as one string. The hard bot tests
 * set the games since the last such match and collect repeated decisions, since within the
 * cooldown's range the answer varies.
 */
#include "../rules/Boards.h"
#include "common/GameFile.h"
#include "common/ProtoJson.h"
#include "engine/core/Paths.h"
#include "game/bots/BotWordManager.h"
#include "game/bots/FeatureHardBotManager.h"
#include "game/rules/MatchTunings.h"
#include "support/game/PlayerTest.h"
#include "support/game/TestContent.h"

namespace glimmer::test {
namespace {

/// Every letter is worth 1 but "z", which is worth 10.
class BotWordManagerTest : public PlayerTest {
protected:
    // The asset folder is set for the whole process, so it is cleared here to keep the small word
    // list from later tests.
    ~BotWordManagerTest() override { Paths::SetExtraAssetFolder({}); }

    void UseWords(const std::string& words, const std::string& counts = "1,1,1,1,1") {
        const auto folder = Paths::DataFolder() / "assets";
        std::filesystem::create_directories(folder / "ZorbickWordLists");
        // The first line holds the word counts, and the words follow one to a line. File and
        // folder have to be ready before the manager is built on them.
        GameFile::WriteAllText(folder / BotWordManager::BOT_WORD_PATH,
                               counts + "\r\n" + ReplaceAll(words, " ", "\r\n"));
        Paths::SetExtraAssetFolder(folder);
        _bots = std::make_shared<BotWordManager>();
    }

    /// "word points slot"
    std::string Choose(int points, int slot, std::vector<int> openSlots, std::set<std::string> played = {}) {
        const BotWord word = _bots->GetWord({.Locale = "en-GB",
                                             .MatchId = "duel",
                                             .PlayedWords = std::move(played),
                                             .OpenSlots = std::move(openSlots),
                                             .DesiredPoints = points,
                                             .Board = DefaultBoardComponent(),
                                             .Letters = _letters,
                                             .Difficulty = _difficulty,
                                             .GameState = _state,
                                             .WordSlotIndex = slot,
                                             .MaxLength = WordSlotLength(_state, slot)});
        return fmt::format("{} {} {}", word.Word, word.Points, word.WordSlotIndex);
    }

    std::shared_ptr<BotWordManager> _bots;
    // Slots of 3, 3, 5 and 7 letters. The D in slot 1 doubles the word there: hop scores 3 in slot
    // 0 and 6 in slot 1.
    const game::MatchGameState _state = DuelOn("... ..D ..... .......", PlayerId);
    const game::ZorbickLettersComponent _letters =
        ParseProtoJson<game::ZorbickLettersComponent>(R"({"locales": {"en-US": {"letterPoints": {"z": 10}}}})");
    game::BotDifficultyTuning _difficulty;
};

TEST_F(BotWordManagerTest, TakesTheClosestWordAndShortensOnlyWhileItScoresTooMuch) {
    UseWords("hop zoo frog reeds hazel ripple glimmer");
    // The tests ask in en-GB and still get the en-US value for z: four letters at 1 and a z at 10
    // make 14.
    EXPECT_EQ(Choose(14, 2, {2}), "hazel 14 2");
    EXPECT_EQ(Choose(7, 2, {0, 2}), "reeds 5 2");
    EXPECT_EQ(Choose(4, 2, {2}), "frog 4 2");
    // The 7 and 6 points of the longer words are too much here; reeds scores 5 and goes to slot 2,
    // which it fills.
    EXPECT_EQ(Choose(5, 3, {2, 3}), "reeds 5 2");
}

TEST_F(BotWordManagerTest, AMoveToALowerSlotGivesAWordThatFitsWithItsOwnScore) {
    UseWords("hop frog reeds ripple glimmer");
    EXPECT_EQ(Choose(6, 3, {0, 3}), "hop 3 0");
    EXPECT_EQ(Choose(1, 1, {0, 1}), "hop 6 1");
    EXPECT_EQ(Choose(6, 3, {0, 3}, {"hop"}), "glimmer 7 3");
    // With its one three-letter word played there is nothing to give: the word is empty and the
    // points are 0.
    EXPECT_EQ(Choose(6, 0, {0}, {"hop"}), " 0 0");
}

TEST_F(BotWordManagerTest, AvoidsRecentWordsAndSpentLetters) {
    UseWords("hop zzz");
    GivePlayer(R"({"botLastWords": ["hop"]})");
    (*_difficulty.mutable_max_letters_per_game())["z"] = 1;
    // The limit of one z does not rule out zzz while the duel has no z on record. Once one is
    // recorded below, hop is chosen though 30 points were asked for.
    EXPECT_EQ(Choose(3, 0, {0}), "zzz 30 0");

    _bots->OnBotTurnSubmit("en-GB", ParseProtoJson<game::MatchBotTurnSubmitCommandResult>(
                                        R"({"botLastWordAdded": "bee", "botLastWordRemoved": "hop"})"));
    GivePlayer(R"({"botLettersUsed": {"duel": {"botLetters": {"z": 1}}}})");
    EXPECT_EQ(Choose(30, 0, {0}), "hop 3 0");
}

TEST_F(BotWordManagerTest, GoesRoundItsListWhateverTheCountsSay) {
    UseWords("hop bee owl", "3,0,x");
    const std::set chosen{Choose(3, 0, {0}), Choose(3, 0, {0}), Choose(3, 0, {0})};
    EXPECT_EQ(chosen.size(), 3u);
    EXPECT_EQ(_bots->GetIndexForWordList("en-US", 3), 3);
    EXPECT_TRUE(TookError("some word count had 0 language en-US"));
}

using HardBotTest = PlayerTest;

TEST_F(HardBotTest, ComesAfterItsCooldownOnceUnlocked) {
    const auto hardBots = std::make_shared<FeatureHardBotManager>();
    hardBots->Init();
    // Two hundred decisions show which answers can occur: one value means a fixed answer, both
    // mean chance.
    const auto decisionsAfter = [&](int games) {
        Record().set_games_since_hard_bot_match(games);
        std::set<bool> decisions;
        std::generate_n(std::inserter(decisions, decisions.end()), 200,
                        [&] { return hardBots->ShouldNextBotMatchBeHard(); });
        return decisions;
    };
    EXPECT_EQ(decisionsAfter(50), std::set{false});

    GivePlayer(R"({"playerStats": {"gamesPlayed": 8}})");
    EXPECT_EQ(decisionsAfter(3), std::set{false});
    EXPECT_EQ(decisionsAfter(6), (std::set{false, true}));
    EXPECT_EQ(decisionsAfter(7), std::set{true});
    EXPECT_EQ(hardBots->GetOffer()->offer_type(), game::HardBotOfferType_Gems) << "No video is available.";
}

TEST_F(HardBotTest, ACooldownWrittenUpsideDownWaitsForItsLowerBound) {
    TestContent::Apply(Player().Templates(), {R"({"entityTemplateId": 96866, "components": {"featureHardBot": {
                           "hardBotMatchCooldown": {"min": 5, "max": 2}}}})"});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 8}})");
    FeatureHardBotManager hardBots;
    hardBots.Init();
    for (const auto& [games, hard] : {std::pair{4, false}, {5, true}}) {
        Record().set_games_since_hard_bot_match(games);
        // Repeated, so that an answer left to chance would hardly pass as fixed.
        for (int decision = 0; decision < 20; ++decision) {
            ASSERT_EQ(hardBots.ShouldNextBotMatchBeHard(), hard) << games << " games";
        }
    }
}

} // namespace
} // namespace glimmer::test
