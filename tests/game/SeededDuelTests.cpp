/*
 * Plays complete matches against the bots with a fixed random seed and checks the rules, the
 * scores and how often the player wins. Begin creates and prepares a match, PlayOut takes the
 * player's turns while the game manager answers with the bot's, and CheckInvariants goes over the
 * final state. PlayDuels repeats these steps and returns the percentage won. Other tests look at
 * how a new match is set up: first-time matches, hard and level matches, letter experiments and
 * event matches. Since the draws follow from the seed, a change in the number or order of random
 * draws can shift the percentages.
 */
#include "app/Registry.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "commands/match/LocalMatchCommands.h"
#include "common/Containers.h"
#include "common/OwnRandom.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "game/DAWGManager.h"
#include "game/ZorbickGameManager.h"
#include "game/bots/BotWordManager.h"
#include "game/bots/FeatureHardBotManager.h"
#include "game/rules/MatchTunings.h"
#include "game/rules/Scoring.h"
#include "services/matches/Match.h"
#include "support/game/CommandTest.h"
#include "support/game/OrdinaryPlayer.h"

namespace glimmer::test {
namespace {

const std::vector<std::string> Locales{"en-US", "fr", "de", "es"};

/// Plays whole duels on the device, through the real manager, commands, bots and content.
class SeededDuelTest : public CommandTest {
protected:
    SeededDuelTest() {
        // The hard bot's turn in a new match is the duels' own step of the game manager's set-up.
        Registry::InstallFeatures();
        // Fixes the draws, so that the win rates come out the same in each run. It comes before
        // the managers are set up, so that draws made there are covered too.
        MakeRandomPredictable(2024);
        Simulation().SetPersistenceEnabled(false);
        StartTileCollection();
        ServiceLocator::Preferences.Emplace();
        ServiceLocator::DawgManager.Emplace();
        ServiceLocator::BotWordManager.Emplace();
        ServiceLocator::FeatureHardBotManager.Emplace().Init();
        ServiceLocator::ZorbickGameManager.Emplace();
    }

    static ZorbickGameManager& Game() { return *ServiceLocator::ZorbickGameManager; }
    // Counts as many first-time matches as the tunings hold, so that the next match is an ordinary
    // one.
    static void SkipFirstTimeMatches() { Record().set_ftue_matches_played(GetFtueMatchesTunings().size()); }

    // Gives each match an id of its own, such as duel-1 and duel-2, so that no turn state is
    // shared between them. The match has to be created by the command before PrepareMatch can find
    // it.
    std::string Begin(const std::string& locale, int difficulty = KnownETs::BotDifficultyDefault) {
        const std::string id = fmt::format("duel-{}", ++_duels);
        Run(CreateLocalMatchCommand::Create({.UniqueId = id,
                                             .Type = game::LocalMatchType::HighScoreEvent,
                                             .GameState = Game().CreateMatchGameState(id, locale),
                                             .OpponentName = "Bot",
                                             .EventId = 0,
                                             .BotDifficultyEtid = difficulty}));
        EXPECT_TRUE(Game().PrepareMatch(id, "test").Result());
        return id;
    }

    // Takes one turn per word slot for the player; the bot's turns are made within these
    // submissions. The match and its state are fetched again each time, because the turn before
    // has changed them. Where the player finds no word the turn is skipped, so the loop still ends
    // with the slots used up.
    static game::MatchGameState PlayOut(const std::string& id, OrdinaryPlayer& player) {
        for (int turn = 0; turn < WordSlotCount(Game().GetGameState(id).value()); ++turn) {
            const MatchPtr match = Game().GetMatch(id);
            const auto word = player.ChooseWord(Game().GetGameState(match).value());
            EXPECT_TRUE((word ? Game().SubmitPlayerTurn(match, word->TurnScore, word->WordSlotIndex, word->Word)
                              : Game().SkipPlayerTurn(match))
                            .Result());
        }
        // Copied before the end is processed, because the checks need the finished board and the
        // end clears the player's turn state.
        const auto state = Game().GetGameState(id).value();
        EXPECT_TRUE(Game().ProcessMatchEnd(Game().GetMatch(id)).Result());
        return state;
    }

