/*
 * Checks the word game from the marking of single letters up to the booking, pricing and sharing
 * of its words. The fixture puts a QuibboManager over the test player's record; a test fetches a
 * board's active word, runs commands on it, moves the clock and reads the outcome back from that
 * record. A word's state is found by two numbers together, the board's gameBoardEtid and the
 * word's dateOffset, which the commands take as Key. The order of steps matters: a word must be
 * stored before it can be guessed, and the time passed between commands decides play time, the
 * current day and whether a streak still stands.
 */
#include "base/ServiceLocator.h"
#include "commands/quibbo/QuibboCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/Date.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "game/DAWGManager.h"
#include "game/quibbo/QuibboManager.h"
#include "player/Player.h"
#include "player/RandomManager.h"
#include "player/experiments/ExperimentManager.h"
#include "support/Stepping.h"
#include "support/game/CommandTest.h"
#include "support/game/FakeDevice.h"
#include "support/game/Texts.h"
#include "ui/quibbo/keyboard/QuibboKeyboard.h"

#include <gmock/gmock.h>

#include <regex>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

// A letter in the guess is marked only as often as the answer holds it, and a copy in its right
// place is served first. "eerie" against "crane" shows this: the one e of the answer goes to the
// last letter, so the two leading ones stay unmarked. Without a placed copy the first one from the
// left takes the mark, as in "speed". The umlaut in "hähne" counts as one letter and is not the a
// of "haben".
TEST(QuibboLetters, EachCopyOfALetterInTheAnswerMarksOneOfTheGuess) {
    for (const auto& [answer, guess, expected] : std::vector<std::array<std::string, 3>>{{"apple", "paper", "++=+."},
                                                                                         {"crane", "eerie", "..+.="},
                                                                                         {"apple", "ppppp", ".==.."},
                                                                                         {"crane", "speed", "..+.."},
                                                                                         {"haben", "hähne", "=..++"}}) {
        std::string marks;
        // The guess comes first and the answer second, the reverse of the order in the table. The
        // state's number picks the character: 0 is a letter not used, 1 a misplaced one and 2 a
        // placed one, so renumbering QuibboLetterState would break these rows.
        for (const QuibboLetterState state : GetLetterStates(guess, answer)) {
            marks += ".+="[static_cast<int>(state)];
        }
        EXPECT_EQ(marks, expected) << guess << " against " << answer;
    }
}

TEST(QuibboLetters, AHardGuessKeepsPlacedLettersAndACopyOfEachMisplacedOne) {
    // The arguments are the new guess, the earlier guess and the answer. "crane" against "cigar"
    // places the c and misplaces r and a; "cared" keeps the c in front and holds both others,
    // while "roach" has all three letters but moves the c.
    EXPECT_TRUE(ReusesKnownLetters("cared", "crane", "cigar"));
    EXPECT_FALSE(ReusesKnownLetters("roach", "crane", "cigar"));
    EXPECT_FALSE(ReusesKnownLetters("chart", "cigar", "cigar"));
    // Copies count one by one. "paper" against "apple" has one p placed and the other misplaced,
    // so the next guess needs two; "maple" keeps the placed p, the a and the e but brings no
    // second p.
    EXPECT_FALSE(ReusesKnownLetters("maple", "paper", "apple"));
}

