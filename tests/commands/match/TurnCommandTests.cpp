/*
 * Runs match commands against one player's record and checks what they leave in the turn state,
 * the statistics, the gems and the ad counters. Acceptance deals the first rack, and EndTurn books
 * a score and deals the next. Racks and swaps draw from _letters at the place kept in
 * letter_index, so an expected rack can be worked out by hand from that sequence. A match is
 * accepted before its turns are played, and accepting the same match again needs the player's turn
 * states cleared first. Swap adds helpers for sending letters back, while SeededRacks plays longer
 * matches with jokers and compares what is dealt.
 */
#include "commands/match/PowerUpCommands.h"
#include "commands/match/SwapCommand.h"
#include "common/Random.h"
#include "common/Timestamps.h"
#include "game/TurnProgressChestManager.h"
#include "monetization/ads/AdTuningComponent.h"
#include "support/game/DuelCommandTest.h"
#include "support/game/Grants.h"

namespace glimmer::test {
namespace {

using TurnCommands = DuelCommandTest;

TEST_F(TurnCommands, RacksFollowTheSequenceLetterByLetterAndWrapAround) {
    // Ten letters, of which the first and last take two bytes each in UTF-8. Counting bytes
    // instead of letters would split them and shift the racks.
    _letters = "äbcdefghiñ";
    SetVariant("show_next_letter", 1);
    Run(Acceptance());
    EXPECT_EQ(Turn().bag_letters_ordered(), "äbcdefg");
    EXPECT_EQ(Turn().next_swap_letter(), "h");

    EndTurn();
    // The second rack starts at place 7 with h, i and ñ, then wraps to the front for the other
    // four letters.
    EXPECT_EQ(Turn().bag_letters_ordered(), "hiñäbcd");
    // The stored place keeps growing past the length of the sequence. 7 + 7 gives 14, and 14
    // modulo 10 is 4, which is the letter e expected next.
    EXPECT_EQ(Turn().letter_index(), 14);
    EXPECT_EQ(Turn().next_swap_letter(), "e");
}

TEST_F(TurnCommands, ADamagedNegativePlaceInTheSequenceWrapsIntoIt) {
    _letters = "äbcdefghiñ";
    Run(Acceptance());
    // In C++ -3 % 10 is -3, so a plain remainder would point before the first letter. Wrapped into
    // the sequence, -3 means place 7, the h.
    Turn().set_letter_index(-3);
    EndTurn();
    EXPECT_EQ(Turn().bag_letters_ordered(), "hiñäbcd");
    // The stored place advances from the damaged value itself: -3 + 7 is 4.
    EXPECT_EQ(Turn().letter_index(), 4);
}

TEST_F(TurnCommands, AMatchIsAcceptedAndCountedOnce) {
    using MatchPlayerTurnAcceptCommand::Create;
    // Coins is a known template but no board, so the command is refused before the missing letters
    // matter in the next check.
    EXPECT_EQ(Refusal(Create(
                  {.MatchId = MatchId, .BoardEtid = KnownETs::Coins, .MatchLetters = "abc", .IsClassicMatch = true})),
              "null board config");
    EXPECT_EQ(Refusal(Create({.MatchId = MatchId, .BoardEtid = KnownETs::ZorbickBoardDefault, .IsClassicMatch = true})),
              "null match letters");
    Run(Acceptance());
    // The repeat is refused and must not count, which is why the counter below is at 1 after two
    // attempts.
    EXPECT_EQ(Refusal(Acceptance()), "already accepted match id");
    EXPECT_EQ(Record().games_since_hard_bot_match(), 1);

    Run(Create({.MatchId = "hard event",
                .BoardEtid = KnownETs::ZorbickBoardDefault,
                .MatchLetters = "abc",
                .IsHardBotMatch = true}));
    // Accepting a hard bot match sets the counter back to zero instead of raising it to 2.
    EXPECT_EQ(Record().games_since_hard_bot_match(), 0);
    // The second acceptance leaves IsClassicMatch unset, and the games started stay at the one
    // from the first match.
    EXPECT_EQ(Statistics().games_started(), 1);
}

TEST_F(TurnCommands, ADealtJokerUsesUpNoLetter) {
    Unlock("e_feature_joker_tile_config");
    Run(Acceptance());
    int jokers = 0;
    // Whether a rack gets a joker varies from round to round, so sixty rounds are played and each
    // is checked for whichever case came up.
    for (int round = 0; round < 60; ++round) {
        const int before = Turn().letter_index();
        EndTurn();
        // A count of 0 means that the joker is in the rack just dealt, not waiting for a later
        // swap.
        const bool isDealt = Turn().force_joker_on_swap_count() == 0;
        jokers += isDealt;
        ASSERT_EQ(Bag().size(), 7u);
        // Bag gives the rack in sorted order, and '*' sorts before the letters, so a joker is
        // always at the front.
        ASSERT_EQ(Bag().starts_with('*'), isDealt);
        // The joker fills one of the seven places without moving the sequence on, so such a rack
        // takes six letters from it.
        ASSERT_EQ(Turn().letter_index() - before, isDealt ? 6 : 7);
    }
    // Guards against a run without any joker, in which the checks above would have covered just
    // the plain racks.
    EXPECT_GT(jokers, 0);
}

TEST_F(TurnCommands, AFirstMatchsScriptComesBeforeForcedLetters) {
    // Both sources are tuned at once: "zoo" is forced for turns in general, while the script names
    // letters for turn 2 alone. That leaves turns 1 and 3 to the forced letters.
    Tune(R"("forcedTurnLetters": [{"turnLetters": "zoo"}], "zorbickFtueDefinitions": [{"matchesTunings": [
        {"lettersByLocale": {"en-US": {"startingLettersByTurn": {"2": "frog"}}}}]}])");
    Run(Acceptance(0));
    // "zoo" in sorted order. A forced rack keeps its own length and is not filled up to seven.
    EXPECT_EQ(Bag(), "ooz");
    EndTurn();
    EXPECT_EQ(Turn().bag_letters_ordered(), "frog");
    // Neither the forced nor the scripted rack has drawn from the sequence so far.
    EXPECT_EQ(Turn().letter_index(), 0);

    // Buying the extra letter takes "a" from the sequence for the rack in play. The next rack is
    // therefore the forced "zoo" plus the following letter, "b".
    Run(MatchPlayerActivateExtraLetterCommand::Create({.MatchId = MatchId, .Cost = 0, .MatchLetters = _letters}));
    EndTurn();
    EXPECT_EQ(Turn().bag_letters_ordered(), "zoob");
}