    // Works out one side's score anew from its turns and compares it with the stored one. Skipped
    // turns score nothing and take no slot.
    static void CheckSide(const game::MatchGameState& state, const game::MatchGamePlayer& player) {
        int total = 0;
        int fullWords = 0;
        std::set<int> slots;
        for (const auto& turn : state.turns()) {
            if (turn.player_id() != player.player_id() || turn.skipped_turn()) {
                continue;
            }
            // Letters left empty in the slot. Lengths are in UTF-16 units, since a letter such as
            // ñ takes two bytes in UTF-8 and would seem too long.
            const int spare = WordSlotLength(state, turn.word_slot_index()) - Utf16Length(turn.word());
            EXPECT_TRUE(ServiceLocator::DawgManager->IsWordValid(state.locale(), turn.word())) << turn.word();
            EXPECT_GE(spare, 0) << turn.word();
            // The insertion fails if the slot was used before, so no side may play a slot twice.
            EXPECT_TRUE(slots.insert(turn.word_slot_index()).second) << turn.word();
            EXPECT_EQ(turn.score(), GetWordScore(state, DefaultBoardComponent(), DefaultLettersComponent(), turn.word(),
                                                 turn.round_number(), turn.word_slot_index(), false));
            total += turn.score();
            fullWords += spare == 0;
        }
        // The bonus comes on top only when each slot was filled to its end: with five slots, five
        // full words earn it and four do not.
        EXPECT_EQ(player.score(), total + (fullWords == WordSlotCount(state) ? GetZorbickBonusAmount(state) : 0));
    }

    static void CheckInvariants(const game::MatchGameState& state) {
        std::string order;
        for (const auto& turn : state.turns()) {
            order += turn.player_id() == PlayerId ? 'A' : 'B';
        }
        // Five rounds of two turns, and the one who begins changes from round to round: AB, BA,
        // AB, BA, AB.
        EXPECT_EQ(order, "ABBAABBAAB");
        CheckSide(state, RequireMyPlayer(state));
        CheckSide(state, RequireOpponentPlayer(state));
    }

    /// The share that the player wins, in percent.
    int PlayDuels(const std::string& locale, int count, int difficulty = KnownETs::BotDifficultyDefault) {
        OrdinaryPlayer player(locale);
        int wins = 0;
        // Stops at the first failure, so that one broken rule does not fill the log with the duels
        // that follow.
        for (int duel = 0; duel < count && !HasFailure(); ++duel) {
            const game::MatchGameState state = PlayOut(Begin(locale, difficulty), player);
            CheckInvariants(state);
            wins += GetWinningPlayer(state) == PlayerId;
        }
        // Whole percent, rounded down: 13 of 20 is 65, and 31 of 60 is 51. A match without
        // PlayerId as its winner counts as not won.
        return wins * 100 / count;
    }