class Quibbo : public CommandTest {
protected:
    // This is more than a read: asking for the active word also stores its state in the player's
    // record if the board has none for it, which is why tests below can submit guesses right after
    // it. The value() call makes a test fail loudly where no word could be loaded.
    QuibboActiveBoardWord WordOf(int boardLoc = KnownETs::QuibboGameBoardLocEasy) {
        return Await(_quibbo.GetActiveWord(QuibboManager::GetGameBoardEtid(boardLoc, _quibbo.WordLocale()))).value();
    }
    /// Plays today's word for that long, and goes on to the next day.
    void PlayDay(int guesses, bool solve, Seconds time) {
        // The word is fetched once and kept for the whole day, so the guesses and the ending go to
        // the same key whatever time passes in between.
        const QuibboActiveBoardWord word = WordOf();
        Run(QuibboBoardEnterCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset}));
        PassTime(time);
        // Only the last guess of a solved day is the right word. PlayDay(4, true, ...) sends
        // "zzzzz" three times and then the answer; an unsolved day sends "zzzzz" throughout.
        for (int guess = 1; guess <= guesses; ++guess) {
            Run(QuibboSubmitWordCommand::Create({.GameBoardEtid = word.gameBoardEtid,
                                                 .Word = solve && guess == guesses ? word.word : "zzzzz",
                                                 .Key = word.dateOffset}));
        }
        Await(_quibbo.BoardFinished(word, solve, false));
        // The word is ended twice on purpose, so statistics that follow from these days also show
        // that a second ending is not counted.
        Await(_quibbo.BoardFinished(word, solve, false));
        PassTime(24h);
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with a manager of
    // its own. It is declared before the draws scope below and is therefore set up first and
    // outlives it.
    QuibboManager& _quibbo = ServiceLocator::QuibboManager.Emplace();

    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(Quibbo, EveryBoardHasAWordInEveryLanguage) {
    std::set<int> boards;
    for (const char* locale : {"en-US", "fr", "de", "es"}) {
        _quibbo.OverrideLocale = locale;
        for (int boardLoc = KnownETs::QuibboGameBoardLocEasy; boardLoc <= KnownETs::QuibboGameBoardLocRandom;
             ++boardLoc) {
            EXPECT_EQ(WordOf(boardLoc).word.size(), 5u);
            boards.insert(WordOf(boardLoc).gameBoardEtid);
        }
    }
    // Four languages with five boards each give 20 different ids. A set drops repeats, so two
    // languages sharing a board would make this smaller.
    EXPECT_EQ(boards.size(), 20u);

    PassTime(24h);
    _quibbo.OverrideLocale = "xx";
    // A language without boards is answered with an empty result, not with another language's
    // board, and both errors have to be reported along the way.
    EXPECT_FALSE(Await(_quibbo.GetPlayableBoard()));
    EXPECT_TRUE(TookError("Could not find game board locale for xx"));
    EXPECT_TRUE(TookError("Failed to load word file for board"));
}

// Starting a word again sets up only its word and its guesses; what power-ups, purchases and play time hold stays.
TEST_F(Quibbo, AWordIsStartedGuessedAndThrownAwayOnlyWhereItsStateIs) {
    const int board = QuibboManager::GetGameBoardEtid(KnownETs::QuibboGameBoardLocEasy, _quibbo.WordLocale());
    const std::string name = ET::GetName(board);
    const std::int64_t began = ToUnixSeconds(Now());
    const auto start = [board](const std::string& word, int lastEasyIndex) {
        return QuibboStartBoardCommand::Create(
            {.GameBoardEtid = board, .Word = word, .Key = 5, .LastEasyIndex = lastEasyIndex});
    };
    const auto guess = [board](int key) {
        return QuibboSubmitWordCommand::Create({.GameBoardEtid = board, .Word = "crane", .Key = key});
    };
    // The return type is spelled out because a plain auto would return a copy, and the setters
    // below would then change that copy and not the record. The state is looked up anew on each
    // call, so no reference is held across a command that may replace it, and at() throws when the
    // word is gone.
    const auto word = [board]() -> game::QuibboBoardWordState& {
        return Record().mutable_quibbo_board_states()->at(board).mutable_board_word_states()->at(5);
    };
    const auto interaction = [] { return Record().client_timers().at(QuibboInteractTimer); };
    EXPECT_EQ(Refusal(guess(5)), "No BoardState for " + name);
    // The refused guess must leave no trace, not even the time of the last interaction.
    EXPECT_FALSE(Record().client_timers().contains(QuibboInteractTimer));

    Run(start("crane", QuibboStartBoardCommand::NoEasyIndex));
    // NoEasyIndex starts a word without touching the shared list position, so the message that
    // holds it is not even created.
    EXPECT_FALSE(Record().has_quibbo_shared_state());
    EXPECT_EQ(Refusal(guess(6)), "No BoardWordState for " + name + " Key 6");
    // The command books the same guess a second time without objection; the record holds guesses
    // as they came, repeats included.
    Run(guess(5));
    Run(guess(5));
    EXPECT_THAT(word().guesses(), ElementsAre("crane", "crane"));
    // These fields are filled with values that a fresh word would not have, so that the second
    // start below can be seen to leave them alone while it replaces the word and empties its
    // guesses.
    word().set_extra_guesses(1);
    word().set_finished(true);
    word().set_play_time_ms(4000);
    word().add_shown_letters()->set_letter_index(2);
    Record().mutable_quibbo_board_states()->at(board).set_last_played_key(5);

    // The time stored is the command's, to the whole second below it.
    PassTime(10.9s);
    // The given JSON is laid over the record and does not replace it, as the board state filled
    // above is still there afterwards. The hard index of 12 is there to show that storing an easy
    // index of 7 leaves it as it is.
    GivePlayer(R"({"quibboSharedState": {"easyIndex": 3, "hardIndex": 12}})");
    Run(start("slate", 7));
    EXPECT_EQ(word().word(), "slate");
    EXPECT_TRUE(word().guesses().empty());
    EXPECT_EQ(word().date_offset(), 5);
    EXPECT_EQ(ToDateTime(word().start_time()), Now());
    EXPECT_EQ(word().extra_guesses(), 1);
    EXPECT_TRUE(word().finished());
    EXPECT_EQ(word().play_time_ms(), 4000);
    EXPECT_EQ(word().shown_letters_size(), 1);
    EXPECT_EQ(Record().quibbo_shared_state().easy_index(), 7);
    EXPECT_EQ(Record().quibbo_shared_state().hard_index(), 12);
    EXPECT_EQ(interaction(), began + 10);

    PassTime(1s);
    // Restarting a board that the record does not hold is accepted and counts as an interaction,
    // but it must not create an entry for that board.
    Run(QuibboRestartBoardCommand::Create({.GameBoardEtid = board + 1000, .Key = 5}));
    EXPECT_EQ(interaction(), began + 11);
    EXPECT_EQ(Record().quibbo_board_states_size(), 1);
    Run(QuibboRestartBoardCommand::Create({.GameBoardEtid = board, .Key = 5}));
    // A restart removes the word's whole state, including the extra guess and the play time that
    // starting it again had kept. The board's own entry stays, and with it the key last played.
    EXPECT_TRUE(Record().quibbo_board_states().at(board).board_word_states().empty());
    EXPECT_EQ(Record().quibbo_board_states().at(board).last_played_key(), 5);
}