TEST_F(TurnCommands, AnExtraLetterLastsForTheMatchOrInOneVariantForTheTurn) {
    Run(Acceptance());
    // One gem short of the price, to pin the limit. With exactly 30 the same command goes through
    // and leaves nothing.
    SetGems(29);
    const auto buy =
        MatchPlayerActivateExtraLetterCommand::Create({.MatchId = MatchId, .Cost = 30, .MatchLetters = _letters});
    EXPECT_EQ(Refusal(buy), "not enough currency");
    SetGems(30);
    Run(buy);
    // The eighth letter joins the rack at once and is the next one in the sequence.
    EXPECT_EQ(Bag(), "abcdefgh");
    EXPECT_EQ(Gems(), 0);
    EndTurn();
    EXPECT_EQ(Bag().size(), 8u);

    // The variant is switched on in the middle of the match, with the extra letter already bought,
    // and the rack is back at seven letters two turns later.
    SetVariant("extra_letter_power_up", 1);
    EndTurn();
    EndTurn();
    EXPECT_EQ(Bag().size(), 7u);
}

TEST_F(TurnCommands, EndingATurnClearsWhatBelongedToIt) {
    Unlock("e_feature_turn_timer");
    Run(Acceptance());
    // Each of these commands sets something that belongs to the turn. The swap also sends back "a"
    // and takes "h", which moves letter_index from 7 to 8.
    Run(MatchPlayerTurnRollCommand::Create(MatchId));
    Run(MatchPlayerTurnLetterSwapCommand::Create({.MatchId = MatchId,
                                                  .CostResourceEtid = KnownETs::Coins,
                                                  .CostResourceAmount = 1,
                                                  .Letters = {{"a", 1}},
                                                  .MatchLetters = _letters,
                                                  .IsRv = true}));
    Run(MatchAddHintWordCommand::Create({.MatchId = MatchId, .Word = "bed"}));
    Run(ClaimedTurnRewardCommand::Create(MatchId));
    Run(TurnTimerSetRemainingTimeCommand::Create({.MatchId = MatchId, .RemainingTime = 12}));
    // Makes sure that there is something to clear, as the comparison below would otherwise pass
    // for fields that were never set.
    EXPECT_TRUE(Turn().is_turn_timer_started() && Turn().claimed_turn_reward() && Turn().hint_powerup_purchased());

    EndTurn();
    // The letters are compared through bagLettersOrdered, so the map that holds the same rack is
    // emptied and left out of the expected state.
    Turn().clear_bag_letters();
    // The whole state is compared, so a leftover in any field that the JSON shows fails the test.
    // The next rack runs from place 8 to 14, hence "ijklmno" and index 15. The roll of round 0 is
    // kept, while the timer goes from 12 back to 90.
    auto expected = ParseProtoJson<game::PlayerTurnState>(R"({"letterIndex": 15, "roundIndex": 1,
        "bagLettersOrdered": "ijklmno", "ftueMatchIndex": -1, "rolledByRound": {"0": true},
        "turnTimerRemaining": 90, "forceJokerOnSwapCount": -1})");
    expected.set_board_etid(KnownETs::ZorbickBoardDefault);
    EXPECT_EQ(ToProtoJson(Turn()), ToProtoJson(expected));
}