    int _duels = 0;
};

// Runs the tests declared on it once for each entry of Locales, with the locale as GetParam.
class SeededDuelsByLocale : public SeededDuelTest, public testing::WithParamInterface<std::string> {};

TEST_P(SeededDuelsByLocale, KeepTheRulesAndFavourAnOrdinaryPlayerSomewhat) {
    constexpr int Duels = 60;
    SkipFirstTimeMatches();
    const int percentWon = PlayDuels(GetParam(), Duels);

    RecordProperty("percentWon", percentWon);
    // Of 60 duels the player must win 31 to 43: 30 give 50 percent and 44 give 73, both out of
    // bounds.
    EXPECT_GT(percentWon, 50);
    EXPECT_LT(percentWon, 72);
    EXPECT_EQ(Record().player_stats().games_played(), Duels);
    // Five turns a duel, 300 in all: the bot's turns are not recorded in the player's history.
    EXPECT_EQ(Record().daily_leaderboard_state().player_history_turns_recorded(), Duels * 5);
    EXPECT_TRUE(Record().player_turn_states().empty());
}

// Submits just the player's turns straight to the state, without the game manager's bot. That is
// why a solo match is over after the last slot while a match with an opponent still waits for the
// other side.
TEST_P(SeededDuelsByLocale, EachFirstTimeRackBeginsWithAWordThatFillsItsSlot) {
    for (const int slotCount : {3, 5}) {
        const std::string id = Begin(GetParam());
        auto state = Game().GetGameState(id).value();
        ASSERT_EQ(WordSlotCount(state), slotCount);
        for (int slot = 0; slot < slotCount; ++slot) {
            EXPECT_FALSE(IsMatchOver(state));
            const std::string rack = ValueAt(Record().player_turn_states(), id).bag_letters_ordered();
            // The next word is the front of the rack, as long as the slot. The rack is read from
            // the record in each round, because the turn before has changed it.
            const std::string word = Utf16Substring(rack, 0, static_cast<size_t>(WordSlotLength(state, slot)));
            EXPECT_TRUE(ServiceLocator::DawgManager->IsWordValid(GetParam(), word)) << word;
            state = SubmitTurn(state, {slot, 1, word}).Result();
        }
        EXPECT_EQ(IsMatchOver(state), IsSoloMatch(state));
        EXPECT_EQ(DidZorbick(state, PlayerId), !IsSoloMatch(state));
        // The match end is not processed here, so the count that selects the next first-time match
        // is raised by hand. After two matches none is left.
        Record().set_ftue_matches_played(Record().ftue_matches_played() + 1);
    }
    EXPECT_EQ(GetNextFtueMatchTuning(), nullptr);
}

// Test names may not contain a hyphen, so en-US becomes en. Two locales with the same first two
// letters would clash.
INSTANTIATE_TEST_SUITE_P(Each, SeededDuelsByLocale, testing::ValuesIn(Locales),
                         [](const auto& row) { return row.param.substr(0, 2); });

TEST_F(SeededDuelTest, HardBotsAreHarder) {
    SkipFirstTimeMatches();
    // Played for the record it leaves, not for its result: the duels against both harder bots
    // start from these statistics.
    PlayDuels("en-US", 20);
    const game::PlayerStatistics usualRecord = Record().player_stats();
    const int againstHard = PlayDuels("en-US", 20, KnownETs::HardBotDifficulty);
    *Record().mutable_player_stats() = usualRecord;
    // The record was put back first, or the games against the hard bot would count in these.
    const int againstVeryHard = PlayDuels("en-US", 20, KnownETs::VeryHardBotDifficulty);

    RecordProperty("percentWonHard", againstHard);
    RecordProperty("percentWonVeryHard", againstVeryHard);
    // At most 9 wins of 20, as 10 make 50 percent. One duel is worth 5 points, so the very hard
    // bot must take at least one win more.
    EXPECT_LT(againstHard, 50);
    EXPECT_LT(againstVeryHard, againstHard);
}

// Asks for a hard and a level match at once. A first-time match drops both wishes and leaves the
// offer counter at 0; afterwards hard goes before level and the counter rises to 1.
TEST_F(SeededDuelTest, AFirstTimeMatchIsNeverHardNorALevel) {
    const MatchKind kind{.IsHardBotMatch = true, .IsLevelMatch = true};
    const auto first = Game().CreateMatchGameState("first", "", kind);
    EXPECT_EQ(first.locale(), "en-US");
    EXPECT_TRUE(first.is_ftue_match() && !first.is_level_match() && first.hard_bot_match_etid() == 0);
    EXPECT_EQ(Player().GetCounterValue("hard_bot_offer"), 0);

    SkipFirstTimeMatches();
    const auto hard = Game().CreateMatchGameState("hard", "pt", kind);
    EXPECT_TRUE(!hard.is_ftue_match() && !hard.is_level_match() && hard.hard_bot_match_etid() > 0);
    EXPECT_EQ(Player().GetCounterValue("hard_bot_offer"), 1);
    EXPECT_TRUE(Game().CreateMatchGameState("level", "fr", {.IsLevelMatch = true}).is_level_match());
}

TEST_F(SeededDuelTest, AFirstTimeMatchTakesTheLettersOfTheLastRunningExperimentThatHasSome) {
    UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {
        "zorbickFtueDefinitions": [{"matchesTunings": [{"lettersByLocale": {"en-US": {"matchLetters": "plain",
            "matchLettersExperimentVeskaForced": "veska", "matchLettersExperimentFtueV3": "third"}}}]}]}}})"});
    // Creates the match anew on each call, so a variant set in between takes effect at once.
    const auto letters = [] { return Game().CreateMatchGameState("first", "en-US").match_letters(); };
    EXPECT_EQ(letters(), "plain");
    // This experiment has no letters in the content above, so the plain ones remain.
    SetVariant("ftue_force_tovira", 1);
    EXPECT_EQ(letters(), "plain");
    SetVariant("ftue_force_veska", 1);
    EXPECT_EQ(letters(), "veska");
    SetVariant("ftue_board", 1); // It has no letters of its own.
    EXPECT_EQ(letters(), "veska");
    // The earlier variants are still on; the later experiment wins because it brings letters of
    // its own.
    SetVariant("ftue_letters_v3", 2);
    EXPECT_EQ(letters(), "third");
}

TEST_F(SeededDuelTest, AnUnfinishedGameOfTheSameEventGoesOn) {
    SkipFirstTimeMatches();
    const auto lettersAfterEntering = [](int64_t eventId) {
        EXPECT_TRUE(Game().PlayEventMatch("TotalScoreEvent", eventId, false).Result());
        return Game().GetGameState(LocalMatchIds::TotalScoreEvent).value().match_letters();
    };
    const std::string letters = lettersAfterEntering(5);
    EXPECT_EQ(lettersAfterEntering(5), letters);
    // Gives the player a rack in this game, so that its absence after the next event means
    // something.
    EXPECT_TRUE(Game().PrepareMatch(LocalMatchIds::TotalScoreEvent, "test").Result());
    const std::string nextLetters = lettersAfterEntering(6);
    EXPECT_NE(nextLetters, letters);
    EXPECT_FALSE(Game().HasPlayerStartedMatch(LocalMatchIds::TotalScoreEvent)) << "The old game's rack is gone.";
    // With its result collected the game is finished, so entering the same event 6 deals new
    // letters instead of going on.
    Record().add_resolved_matches(LocalMatchIds::TotalScoreEvent);
    EXPECT_NE(lettersAfterEntering(6), nextLetters);
}

} // namespace
} // namespace glimmer::test