// Nought is a real position, the first word of the list, and must not be mistaken for "none
// given"; that is what NoEasyIndex is for. The hard index, which nobody set, reads -1 in the newly
// made state, so it cannot be confused with position 0 either.
TEST_F(Quibbo, AnEasyIndexOfNoughtIsStoredAsAnyOther) {
    const int board = QuibboManager::GetGameBoardEtid(KnownETs::QuibboGameBoardLocEasy, _quibbo.WordLocale());
    Run(QuibboStartBoardCommand::Create({.GameBoardEtid = board, .Word = "crane", .LastEasyIndex = 0}));
    EXPECT_EQ(Record().quibbo_shared_state().easy_index(), 0);
    EXPECT_EQ(Record().quibbo_shared_state().hard_index(), -1);
}

TEST_F(Quibbo, TheEasyListIsWalkedOneWordForEachLocalDayPlayed) {
    // The capital letter and the Windows line ends are part of the test: the words must come out
    // in lower case and without a trailing carriage return.
    AddAsset("QuibboFiles/en-US/easy.txt", "First\r\nafter\r\nthird\r\n");
    UseTimeZone("Europe/Berlin");
    // The saved index is that of the last word played. Here it is 2, the end of a list of three,
    // so the next word is at (2 + 1) mod 3 = 0.
    GivePlayer(R"({"quibboSharedState": {"easyIndex": 2}})");
    EXPECT_EQ(WordOf().word, "first");
    PassTime(10h);
    EXPECT_EQ(WordOf().word, "first");

    PassTime(std::chrono::days(17) + 2h); // The day on which the clocks go forward.
    const QuibboActiveBoardWord word = WordOf();
    // Seventeen days went by unplayed, yet the list moved on by one word only, from index 0 to 1.
    // The position follows the days played, not the calendar.
    EXPECT_EQ(word.word, "after");
    // Berlin's midnight is 23:00 UTC before the change and 22:00 UTC after it, so this day lasts
    // 23 hours. Adding 24 hours to the start would put the end an hour into the next local day.
    EXPECT_EQ(word.period->startTime, DateTime::Utc(2026, 3, 28, 23));
    EXPECT_EQ(word.period->endTime, DateTime::Utc(2026, 3, 29, 22));
}

TEST_F(Quibbo, AnEasyIndexOutsideTheListWrapsIntoIt) {
    AddAsset("QuibboFiles/en-US/easy.txt", "first\nafter\nthird\n");
    // The step to the next word must neither give a negative index nor overflow. From -3 it goes
    // to -2, which wraps to 1, "after". From 2147483647, the largest int, the next position modulo
    // 3 is 2, "third", though the sum itself no longer fits into an int.
    for (const auto& [saved, expected] : {std::pair{"-3", "after"}, {"2147483647", "third"}}) {
        SCOPED_TRACE(saved);
        // The second round needs this: a word already stored for today would be returned again,
        // and the new index would not be read.
        Record().clear_quibbo_board_states();
        GivePlayer(fmt::format(R"({{"quibboSharedState": {{"easyIndex": {}}}}})", saved));
        EXPECT_EQ(WordOf().word, expected);
    }
}

