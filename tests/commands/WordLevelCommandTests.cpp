/*
 * Plays word-level commands against a sandbox player and checks refusals, payments and the stored
 * record. The fixture loads a small set of levels and its own tuning, then builds commands through
 * short helpers tied mostly to level 911 and the word "frog". Run applies a step that should go
 * through, while Refusal yields the message of one that should not. Order matters throughout: a
 * level has to be begun before layouts, words or letters can be stored for it, and bonus words are
 * paid on completion, not on submission.
 */
#include "base/ServiceLocator.h"
#include "commands/levels/WordLevelCommands.h"
#include "support/game/CommandTest.h"
#include "support/game/WordLevels.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

constexpr auto Type = game::ProgressionLevelType;

// Serves coins, revealed letters and the letter of interest alike, since each has a word and an
// index. The index is zero-based, so 0 is the "f" of "frog" and 3 its "g".
template <class Letter>
Letter LetterAt(int index) {
    Letter letter;
    letter.set_word("frog");
    letter.set_index(index);
    return letter;
}

game::CoinLetter CoinAt(int index) {
    auto coin = LetterAt<game::CoinLetter>(index);
    coin.set_coin_type(game::CoinLetterType_Default);
    return coin;
}

class WordLevelCommandTest : public CommandTest {
protected:
    WordLevelCommandTest() {
        UseContent(SmallWordLevels());
        // With a level limit of 1, finding both "fog" and "for" pays a single grant of 2; "frog"
        // has four letters and pays 10.
        UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {
            "bonusWordLevelLimit": 1, "bonusWordGlobalLimit": 9,
            "basicWordGrants": [{"wordLength": 4, "grants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 10}]}],
            "bonusWordGrants": [{"wordLength": 3, "grants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 2}]}]}}})"});
    }

    // The template has to exist in the loaded content, but it need not be a level: 901 is found
    // here and then refused by the command itself.
    static const game::EntityTemplate& Level(int etid = 911) { return Player().RequireEntityTemplate(etid); }
    // Call this only once level 911 has begun, because GetLevelState returns null before that and
    // the pointer is dereferenced unchecked.
    static const game::WordLevelPersistentState& State() { return *Player().GetLevelState(911); }
    // Tests compare this with an earlier reading, so they don't depend on the balance a new player
    // starts with.
    static int Gems() { return Player().GetCoins(Now()); }
    static game::PlayerCommand Begin(int etid) { return BeginLevelCommand::CreateProgression(Level(etid)); }
    static game::PlayerCommand Complete(int etid) {
        return CompleteLevelCommand::Create({.LevelId = etid, .LevelType = Type});
    }
    static game::PlayerCommand Word(const std::string& word, bool isBonus,
                                    const std::vector<game::CoinLetter>& coins = {},
                                    const std::optional<game::RevealedLetter>& reveal = {}) {
        return SubmitWordCommand::Create({.LevelId = 911,
                                          .Word = word,
                                          .IsBonus = isBonus,
                                          .CoinLetters = coins,
                                          .LevelType = Type,
                                          .NumPoiCompleted = 1,
                                          .RevealedLetter = reveal});
    }
    // Puts two default coins on "frog", at 0 and 1. Claims made with CoinAt match them by word and
    // index.
    static game::PlayerCommand Layout() {
        return UpdateLevelLayoutCommand::Create({.EntityTemplateId = Level().entity_template_id(),
                                                 .LevelHash = "level",
                                                 .LayoutHash = "layout",
                                                 .CoinLayout = {CoinAt(0), CoinAt(1)},
                                                 .LevelType = Type});
    }
};

// Levels 911 and 912 belong to stage 901, and 913 lies beyond it. Hence 912 is held back by the
// level before it, but 913 by the unfinished stage.
TEST_F(WordLevelCommandTest, LevelsAndStagesOpenInOrder) {
    EXPECT_EQ(Refusal(Begin(901)), "901 was not a level");
    EXPECT_EQ(Refusal(Layout()), "Level was not marked started");
    EXPECT_EQ(Refusal(Begin(912)), "Couldn't start level since previous level was not marked completed 911");
    EXPECT_EQ(Refusal(ClaimStageRewardCommand::Create({.StageEntityTemplateId = 901})),
              "Couldn't find persistent state");
    Run(Begin(911));
    Run(Complete(911));
    EXPECT_EQ(Refusal(Begin(913)), "Couldn't start stage since previous stage was not completed");
    // Beginning 912 after this needs the completion of 911 to have outlasted the restart.
    Restart();
    Run(Begin(912));
    Run(Complete(912));
    // A second completion without a new beginning is accepted but adds nothing: the totals below
    // stay at two levels and one stage.
    Run(Complete(912));
    Run(Begin(913));

    EXPECT_EQ(Record().player_history().total_stages_completed(), 1);
    EXPECT_EQ(Record().player_history().total_levels_completed(), 2);
    // This value is 2 after finishing 911 and 912, so it is no template id, unlike the last level
    // attempted, which holds 913.
    EXPECT_EQ(Record().highest_level_completed(), 2);
    EXPECT_EQ(Record().last_level_attempted(), 913);
    const auto grants =
        Run(ClaimStageRewardCommand::Create({.StageEntityTemplateId = 901})).claim_stage_reward().grants();
    ASSERT_EQ(grants.size(), 1);
    EXPECT_EQ(grants[0].grant_amount(), 7);
    EXPECT_EQ(Refusal(ClaimStageRewardCommand::Create({.StageEntityTemplateId = 901})), "duplicate reward claimed");
}

TEST_F(WordLevelCommandTest, AStageInstanceWithoutItsRecordIsNoStageToClaim) {
    Run(Begin(911));
    // Beginning 911 also started its stage. Removing just the inner record leaves the instance in
    // place, which gives another refusal than a stage that never started.
    Player().GetStageState(901)->mutable_persistent_data()->clear_word_stage();

    EXPECT_EQ(Refusal(ClaimStageRewardCommand::Create({.StageEntityTemplateId = 901})), "Couldn't find stage state");
}

TEST_F(WordLevelCommandTest, ACoinIsPaidOnce) {
    Run(Begin(911));
    Run(Layout());
    const int gems = Gems();
    // The layout has one coin at 0, so the second claim finds none. The refusal must give the
    // first coin back, or the later steps could not claim it.
    EXPECT_EQ(Refusal(Word("frog", false, {CoinAt(0), CoinAt(0)})), "Couldn't find a coin frog 0");
    // This bonus word names a coin, yet the balance stays as it was.
    Run(Word("for", true, {CoinAt(0)}));
    EXPECT_EQ(Gems(), gems);
    // Letter 0 is revealed along with the word, which is why reveal(0) is refused further down.
    Run(Word("fog", true, {CoinAt(0)}, LetterAt<game::RevealedLetter>(0)));
    EXPECT_EQ(Refusal(Word("fog", true)), "Provided word was already discovered fog");

    const auto reveal = [](int index) {
        return UpdateLOICommand::Create({.EntityTemplateId = Level().entity_template_id(),
                                         .LevelType = Type,
                                         .LoiLocation = LetterAt<game::LetterOfInterest>(2),
                                         .RevealedLetters = {LetterAt<game::RevealedLetter>(index)},
                                         .ClaimedCoins = {CoinAt(1)}});
    };
    EXPECT_EQ(Refusal(reveal(0)), "Letter was already revealed!");
    // The refused reveal(0) also named coin 1, so this step shows that the refusal left it
    // unclaimed. Afterwards reveal(2) brings a new letter but fails on the missing coin.
    Run(reveal(1));
    EXPECT_EQ(Refusal(reveal(2)), "Couldn't find a coin frog 1");
    // The level is never completed here, so the 2 comes from coins and not from the bonus words.
    EXPECT_EQ(Gems(), gems + 2);
    EXPECT_EQ(State().letter_of_interest().index(), 2);
    EXPECT_EQ(State().revealed_letters_size(), 2);
}

// A coin of a kind that pays nothing refuses the whole step: the coins claimed before it are neither paid nor taken.
TEST_F(WordLevelCommandTest, AnUnredeemableCoinIsRefusedBeforeAnyCoinIsPaid) {
    // Builds the same two claims by either route, a submitted word or a letter reveal, so both
    // have to follow the same rule.
    const auto claimBoth = [](bool byLetter) {
        return byLetter ? UpdateLOICommand::Create({.EntityTemplateId = 911,
                                                    .LevelType = Type,
                                                    .LoiLocation = LetterAt<game::LetterOfInterest>(2),
                                                    .RevealedLetters = {LetterAt<game::RevealedLetter>(1)},
                                                    .ClaimedCoins = {CoinAt(0), CoinAt(1)}})
                        : Word("frog", false, {CoinAt(0), CoinAt(1)});
    };
    for (const auto& [byLetter, kind, refusal] :
         {std::tuple{false, game::CoinLetterType_Red, "Unimplemented letter type Red"},
          std::tuple{true, game::CoinLetterType_W2E, "Unimplemented letter type W2E"},
          std::tuple{true, game::CoinLetterType_Unknown, "Unimplemented letter type Unknown"}}) {
        SCOPED_TRACE(refusal);
        Run(Begin(911));
        // The claim names a default coin; the layout's own kind decides.
        game::CoinLetter odd = CoinAt(1);
        odd.set_coin_type(kind);
        // The layout hash is the same in every round while the coin's kind changes. The refusal
        // names the current kind, so the layout sent after Begin must replace the previous one.
        Run(UpdateLevelLayoutCommand::Create(
            {.EntityTemplateId = 911, .LevelHash = "level", .LayoutHash = "odd", .CoinLayout = {CoinAt(0), odd}}));
        const int gems = Gems();

        EXPECT_EQ(Refusal(claimBoth(byLetter)), refusal);
        EXPECT_EQ(Gems(), gems);
        // Coin 0 could have been redeemed and comes first in the claim. Two coins left means that
        // it was not taken before coin 1 failed.
        EXPECT_EQ(State().coin_layout_size(), 2);
        EXPECT_EQ(State().revealed_letters_size(), 0);
        EXPECT_EQ(State().current_words_found_size(), 0);
        EXPECT_FALSE(State().has_letter_of_interest());
    }
}

TEST_F(WordLevelCommandTest, ABeginOnAStageThatHasLostItsRecordGoesNoFurther) {
    // The reference points at the player's own instance, so the edits below are what the next
    // command sees.
    game::EntityInstance& stage = Player().StartStage(Player().RequireEntityTemplate(901));
    stage.clear_persistent_data();
    EXPECT_EQ(Refusal(Begin(911)), "Stage pdata was null");
    // This creates an empty message: the persistent data is there again but its word stage is not,
    // which moves the refusal on to the next check.
    stage.mutable_persistent_data();
    EXPECT_EQ(Refusal(Begin(911)), "Stage stage.PersistentData.WordStage was null");
    EXPECT_EQ(Player().GetLevelState(911), nullptr);
    EXPECT_EQ(Record().last_level_attempted(), 0);
}

// A stage and an unstarted level are refused in the same words. That 901 is no level is told in a
// separate error.
TEST_F(WordLevelCommandTest, AWordForWhatIsNoStartedLevelIsRefusedForItsMissingState) {
    EXPECT_EQ(Refusal(SubmitWordCommand::Create({.LevelId = 901, .Word = "frog"})),
              "Failed to find level state for level 901");
    EXPECT_TRUE(TookError("901 was not a level"));
    EXPECT_EQ(Refusal(Word("frog", false)), "Failed to find level state for level 911");
}

TEST_F(WordLevelCommandTest, OnlyTheFirstCompletionPays) {
    const int gems = Gems();
    for (int attempt = 0; attempt < 2; ++attempt) {
        Run(Begin(911));
        Run(Word("frog", false));
        // Beginning again in mid-level is allowed, and the attempt still comes to 12: 10 for
        // "frog" and 2 for one of the two bonus words.
        Run(Begin(911));
        Run(Word("fog", true));
        Run(Word("for", true));
        Run(ShuffleWordCommand::Create({.LevelEntityId = 911, .LevelType = Type}));
        Run(Complete(911));
        EXPECT_EQ(Gems(), gems + 12);
    }
    // The replay adds no words, so the count stays at "frog", "fog" and "for". Completions do add
    // up, since here each one follows a beginning of its own.
    EXPECT_EQ(Record().player_history().total_words_found(), 3);
    EXPECT_EQ(Record().player_history().total_levels_completed(), 2);
    // A completed level can be replayed as a progression level, as the loop did, but not begun as
    // a daily one.
    EXPECT_EQ(
        Refusal(BeginLevelCommand::Create(
            {.EntityTemplateId = Level().entity_template_id(), .LevelType = game::DailyLevelType, .DailyLevelId = 1})),
        "Level was already completed");

    // Once the level is completed, the layout command needs the level's data; on a freshly begun
    // level it went through without.
    EXPECT_EQ(Refusal(Layout()), "Couldn't load the data of level 911");
    ServiceLocator::LevelData.Emplace<OneWordLevels>();
    Run(Layout());
    Run(Layout());
    EXPECT_EQ(State().current_words_found_size(), 1);
    EXPECT_EQ(State().current_bonus_words_found_size(), 0);
    // The same layout was sent twice after the data was in place, and its hash is kept once.
    EXPECT_EQ(State().seen_layouts_size(), 1);
}

// Bonus words are paid up to the period's allowance across levels; a period ends once its length has passed.
TEST_F(WordLevelCommandTest, BonusWordsShareOnePeriodsAllowanceAcrossLevels) {
    // The level limit of 5 is above what any level here uses, so the shared limit of 3 is the one
    // that decides.
    UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {
        "bonusWordLevelLimit": 5, "bonusWordGlobalLimit": 3, "bonusWordTimePeriod": 3600,
        "bonusWordGrants": [{"wordLength": 3, "grants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 2}]}]}}})"});
    const auto playBonusWords = [](int level, const std::vector<std::string>& words) {
        Run(Begin(level));
        for (const std::string& word : words) {
            Run(SubmitWordCommand::Create({.LevelId = level, .Word = word, .IsBonus = true, .LevelType = Type}));
        }
        // Read after the words and before the completion, so the difference is exactly what
        // completing the level pays.
        const int before = Gems();
        Run(Complete(level));
        return Gems() - before;
    };
    // "ox" has no grant of its length: it is passed over and takes none of the allowance.
    EXPECT_EQ(playBonusWords(911, {"ox", "fog", "for"}), 4);
    // Level 911 used two of the three, so one word of these three is paid: 1 x 2 = 2.
    EXPECT_EQ(playBonusWords(912, {"rip", "pie", "lip"}), 2);
    // One second more than the period of 3600. The next level gets a new allowance of three, so
    // four words pay 3 x 2 = 6 and the count ends at 3, not 6.
    PassTime(3601s);
    Restart();
    EXPECT_EQ(playBonusWords(913, {"hop", "pot", "top", "opt"}), 6);
    EXPECT_EQ(Record().bonus_word_count(), 3);
}

TEST_F(WordLevelCommandTest, EachRevealedLetterIsToldInTheOrderOfTheStep) {
    Run(Begin(911));
    const CommandResult result = Run(UpdateLOICommand::Create(
        {.EntityTemplateId = 911,
         .LevelType = Type,
         .LoiLocation = LetterAt<game::LetterOfInterest>(3),
         .RevealedLetters = {LetterAt<game::RevealedLetter>(2), LetterAt<game::RevealedLetter>(0)}}));
    std::vector<std::pair<int, int>> told;
    for (const game::ModelEvent& event : result.model_events()) {
        if (event.has_letter_revealed()) {
            EXPECT_EQ(event.letter_revealed().powerup_entity_template_used(), 911);
            told.emplace_back(event.letter_revealed().index_in_word(), event.letter_revealed().index_in_sequence());
        }
    }
    // The first number is the place in the word, the second the place in the command. Letter 2 was
    // sent first and so comes out as {2, 0}; sorting by letter would break this.
    EXPECT_THAT(told, testing::ElementsAre(std::pair{2, 0}, std::pair{0, 1}));
    EXPECT_TRUE(State().has_done_initial_loi_placement());

    Run(Complete(911));
    // The completed level is refused even though this step names no letters and no coins.
    EXPECT_EQ(Refusal(UpdateLOICommand::Create({.EntityTemplateId = 911, .LevelType = Type})),
              "Level was already completed");
}

} // namespace
} // namespace glimmer::test