TEST_F(TurnCommands, TheTimerKeepsStoredTimeAndRunsOnlyAfterTheRoll) {
    // Stores a remaining time, asks for the timer to start and returns the time held afterwards,
    // which shows whether the start replaced the stored value.
    const auto startWith = [](int seconds) {
        Run(TurnTimerSetRemainingTimeCommand::Create({.MatchId = MatchId, .RemainingTime = seconds}));
        Run(TurnTimerStartCommand::Create(MatchId));
        return Turn().turn_timer_remaining();
    };
    Run(Acceptance());
    // Before the roll, a stored zero is filled up to the full 90 seconds, yet the timer does not
    // run.
    EXPECT_EQ(startWith(0), 90);
    EXPECT_FALSE(Turn().is_turn_timer_started());
    Run(MatchPlayerTurnRollCommand::Create(MatchId));
    // The roll by itself does not start the timer; a start command has to follow it.
    EXPECT_FALSE(Turn().is_turn_timer_started());
    EXPECT_EQ(startWith(12), 12);
    // After the roll and an earlier start, zero stays zero. Filling it up again here would hand a
    // player whose time ran out another 90 seconds.
    EXPECT_EQ(startWith(0), 0);
}

TEST_F(TurnCommands, StatisticsRoundToEvenAndLeaveEventsOut) {
    // The stored averages weigh by their round totals: round 0 has one earlier turn, round 1 has
    // three.
    GivePlayer(R"({"playerStats": {"bestTurn": 15, "bestTurnWord": "old",
                   "averageScoreByRoundIndex": [10, 10], "totalRoundsByIndex": [1, 3]}})");
    Run(Acceptance());
    EndTurn(15, "tie");
    EndTurn(13, "low");
    EndTurn(99, "event", true);
    // Scoring 15 merely equals the best turn and does not replace its word, and the 99 belongs to
    // an event. The 16 that follows is the first to beat it.
    EXPECT_EQ(Statistics().best_turn_word(), "old");
    EndTurn(16, "new");

    const auto& averages = Statistics().average_score_by_round_index();
    // Round 0 gives (10 + 15) / 2 = 12.5, which rounds to the even 12. Round 1 gives (3 * 10 + 13)
    // / 4 = 10.75, so 11. The third entry is the 16, as the event's 99 took no place.
    EXPECT_EQ(std::vector(averages.begin(), averages.end()), (std::vector{12, 11, 16}));
    EXPECT_EQ(Statistics().best_turn_word(), "new");
    EXPECT_EQ(Statistics().triple_word_played(), 16);
    // All four turns count here, the event's included, unlike in the averages and the best turn.
    EXPECT_EQ(Record().turns_completed(), 4);
}