TEST_F(Quibbo, ARandomBoardKeepsItsWordUntilItIsRestarted) {
    const QuibboActiveBoardWord word = WordOf(KnownETs::QuibboGameBoardLocRandom);
    Await(_quibbo.BoardFinished(word, true, false));
    // The board was never entered, so there is no stretch of time to book, and winning a random
    // word starts no streak.
    EXPECT_EQ(_quibbo.TryGetBoardWordState(word)->play_time_ms(), 0);
    EXPECT_FALSE(Record().has_quibbo_streak_state());
    EXPECT_EQ(WordOf(KnownETs::QuibboGameBoardLocRandom).word, word.word);

    // Random boards keep their word under key 0, as no day belongs to it. After the restart both
    // commands find nothing under that key, until the next request for the active word draws and
    // stores a new one.
    Await(_quibbo.RestartBoard(word.gameBoardEtid, 0));
    EXPECT_EQ(Refusal(QuibboBoardEnterCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = 0})),
              "no board word state");
    EXPECT_EQ(
        Refusal(QuibboSubmitWordCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Word = "apple", .Key = 0})),
        "No BoardWordState for e_quibbo_board_random_en Key 0");
    EXPECT_NE(WordOf(KnownETs::QuibboGameBoardLocRandom).word, word.word);
}

// What a random board, its power-ups and its celebration draw is drawn by the commands that store it, on the player's
// default stream: a copy of the player that runs the same commands, as the cloud's does, draws the same, and goes on to
// draw the same after them.
TEST_F(Quibbo, ARandomBoardsDrawsAreTheCommandsAndSoEveryCopyOfThePlayersOwn) {
    AddAsset("QuibboFiles/en-US/hard.txt", "Cigar\nrebut\nsissy\nhumph\nawake\nblush\n");
    // A full copy is taken before the first draw, so that it includes where the player's random
    // streams stand.
    const game::Player saved = Record();
    const auto play = [&] {
        const QuibboActiveBoardWord word = WordOf(KnownETs::QuibboGameBoardLocRandom);
        const auto letter = Run(QuibboSetPowerUpLetterStateCommand::Create({.GameBoardEtid = word.gameBoardEtid,
                                                                            .State = QuibboLetterState::NotUsed,
                                                                            .Candidates = {"j", "k", "q", "x", "z"}}))
                                .quibbo_power_up_draw_result()
                                .letter();
        const int position = Run(QuibboSetShownLetterCommand::Create(
                                     {.GameBoardEtid = word.gameBoardEtid, .CandidateIndices = {0, 1, 2, 3, 4}}))
                                 .quibbo_power_up_draw_result()
                                 .letter_index();
        const game::QuibboBoardWordState& state = *_quibbo.TryGetBoardWordState(word);
        EXPECT_EQ(state.word(), word.word);
        EXPECT_EQ(state.power_up_letter_states().at(letter), static_cast<int>(QuibboLetterState::NotUsed));
        EXPECT_EQ(state.shown_letters(0).letter_index(), position);
        const int choice = Await(_quibbo.BoardFinished(word, true, false, 3)).value().celebrationChoice;
        // The raw roll at the end compares the position of the stream as well. Two runs could
        // agree on word, letter, position and choice and still have used up a different number of
        // draws; the next roll would give that away.
        return fmt::format("{} {} {} {} then {}", word.word, letter, position, choice,
                           Player().Random().RollRaw(RandomManager::DefaultRandomNameState));
    };
    const std::string first = play();
    EXPECT_TRUE(
        std::regex_match(first, std::regex("(cigar|rebut|sissy|humph|awake|blush) [jkqxz] [0-4] [0-2] then .*")))
        << first;
    // The record is put back as a whole, which undoes the stored word and winds the streams back
    // at once. Clearing just the board would let the second run draw further along the stream.
    Record() = saved;
    EXPECT_EQ(play(), first);

    std::set<std::string> outcomes{first};
    for (int next = 0; next < 8; ++next) {
        // The finished random word would otherwise be handed out again, so it has to be restarted
        // before each further run. The record is not restored here, hence the draws carry on from
        // where the last run ended.
        Await(_quibbo.RestartBoard(WordOf(KnownETs::QuibboGameBoardLocRandom).gameBoardEtid, 0));
        outcomes.insert(play());
    }
    EXPECT_GT(outcomes.size(), 1u) << "the draws go on along the stream";
}