TEST_F(TurnCommands, TheRecentBestTurnGivesWayAfterAHundredOthers) {
    Run(Acceptance());
    EndTurn(50);
    // After these, the 50 is still held along with a hundred later turns. The next turn pushes it
    // out, and the best of those that remain is that turn's own 2.
    for (int i = 0; i < 100; ++i) {
        EndTurn(1);
    }
    EXPECT_EQ(Record().daily_leaderboard_state().player_history_best_turn(), 50);
    EndTurn(2);
    EXPECT_EQ(Record().daily_leaderboard_state().player_history_best_turn(), 2);
}

TEST_F(TurnCommands, ChestsFillInOrderCarryTheOverflowAndStartOverEachDay) {
    Unlock("e_feature_turns_progress_chest");
    const auto gems = [](int n) { return ToProtoJson(MakeGrant(game::ResourceGrant, KnownETs::Coins, n)); };
    // The first chest needs 100 points and pays 1 gem, the second needs 50 and pays 10, so the gem
    // total tells which of them have been opened. Doubled braces are literal ones to fmt.
    UseContent({fmt::format(R"({{"entityTemplateId": "e_turn_progress_chest_default", "components": {{
        "turnProgressChest": {{"tuning": [{{"goal": 100, "grants": [{}]}}, {{"goal": 50, "grants": [{}]}}]}}}}}})",
                            gems(1), gems(10))});
    SetGems(0);
    Run(Acceptance());
    // Ends one turn and returns the progress, the gems and whether the day's chests are used up,
    // so each line below shows the state after that turn.
    const auto play = [&](int score, bool isEvent = false) {
        EndTurn(score, "word", isEvent);
        return std::tuple(Record().turn_progress_chest_state().current_progress(), Gems(),
                          TurnProgressChestManager::IsStateCapped(Player(), GameTime::NowLocal()));
    };
    EXPECT_EQ(play(90), std::tuple(90, 0, false));
    // Points scored in an event fill no chest.
    EXPECT_EQ(play(90, true), std::tuple(90, 0, false));
    // 90 + 40 reaches the first goal and pays its gem, but the progress still shows all 130. The
    // overflow is carried over by the next turn: 130 - 100 + 5 = 35.
    EXPECT_EQ(play(40), std::tuple(130, 1, false));
    EXPECT_EQ(play(5), std::tuple(35, 1, false));
    // 35 + 15 meets the second goal exactly, which is enough to open it. With no chest left, the
    // progress stays at 50 and further points are dropped.
    EXPECT_EQ(play(15), std::tuple(50, 11, true));
    EXPECT_EQ(play(70), std::tuple(50, 11, true));

    PassTime(std::chrono::hours(24));
    EXPECT_TRUE(TurnProgressChestManager::IsStateProgressExpired(Player(), GameTime::NowLocal()));
    // Yesterday's 50 points are discarded, not carried over, and the first chest is to be filled
    // again. The gems already won stay.
    EXPECT_EQ(play(7), std::tuple(7, 11, false));
}

TEST_F(TurnCommands, ATurnEndsWithoutAChestWhereTheChestContentHasNoChests) {
    Unlock("e_feature_turns_progress_chest");
    // Covers a null component and an empty list of chests. Neither may stop the turn from being
    // booked.
    for (const char* chests : {R"({"turnProgressChest": null})", R"({"turnProgressChest": {"tuning": []}})"}) {
        UseContent(
            {fmt::format(R"({{"entityTemplateId": "e_turn_progress_chest_default", "components": {}}})", chests)});
        // Lets the second pass accept the same match id, which would otherwise be refused as
        // already accepted.
        Record().clear_player_turn_states();
        Run(Acceptance());
        EndTurn(40);
        EXPECT_FALSE(Record().has_turn_progress_chest_state()) << chests;
        EXPECT_EQ(Statistics().best_turn(), 40) << "the rest of the turn is booked";
        EXPECT_FALSE(TurnProgressChestManager::HasChestsToFill()) << "no meter shows, and no reminder is planned";
    }
}

TEST_F(TurnCommands, OnlyTheInterstitialsTurnCounterStartsOverEachDay) {
    UseContent({R"({"entityTemplateId": 92668, "components": {"adTuning":
        {"resetTurnsAtLocalHour": 0, "altSeconds": [{"resetTurns": true}]}}})"});
    auto& pacing = *Record().mutable_forced_presentations();
    // Two placements with the same stale count of 9 from the day before, so that any difference
    // after the turns comes from the id alone.
    for (const int etid : {KnownETs::InterstitialAdEtid, 1}) {
        pacing[etid].set_turns_counter(9);
        *pacing[etid].mutable_turns_last_incremented() = ToTimestamp(Now().AddDays(-1));
    }
    Run(Acceptance());
    EndTurn();
    EndTurn();
    EXPECT_EQ(pacing[KnownETs::InterstitialAdEtid].turns_counter(), 2);
    // The other placement goes on from yesterday, 9 + 2, although the reset hour has passed for it
    // as well.
    EXPECT_EQ(pacing[1].turns_counter(), 11);
    EXPECT_EQ(pacing[1].turns_since_last_forced_interstitial(), 2);
}

TEST_F(TurnCommands, TheTurnAndTheAdDecisionStartTheDaysTurnsOverAtOneHourKeptWithinTheDay) {
    // 12:00 UTC is 23:00 here, and the local day began at 13:00 UTC the day before.
    UseTimeZone("Pacific/Noumea");
    const DateTime localMidnight = Now().AddHours(-23);
    struct Case {
        int Hour;
        double CountedHoursAfterMidnight;
        bool IsStale;
    };
    // The hour is held to 0..23. With -1 left as it is, the day would begin at 23:00 the evening
    // before and the count from 23:30 would still hold. 30 and 99 act as 23. A count made exactly
    // at the reset hour belongs to the new day, as {23, 23, false} shows.
    const Case cases[] = {
        {0, -0.5, true}, {0, 0.5, false},  {6, 5.5, true},  {6, 6.5, false},  {23, 22.5, true},
        {23, 23, false}, {-1, -0.5, true}, {30, 23, false}, {99, 22.5, true},
    };
    // An id apart from the interstitial's, so the ad decision and the turn counter are set up on
    // separate entries.
    constexpr int Prompt = 200'000;
    Run(Acceptance());
    for (const Case& c : cases) {
        UseContent({fmt::format(R"({{"entityTemplateId": 92668, "components": {{"adTuning": {{"isForced": true,
            "secondsBetweenForce": 600, "minTurnsBetweenForce": 3, "resetTurnsAtLocalHour": {},
            "altSeconds": [{{"secondsBetweenForce": 600, "resetTurns": true}}]}}}}}})",
                                c.Hour)});
        const auto counted = ToTimestamp(localMidnight.AddSeconds(c.CountedHoursAfterMidnight * 3600));
        auto& prompt = (*Record().mutable_forced_presentations())[Prompt];
        prompt.set_turns_since_last_forced_interstitial(3);
        *prompt.mutable_turns_last_incremented() = counted;
        *prompt.mutable_last_forced_interstitial() = ToTimestamp(Now().AddSeconds(-1));
        const AdPromptResult ad =
            AdTuningComponent::ShouldShow(Player().ForcedInterstitialTuning(), Player(), Prompt, 100, Now());
        // The refusal's wording shows how the count was read: a stale one leaves the elapsed
        // second as the reason, a current one names its 3 turns.
        EXPECT_THAT(ad.Reason, testing::HasSubstr(c.IsStale ? "too recently" : "3 turns")) << c.Hour;

        auto& interstitial = (*Record().mutable_forced_presentations())[KnownETs::InterstitialAdEtid];
        interstitial.set_turns_counter(9);
        *interstitial.mutable_turns_last_incremented() = counted;
        EndTurn();
        // A stale 9 starts over, and the turn just played makes it 1. A current 9 becomes 10.
        EXPECT_EQ(interstitial.turns_counter(), c.IsStale ? 1 : 10) << c.Hour << " " << c.CountedHoursAfterMidnight;
    }
}