TEST_F(Quibbo, StatisticsAndStreakFollowTheDays) {
    PlayDay(4, true, 30s);
    // The lost day in the middle breaks the streak of one, which is then on offer to be kept. It
    // is not taken up, so the third day starts again at 1.
    PlayDay(6, false, 500s);
    EXPECT_TRUE(_quibbo.HasStreakToKeep());
    PlayDay(2, true, 60s);
    const game::QuibboBoardStats& stats = Record().quibbo_global_board_stats();
    EXPECT_EQ(stats.words_played(), 3);
    // The position in the list is the number of guesses less one: the win in two guesses is
    // counted at index 1 and the one in four at index 3. The lost day adds to the words played but
    // has no place here.
    EXPECT_THAT(stats.completed_guess_counts(), ElementsAre(0, 1, 0, 1));
    // The lost day's 500 s stay out of the average, since a mean of 30, 500 and 60 would come to
    // 196.
    EXPECT_EQ(stats.play_time_avg(), 40);
    EXPECT_EQ(stats.play_time_best(), 30);
    EXPECT_EQ(stats.win_streak(), 1);
}

// Two flows may end one word, as a board opened again while its word ends does: the second books nothing.
TEST_F(Quibbo, AWordEndsOncePaysOnceAndTellsTheSecondEndingSo) {
    const QuibboActiveBoardWord word = WordOf();
    Run(QuibboBoardEnterCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset}));
    Run(QuibboSubmitWordCommand::Create(
        {.GameBoardEtid = word.gameBoardEtid, .Word = word.word, .Key = word.dateOffset}));
    game::Grant gems;
    gems.set_grant_type(game::ResourceGrant);
    gems.set_grant_subject_id(KnownETs::Coins);
    gems.set_grant_amount(12);
    const int before = Player().GetCoins(Now());
    // The lambda returns the result by value, so the first answer stays as it was while the second
    // ending runs.
    const auto finish = [&] {
        return Run(QuibboBoardFinishedCommand::Create({.GameBoardEtid = word.gameBoardEtid,
                                                       .Key = word.dateOffset,
                                                       .Correct = true,
                                                       .WinRewards = {gems}}))
            .quibbo_board_finished_result();
    };
    const game::QuibboBoardFinishedResult first = finish();
    EXPECT_TRUE(first.booked());
    ASSERT_EQ(first.grants_size(), 1);
    EXPECT_EQ(first.grants(0).grant_amount(), 12);
    // A second ending is not refused. It succeeds and says that nothing was booked, so the caller
    // can tell it apart from an error and shows no reward twice.
    const game::QuibboBoardFinishedResult second = finish();
    EXPECT_FALSE(second.booked());
    EXPECT_EQ(second.grants_size(), 0);
    EXPECT_EQ(Player().GetCoins(Now()), before + 12);
    EXPECT_EQ(Record().quibbo_streak_state().current_streak(), 1);
    EXPECT_FALSE(Await(_quibbo.BoardFinished(word, true, false))) << "the manager answers nothing for an ended word";
    EXPECT_EQ(Player().GetCoins(Now()), before + 12);
}

// The first shared streak takes over the board's own count, and a win keeps it two local days, across a year's end.
TEST_F(Quibbo, TheFirstSharedStreakCarriesOnTheBoardsOwnAndAWinKeepsItTwoDays) {
    // The test clock starts on 11 March 2026, and 294 days later it is 30 December. The two checks
    // that follow hold that date fast, because the expected expiry depends on it.
    PassTime(std::chrono::days(294));
    ASSERT_EQ(Now().ToLocalTime().Month(), 12);
    ASSERT_EQ(Now().ToLocalTime().Day(), 30);
    const QuibboActiveBoardWord word = WordOf();
    const auto enter = QuibboBoardEnterCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset});
    const auto interacted = [] { return Record().client_timers().at(QuibboInteractTimer); };
    Run(enter);
    const std::int64_t entered = interacted();
    PassTime(90s);
    // No word is stored under key 1, so this exit must neither move the interaction time nor close
    // the stretch that is running for the real word; the full 90 s are booked below.
    EXPECT_EQ(Refusal(QuibboBoardExitCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = 1})),
              "no board word state");
    EXPECT_EQ(interacted(), entered) << "a refused command is no interaction";

    (*Record().mutable_quibbo_board_states())[word.gameBoardEtid].mutable_board_stats()->set_win_streak(4);
    Run(QuibboBoardFinishedCommand::Create(
        {.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset, .Correct = true}));
    const game::QuibboStreakState& streak = Record().quibbo_streak_state();
    // The player has no shared streak yet, so the board's own count of 4 is taken over and this
    // win makes it 5.
    EXPECT_EQ(streak.current_streak(), 5);
    // Two local days from 30 December end at midnight on 1 January, so month and year must both
    // roll over.
    EXPECT_EQ(ToDateTime(streak.streak_expires_after()), DateTime(2027, 1, 1, DateTimeKind::Local));
    EXPECT_EQ(_quibbo.TryGetBoardWordState(word)->play_time_ms(), 90'000);
    EXPECT_EQ(interacted(), entered + 90);
}