TEST_F(TurnCommands, ADetachedStateStaysButDoesNotCount) {
    game::MatchGameState state;
    state.set_match_id(MatchId);
    EXPECT_EQ(Refusal(MatchPlayerTurnAttachGameStateCommand::Create({.GameState = state})), "null player turn state");
    Run(Acceptance());
    Run(MatchPlayerTurnAttachGameStateCommand::Create({.GameState = state}));
    EXPECT_TRUE(Turn().is_game_state_attached());
    // Changing the locale tells the two states apart: detaching stores the state that was sent
    // with it and clears the flag, and does not just unmark the earlier one.
    state.set_locale("fr");
    Run(MatchPlayerTurnAttachGameStateCommand::Create({.GameState = state, .Detach = true}));
    EXPECT_FALSE(Turn().is_game_state_attached());
    EXPECT_EQ(Turn().attached_game_state().locale(), "fr");
}

// Deals known racks and builds swap commands. Since a rack takes the first seven letters, each
// swap draws from the letters given to Deal, starting at place 7.
class Swap : public DuelCommandTest {
protected:
    /// Starts over with the rack "abcdefg", which these letters follow.
    void Deal(const std::string& following) {
        Record().clear_player_turn_states();
        _letters = "abcdefg" + following;
        Run(Acceptance());
    }

    game::PlayerCommand Command(std::string_view back, int gems = 0, const std::string& forced = {},
                                bool isReplay = false, bool sentBackForGems = false) const {
        std::map<std::string, int> letters;
        for (const char letter : back) {
            // Repeated letters add up, so "aa" asks for two of a. The loop goes by char and suits
            // ASCII letters only.
            ++letters[{letter}];
        }
        return MatchPlayerTurnLetterSwapCommand::Create({.MatchId = MatchId,
                                                         .CostResourceEtid = gems > 0 ? KnownETs::Coins : 0,
                                                         .CostResourceAmount = gems,
                                                         .Letters = letters,
                                                         .MatchLetters = _letters,
                                                         .ForceLetters = forced,
                                                         .IsReplayTurn = isReplay,
                                                         .SentBackForGems = sentBackForGems});
    }

    // Runs the swap and joins the letters it brought in the order of the result, which the tests
    // on the joker's place depend on.
    static std::string NewLetters(const game::PlayerCommand& swap) {
        const CommandResult result = Run(swap);
        const auto& letters = result.match_player_turn_letter_swap_result().new_letters();
        return std::accumulate(letters.begin(), letters.end(), std::string());
    }
};

TEST_F(Swap, PicksLettersUnderTheTunedLimits) {
    // One letter sent back may not return at all, two allow one return, and three allow three. The
    // limit for c applies on top, so c stays away even from a swap of three.
    Tune(R"("zorbickLetterSwapTuning": [{"duplicatesAllowedPerSwapAmount": {"1": 0, "2": 1, "3": 3},
                                        "duplicatesAllowedPerLetter": {"c": 0}}])");
    const struct {
        std::string Why, Following, Back;
        int JokerSwap;
        std::string Forced, Expected;
        // Counts places passed in the sequence, letters that were turned down included. In the
        // first case "a", "a" and "x" make 3 for a single new letter.
        int LettersUsed;
    } cases[] = {
        {"none may come back", "aax", "a", -1, "", "x", 3},
        {"one may come back", "abx", "ab", -1, "", "ax", 3},
        {"this letter never does", "cabx", "abc", -1, "", "abx", 4},
        {"one joker at most", "**x", "ab", -1, "", "*x", 3},
        {"the joker is due", "xy", "ab", 1, "", "*y", 2},
        {"the joker is due later", "xy", "ab", 2, "", "xy", 2},
        {"forced letters go unchecked", "xyz", "abc", -1, "CC", "ccz", 3},
        {"the search gives up", std::string(60, 'a'), "a", -1, "", "a", 51},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Why);
        Deal(test.Following);
        Turn().set_force_joker_on_swap_count(test.JokerSwap);
        EXPECT_EQ(NewLetters(Command(test.Back, 0, test.Forced)), test.Expected);
        EXPECT_EQ(Turn().letter_index(), 7 + test.LettersUsed);
        EXPECT_EQ(Bag().size(), 7u);
    }
}

TEST_F(Swap, TheLetterShownComesFirstAndTheJokerWaits) {
    SetVariant("show_next_letter", 1);
    Deal("xyaz");
    Turn().set_force_joker_on_swap_count(1);
    // x was already shown to the player as the next letter, so it must come first, and the due
    // joker moves to the second place.
    EXPECT_EQ(NewLetters(Command("ab")), "x*");
    // The "a" that comes next in the sequence was just sent back. The letter shown is the z behind
    // it, and the following swap has to deliver just that.
    EXPECT_EQ(Turn().next_swap_letter(), "z");
    EXPECT_EQ(NewLetters(Command("c")), "z");
}

TEST_F(Swap, InOneVariantALetterPaidToGoStaysAwayFromGemSwaps) {
    SetVariant("gem_swap_repeat", 1);
    Deal("xaya");
    Run(Command("a", 5));
    // The "a" paid to leave is passed over for y. The free swap after it takes the next "a", as
    // the ban holds for swaps paid with gems.
    EXPECT_EQ(NewLetters(Command("b", 5)), "y");
    EXPECT_EQ(NewLetters(Command("c")), "a");
}

TEST_F(Swap, ANewRackBoughtWithGemsKeepsWhatItSentBackAway) {
    // Allows both letters back, so the tuned limit cannot be what keeps them away below.
    Tune(R"("zorbickLetterSwapTuning": [{"duplicatesAllowedPerSwapAmount": {"2": 2}}])");
    SetVariant("gem_swap_repeat", 1);
    for (const bool boughtWithGems : {false, true}) {
        SCOPED_TRACE(boughtWithGems);
        Deal("abxy");
        // The cost is 0 in both passes. It is the flag, not a price, that marks the letters as
        // sent away for gems.
        EXPECT_EQ(NewLetters(Command("ab", 0, "", /*isReplay=*/true, boughtWithGems)), boughtWithGems ? "xy" : "ab");
    }
}