// The end of a word closes its last stretch on the screen, so that leaving the screen afterwards adds no time twice.
TEST_F(Quibbo, EachStretchOnAWordsScreenCountsOnce) {
    const QuibboActiveBoardWord word = WordOf();
    const auto played = [&] { return _quibbo.TryGetBoardWordState(word)->play_time_ms(); };
    const auto enter = QuibboBoardEnterCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset});
    const auto exit = QuibboBoardExitCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset});
    Run(enter);
    PassTime(2500ms);
    Run(exit);
    // Leaving twice in a row is harmless, because the first exit has already closed the stretch
    // and the second finds none open.
    Run(exit);
    EXPECT_EQ(played(), 2'500);

    Run(enter);
    PassTime(90s);
    Run(QuibboBoardFinishedCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset}));
    PassTime(10s);
    Run(exit);
    // 2.5 s from the first visit and 90 s up to the word's end make 92,500 ms. The 10 s after the
    // end are not play time, though the screen was left only then.
    EXPECT_EQ(played(), 92'500);
}

// A guess past the word's last allowed one is never booked: the manager answers that none is left, also when more
// guesses are stored than the board now allows, and the command refuses one sent all the same.
TEST_F(Quibbo, NoGuessIsBookedPastTheLastOneAllowed) {
    using State = QuibboSubmitWordResult::State;
    const QuibboActiveBoardWord word = WordOf();
    // The limit is read from the board's content and not written here as a number, so the test
    // keeps its meaning when the content changes.
    const int allowed = QuibboManager::GetBoard(word.gameBoardEtid).guesses();
    ASSERT_GT(allowed, 0);
    const auto guess = [&] {
        return QuibboSubmitWordCommand::Create(
            {.GameBoardEtid = word.gameBoardEtid, .Word = "zzzzz", .Key = word.dateOffset});
    };
    const auto stored = [&] { return _quibbo.TryGetBoardWordState(word)->guesses_size(); };
    for (int made = 0; made < allowed; ++made) {
        Run(guess());
    }
    EXPECT_EQ(Refusal(guess()),
              fmt::format("No guesses left for {} Key {}", ET::GetName(word.gameBoardEtid), word.dateOffset));
    EXPECT_EQ(stored(), allowed);

    // Made while the board allowed one more.
    (*Record().mutable_quibbo_board_states())[word.gameBoardEtid]
        .mutable_board_word_states()
        ->at(word.dateOffset)
        .add_guesses("zzzzz");
    // Even the right word is turned away, so the limit is checked before the guess is compared.
    // The count below confirms that it was not stored.
    EXPECT_EQ(Await(_quibbo.SubmitWord(word.gameBoardEtid, word.word, word)).state, State::NoMoreGuesses);
    EXPECT_TRUE(TookError("Player shouldn't be able to guess for this board"));
    EXPECT_EQ(stored(), allowed + 1);

    // An extra guess makes room for one guess more than those made.
    ServiceLocator::DawgManager.Emplace();
    for (int bought = 0; bought < 2; ++bought) {
        Run(QuibboPurchaseExtraGuessCommand::Create(
            {.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset, .IsFree = true}));
    }
    EXPECT_EQ(Await(_quibbo.SubmitWord(word.gameBoardEtid, word.word, word)).state, State::CorrectWord);
    EXPECT_EQ(stored(), allowed + 2);
    // Just the refusal is checked here and not its text, as the word has by now been solved as
    // well.
    EXPECT_FALSE(Refusal(guess()).empty());
}

// A word whose day has ended takes no guess: one sent as the day turned is not booked on it, and the board's next word
// takes it instead.
TEST_F(Quibbo, AGuessForAWordWhoseDayHasEndedIsNotBookedOnIt) {
    using State = QuibboSubmitWordResult::State;
    const QuibboActiveBoardWord word = WordOf();
    ASSERT_TRUE(word.IsTimeLimited());
    EXPECT_TRUE(_quibbo.IsCurrent(word));
    // One second past the end of the period, measured from the present moment, so the test does
    // not depend on the hour at which its clock starts.
    PassTime(Seconds((word.period->endTime - Now()).TotalSeconds() + 1));

    EXPECT_FALSE(_quibbo.IsCurrent(word));
    // The old word object is passed on purpose, as a screen still open at midnight would do. Its
    // answer is right, and it is still refused with an error and leaves the count at 0.
    EXPECT_EQ(Await(_quibbo.SubmitWord(word.gameBoardEtid, word.word, word)).state, State::Error);
    EXPECT_TRUE(TookError("the word's period has ended"));
    EXPECT_EQ(_quibbo.GetNumGuessesMade(word), 0);
    ServiceLocator::DawgManager.Emplace();
    const QuibboActiveBoardWord next = WordOf();
    EXPECT_EQ(next.dateOffset, word.dateOffset + 1);
    EXPECT_EQ(Await(_quibbo.SubmitWord(next.gameBoardEtid, next.word, next)).state, State::CorrectWord);
    EXPECT_EQ(_quibbo.GetNumGuessesMade(next), 1);
}