TEST_F(Swap, ARefusalCostsNothingAndAReplayIsNotCounted) {
    Deal("xyz");
    SetGems(5);
    EXPECT_EQ(Refusal(Command("a", 6)), "not enough currency");
    EXPECT_EQ(Refusal(Command("az", 5)), "swap letter missing from player state");
    // The rack does hold an "a", but just one; the check goes by count, not by presence.
    EXPECT_EQ(Refusal(Command("aa", 5)), "swap letter missing from player state");
    EXPECT_EQ(Bag(), "abcdefg");

    Run(MatchAddHintWordCommand::Create({.MatchId = MatchId, .Word = "bed"}));
    // Costs exactly the 5 gems set at the start, so it also proves that the refusals above took
    // nothing.
    Run(Command("a", 5));
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(Turn().hint_words().empty());

    Turn().set_turn_timer_remaining(3);
    Run(Command("b", 0, "", true));
    // The replay does change the rack, a and b having made way for x and y, and refills the timer
    // from 3 to 90. Both swap counts stay at the 1 of the paid swap.
    EXPECT_EQ(Bag(), "cdefgxy");
    EXPECT_EQ(Turn().used_swaps(), 1);
    EXPECT_EQ(Statistics().total_swaps(), 1);
    EXPECT_EQ(Turn().turn_timer_remaining(), 90);
}

/// What a player is dealt over a match with jokers: the first rack, and then in each round the rack after each of two
/// swaps and the next rack. The rest of the game draws from the shared generator in between, as screens do.
class SeededRacks : public DuelCommandTest {
protected:
    SeededRacks() { Unlock("e_feature_joker_tile_config"); }

    std::vector<std::string> Play(int rounds) const {
        std::vector<std::string> racks;
        const auto note = [&] {
            // The joker count is noted along with the rack, so two runs that deal the same letters
            // but plan the joker differently still compare unequal.
            racks.push_back(fmt::format("{} {}", Turn().force_joker_on_swap_count(), Bag()));
            // Moves the shared generator on between deals. If dealing drew from it, runs with
            // different seeds would drift apart.
            Random::Shared().Next();
        };
        for (int round = 0; round < rounds; ++round) {
            for (int swap = 0; swap < 2; ++swap) {
                // The first key in sorted order makes the choice depend on the rack alone. A joker
                // in the rack sorts first and is the one sent back.
                const std::string first = SortedKeys(Turn().bag_letters()).front();
                Run(MatchPlayerTurnLetterSwapCommand::Create(
                    {.MatchId = MatchId, .Letters = {{first, 1}}, .MatchLetters = _letters}));
                note();
            }
            EndTurn();
            note();
        }
        return racks;
    }

    std::vector<std::string> PlayFromTheStart(int shared, int rounds) const {
        Random::Shared() = Random(shared);
        Run(Acceptance());
        std::vector<std::string> racks{fmt::format("{} {}", Turn().force_joker_on_swap_count(), Bag())};
        std::ranges::move(Play(rounds), std::back_inserter(racks));
        return racks;
    }
};

TEST_F(SeededRacks, TwoCopiesOfOnePlayerAreDealtAlikeWhateverElseTheGameDraws) {
    // A full copy, put back before the second run so that both start from the same record and
    // differ in the shared seed only.
    const game::Player saved = Record();
    const std::vector<std::string> racks = PlayFromTheStart(1, 20);
    Record() = saved;
    EXPECT_EQ(PlayFromTheStart(2, 20), racks);

    std::set<int> jokerSwaps;
    for (const std::string& rack : racks) {
        // stoi reads the leading joker count and stops at the space before the rack.
        jokerSwaps.insert(std::stoi(rack));
    }
    // 0 puts the joker in the rack itself, 1 and 2 in the first or second swap. Twenty rounds have
    // to show all three.
    EXPECT_EQ(jokerSwaps, (std::set{0, 1, 2})) << "every swap may bring the joker";
}

TEST_F(SeededRacks, AReloadedPlayerIsDealtOnWhereItsStreamStopped) {
    PlayFromTheStart(1, 3);
    const game::Player saved = Record();
    const std::vector<std::string> racks = Play(10);

    // The record goes back to the point after three rounds and the player is reloaded from it, so
    // the place in the stream has to come from the saved data.
    Record() = saved;
    ReloadPlayer();
    Random::Shared() = Random(2);
    EXPECT_EQ(Play(10), racks);
}

} // namespace
} // namespace glimmer::test