TEST_F(Quibbo, TheLastSecondsOfADayStillBelongToItsWordYearsAfterTheBoardsStart) {
    const QuibboActiveBoardWord word = WordOf();
    // The offset counts days since the board began. Asking for more than a year makes sure that a
    // calculation whose error grows with that distance would show in the last seconds.
    ASSERT_GT(word.dateOffset, 365);
    PassTime(Seconds((word.period->endTime - Now()).TotalSeconds() - 4));
    for (int second = 4; second > 0; --second) {
        SCOPED_TRACE(second);
        EXPECT_TRUE(_quibbo.IsCurrent(word));
        EXPECT_EQ(WordOf().dateOffset, word.dateOffset);
        PassTime(1s);
    }
    // The loop has used up the last four seconds, so the clock stands exactly at the end of the
    // period. That moment already belongs to the next word: the start is included in a period and
    // its end is not.
    EXPECT_FALSE(_quibbo.IsCurrent(word));
    EXPECT_EQ(_quibbo.GetDateOffset(word.gameBoardEtid), word.dateOffset + 1);
}

TEST_F(Quibbo, KeepingAStreakAddsTheWinsSinceUnlessItHasExpired) {
    EXPECT_EQ(Refusal(QuibboKeepStreakCommand::Create({.Accepted = true, .CoinCost = 0})), "null streak state");
    // The columns are the expiry day, the current streak, whether the offer is accepted and the
    // streak expected; the previous streak is 7 and today is the 11th. Unexpired, both are added:
    // 1 + 7 = 8. Expired, the larger one stands: 7 over 3, but 9 over 7. Declining leaves 0, even
    // with a current streak of 2.
    for (const auto& [expiryDay, current, accepted, expected] : std::vector<std::tuple<int, int, bool, int>>{
             {12, 1, true, 8}, {11, 3, true, 7}, {11, 9, true, 9}, {12, 2, false, 0}}) {
        GivePlayer(fmt::format(R"({{"quibboStreakState": {{"currentStreak": {}, "prevStreak": 7,
            "streakExpiresAfter": {{"year": 2026, "month": 3, "day": {}}}}}}})",
                               current, expiryDay));
        // The price is checked before anything is changed, so the command that follows still finds
        // the offer intact.
        EXPECT_EQ(Refusal(QuibboKeepStreakCommand::Create({.Accepted = true, .CoinCost = 100'000})),
                  "not enough coins to keep streak");
        Run(QuibboKeepStreakCommand::Create({.Accepted = accepted, .CoinCost = 0}));
        EXPECT_EQ(Record().quibbo_streak_state().current_streak(), expected);
        EXPECT_FALSE(_quibbo.HasStreakToKeep());
    }
    EXPECT_EQ(Refusal(QuibboKeepStreakCommand::Create({.Accepted = true, .CoinCost = 0})),
              "no previous streak to keep");
}

TEST_F(Quibbo, ExtraGuessesGetDearerUpToTheLastPrice) {
    SetVariant("quibbo_variant", 1);
    GivePlayer(R"({"wallet": {"92653": 170}})");
    const QuibboActiveBoardWord word = WordOf();
    // The balances left stand for prices of 25, 35, 55 and 55 out of 170 coins: the price climbs
    // to its last step and then stays there. With nothing left the next purchase is refused, while
    // a free one goes through regardless.
    for (const int left : {145, 110, 55, 0}) {
        Run(QuibboPurchaseExtraGuessCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset}));
        EXPECT_EQ(Player().GetCoins(Now()), left);
    }
    EXPECT_EQ(
        Refusal(QuibboPurchaseExtraGuessCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset})),
        "Not enough coins");
    Run(QuibboPurchaseExtraGuessCommand::Create(
        {.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset, .IsFree = true}));
    // Both kinds of extra guess count here, the four paid ones and the free one.
    EXPECT_EQ(_quibbo.GetNumGuessesLeft(word), 11);
}

// The price is the given player's, as a simulation that runs the purchase on its own copy of the player sees it.
TEST_F(Quibbo, AnExtraGuessIsPricedByThePlayerThatBuysIt) {
    const QuibboActiveBoardWord word = WordOf();
    // The namespace is needed because Player on its own names the function that returns the test's
    // player.
    glimmer::Player buyer(Record());
    buyer.Init(ServiceLocator::GlobalEntityTemplateManager.Shared(), Now());
    buyer.InitializeExperiments({});
    // Only the buyer is put into the variant. If the price were read from the test's own player,
    // both calls would give the same number and the difference of 5 would vanish.
    buyer.Experiments()->SetVariants({{"quibbo_variant", "1"}});
    const int base = QuibboPurchaseExtraGuessCommand::GetExtraWordCost(Player(), word.gameBoardEtid, 0, Now());

    EXPECT_EQ(QuibboPurchaseExtraGuessCommand::GetExtraWordCost(buyer, word.gameBoardEtid, 0, Now()), base + 5);
}

TEST_F(Quibbo, LeaderboardPointsFollowTheGuessesAndContentWithoutThemGivesNone) {
    // More guesses than the list has steps earn as much as its last one, as 7 and 9 both show. No
    // guesses earn nothing, so 0 must not be used to look up a step before the first.
    const std::pair<int, int> table[] = {{1, 100}, {3, 60}, {7, 10}, {9, 10}, {0, 0}};
    for (const auto& [guesses, points] : table) {
        EXPECT_EQ(_quibbo.GetLeaderboardScoreForGuesses(guesses), points) << guesses;
    }
    // With an empty list there is no last step to fall back on, and the score must be 0 and not a
    // read outside the list.
    UseContent({R"({"entityTemplateId": "e_feature_quibbo",
                    "components": {"quibboFeature": {"quibboLeaderboardScorePerGuess": []}}})"});
    EXPECT_EQ(_quibbo.GetLeaderboardScoreForGuesses(2), 0);
}

// A shared daily result is dated as the device's language writes dates in its main country, whatever region the
// device's own figures follow; a language that no culture names keeps the device's.
TEST_F(Quibbo, ASharedDailyResultIsDatedAsTheDevicesLanguageWritesDatesInItsMainCountry) {
    AddAsset("QuibboFiles/en-US/easy.txt", "apple\n");
    const QuibboActiveBoardWord word = WordOf();
    Run(QuibboBoardEnterCommand::Create({.GameBoardEtid = word.gameBoardEtid, .Key = word.dateOffset}));
    Run(QuibboSubmitWordCommand::Create(
        {.GameBoardEtid = word.gameBoardEtid, .Word = "apple", .Key = word.dateOffset}));
    // One row sets the device's locale, the culture in force and the language of the game's texts
    // apart from one another, so that it shows which of them the date follows.
    struct Case {
        const char* Device;
        const char* DeviceCulture;
        const char* Language;
        const char* Date;
    };
    for (const Case& test : {
             // The 11th of March reads differently by order, 3/11 or 11/3, and by leading noughts.
             // The words around each date are matched too, since "3/11/2026" alone would also be
             // found inside "03/11/2026".
             Case{"en_GB", "en-GB", "en-US", "of 3/11/2026 in"},
             Case{"fr_CA", "fr-CA", "fr", "du 11/03/2026 en"},
             Case{"de_AT", "en-US", "de", "vom 11.03.2026 mit"},
             Case{"es_MX", "es-MX", "es", "del 11/3/2026 en"},
             Case{"pt_BR", "pt-BR", "en-US", "of 11/03/2026 in"},
         }) {
        FakeDevice::Install(test.Device);
        Culture::SetCurrent(Culture(test.DeviceCulture));
        UseTextsOf(test.Language);
        EXPECT_THAT(_quibbo.GetShareString(word, "c", false), testing::HasSubstr(test.Date)) << test.Device;
    }
}

TEST_F(Quibbo, AMalformedKeyboardLayoutKeepsItsSoundKeys) {
    // Capitals become small letters, and brackets put several letters on one key, the first of
    // them being its main letter. The repeated e is dropped, which leaves e and é.
    EXPECT_EQ(ParseKeyboardLayout("Q[eeé]r", 3), (std::vector<QuibboKeyLetters>{{"q"}, {"e", {"e", "é"}}, {"r"}}));
    // Each fault costs only its own part. The stray bracket and the empty pair are skipped, the
    // second opening bracket discards the x, and a group with just b becomes a plain key. With a,
    // b and c the three keys are used up, so d is left out.
    EXPECT_EQ(ParseKeyboardLayout("]a[][x[b]cd", 3), (std::vector<QuibboKeyLetters>{{"a"}, {"b"}, {"c"}}));
    for (const char* error : {"Unexpected ']'", "Empty []", "Unexpected '['", "only contains 1 item", "ran out of"}) {
        EXPECT_TRUE(TookError(error)) << error;
    }
}

} // namespace
} // namespace glimmer::test
