/*
 * Checks how a bot decides its turn: the points it aims at, the slot and word length it draws for
 * them, the delay before it answers, and the whole turn built from these. The fixture sets up a
 * match state and a difficulty tuning, which the tests alter step by step, so the order of
 * statements within a test matters. The decisions are random, so they are drawn many times and
 * compared as sets or ranges. The later tests generate whole turns, which take effect on the state
 * only when the test submits them.
 */
#include "game/bots/BotTurnGenerator.h"

#include "base/ServiceLocator.h"
#include "common/OwnRandom.h"
#include "common/ProtoJson.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "game/DAWGManager.h"
#include "game/bots/BotQuipManager.h"
#include "game/bots/BotWordManager.h"
#include "game/rules/TurnRules.h"
#include "services/matches/Match.h"
#include "services/matches/MatchParticipant.h"
#include "support/game/DuelCommandTest.h"
#include "support/game/ScreenDraws.h"
#include "support/game/Texts.h"

namespace glimmer::test {
namespace {

using namespace BotTurnGenerator;

// A match between the player, at index 0, and a bot, at index 1. The tests rely on that order when
// they set scores through mutable_players.
class BotTurns : public DuelCommandTest {
protected:
    static constexpr std::int64_t BotId = 101;

    BotTurns() {
        MakeRandomPredictable(1);
        Unlock("e_feature_zorbick_bonus");
        _match.UniqueId = MatchId;
        _match.Players = {Player().Id(), BotId};
        _state.set_board_etid(KnownETs::ZorbickBoardDefault);
        for (const std::int64_t id : _match.Players) {
            _state.add_players()->set_player_id(id);
        }
        // Slot i takes i + 3 letters: slot 0 takes 3 and slot 4 takes 7. The expected lengths
        // below follow from this.
        for (int length = 3; length <= 7; ++length) {
            _state.mutable_board_state()->add_word_slots()->mutable_letter_slots()->Resize(length, SlotModifier::None);
        }
    }

    /// Every outcome of a draw.
    static std::set<int> Outcomes(const std::function<int()>& draw) {
        // 400 draws make it very likely that each possible outcome turns up, and the fixed seed
        // makes a run repeatable. Code that draws more or fewer numbers shifts the sequence.
        std::set<int> outcomes;
        for (int i = 0; i < 400; ++i) {
            outcomes.insert(draw());
        }
        return outcomes;
    }

    // The lowest and highest outcome, both included. Gaps between them go unnoticed.
    static std::pair<int, int> Range(const std::function<int()>& draw) {
        const std::set<int> outcomes = Outcomes(draw);
        return {*outcomes.begin(), *outcomes.rbegin()};
    }

    Target Aim(int roundIndex = 0) const { return GetDesiredWordPoints(_match, _state, _tuning, roundIndex); }

    // The 99 points afford all the slots, the dearest of which asks for 11, so the target does not
    // narrow the lengths.
    std::set<int> Lengths(const std::set<int>& played, bool botWin) const {
        return Outcomes([&] { return GetWordSlotIndex(_state, _tuning, played, {99, botWin}, 1).DesiredWordLength; });
    }

    // The tuning's numbers are the source of the expectations below. A weight's key is one above
    // the index of its slot, while the minimum points are keyed by the index itself.
    Match _match;
    game::MatchGameState _state;
    game::BotDifficultyTuning _tuning = ParseProtoJson<game::BotDifficultyTuning>(R"({
        "desiredWinRateVsBots": 50, "roundLossDifferential": 15, "roundWinDifferential": 30,
        "minTurnPoints": {"min": 7, "max": 8}, "sanityMinPointsPerWordSlot": {"0": 3, "1": 5, "2": 7, "3": 9, "4": 11},
        "wordSlotWeightsPerTurn": [{"wordSlotWeights": {"2": 1, "4": 1, "5": 1}}, {}, {},
                                   {"wordSlotWeights": {"5": 1}}, {}],
        "duelJourneyTuning": {"minScoreMultiplier": 0.5, "maxScoreMultiplier": 1, "minMatchScore": 24,
                              "maxMatchScore": 60, "roundScoreWeight": [0.5]}})");
};

TEST_F(BotTurns, TheTargetFollowsThePlayersScoreAndWinRate) {
    const auto targets = [&] { return Range([&] { return Aim().DesiredPoints; }); };
    // The floor is itself drawn as 7 or 8, and the spread of 5 either way gives 7 - 5 = 2 to 8 + 5
    // = 13.
    EXPECT_EQ(targets(), std::pair(2, 13)) << "20 - 15 is raised to the floor";

    GivePlayer(R"({"playerStats": {"botGamesPlayed": 2, "botGamesWon": 1, "averageScoreByRoundIndex": [40]}})");
    // One win in two is 50%, not above the desired 50, so the bot aims below the average: 40 - 15
    // = 25, give or take 5.
    EXPECT_EQ(targets(), std::pair(20, 30));
    GivePlayer(R"({"playerStats": {"botGamesWon": 2}})");
    // Two wins in two are above the desired rate, so the bot aims higher: 40 + 30 = 70, give or
    // take 5. The games played and the average carry over from the record given before.
    EXPECT_EQ(targets(), std::pair(65, 75));

    RecordPlayerTurn(_state, {0, 12, "cat"});
    _state.mutable_players(1)->set_score(2);
    // The 12 points just played replace the average of 40, and the bot's own 2 are taken off: 12 +
    // 30 - 2 = 40, give or take 5.
    EXPECT_EQ(targets(), std::pair(35, 45)) << "the round's score is known";

    SetVariant("bot_win_early", 1);
    EXPECT_FALSE(Aim(2).BotWin);
    EXPECT_TRUE(Aim(3).BotWin);
}

TEST_F(BotTurns, AJourneysTargetStaysInsideItsRoundsShare) {
    _match.LocalMatch.emplace().set_local_match_type(game::LocalMatchType::DuelJourney);
    const auto targets = [&] { return Range([&] { return Aim().DesiredPoints; }); };
    // The round's weight of 0.5 turns the match scores 24 and 60 into bounds of 12 and 30. The
    // lower one shows here.
    EXPECT_EQ(targets(), std::pair(12, 19));
    _state.mutable_players(0)->set_score(100);
    // Even half of 100 is above the upper bound, so each draw is cut to 30.
    EXPECT_EQ(targets(), std::pair(30, 30));
    // The multipliers now run from 0.5 down to 0.1, and the target must still come out at the
    // bound.
    _tuning.mutable_duel_journey_tuning()->set_max_score_multiplier(0.1f);
    EXPECT_EQ(targets(), std::pair(30, 30)) << "reversed bounds";
}

TEST_F(BotTurns, ExperimentsMoveTheWinRate) {
    const struct {
        // The last two rows differ only in the days since the install: 90 on the day itself and 75
        // a day later. Where no experiment applies, as in the first row, the 62 passed in comes
        // back.
        int PayerVariant, ClassicVariant, Cents, Days, Expected;
    } cases[] = {{0, 0, 99, 9, 62}, {1, 2, 99, 0, 50}, {1, 0, 0, 0, 62}, {2, 2, 99, 7, 80},
                 {2, 0, 99, 8, 50}, {0, 1, 0, 0, 90},  {0, 1, 0, 1, 75}};
    for (const auto& test : cases) {
        SetVariant("win_rate_02", test.PayerVariant);
        SetVariant("classic_matches_win_rates", test.ClassicVariant);
        Record().set_lifetime_spend_cents(test.Cents);
        *Record().mutable_install_date() = ToTimestamp(Now().AddDays(-test.Days));
        // The pointer difference prints the index of the failing row.
        EXPECT_EQ(GetDesiredWinRateAgainstBots(62), test.Expected) << &test - cases;
    }
}

TEST_F(BotTurns, SlotsAreDrawnByWeightAmongThoseThatTheTargetAffords) {
    const auto slots = [&](const std::set<int>& played, int points, float multiplier = 1) {
        return Outcomes([&] { return GetWordSlotIndex(_state, _tuning, played, {points}, multiplier).WordSlotIndex; });
    };
    // Weights for 2, 4 and 5 come back as slots 1, 3 and 4. Slot 4 needs 11 points, which the
    // target just meets.
    EXPECT_EQ(slots({}, 11), (std::set{1, 3, 4}));
    // Halves round to the even number, so slot 3 needs 4 points and is affordable, while slot 4
    // needs 6 and is not.
    EXPECT_EQ(slots({}, 4, 0.5f), (std::set{1, 3})) << "4.5 rounds to 4, and 5.5 to 6";
    // From here on the answer is the lowest slot still open: 1, then 3, then 0.
    EXPECT_EQ(slots({0}, 99), std::set{1}) << "no weights";
    EXPECT_EQ(slots({0, 1, 2}, 0), std::set{3}) << "all too rich";
    EXPECT_EQ(slots({1, 2, 3}, 99), std::set{0});
}

TEST_F(BotTurns, TheBonusIsTakenOnlyByABotThatTriesToWin) {
    // These are the full lengths of the weighted slots 1, 3 and 4.
    EXPECT_EQ(Lengths({}, false), (std::set{4, 6, 7}));
    RecordSkippedTurn(_state);
    EXPECT_EQ(Lengths({}, false), (std::set{3, 4, 5, 6, 7}));

    // Fills slots 0 to 3 to the last letter, so that the bonus hangs on the 7 letters of slot 4
    // alone.
    for (int slot = 0; slot < 4; ++slot) {
        SubmitBotTurn(_state, {slot, 1, std::string(slot + 3, 'a')});
    }
    const std::set played{0, 1, 2, 3};
    _tuning.set_zorbick_chance_pct(100);
    EXPECT_EQ(Lengths(played, true), std::set{7});
    // A bot that does not try to win stays one or two letters short of the full slot.
    EXPECT_EQ(Lengths(played, false), (std::set{5, 6}));
    _tuning.set_zorbick_only_if_player_can(true);
    EXPECT_EQ(Lengths(played, true), (std::set{5, 6}));

    // Turn 0 is the skipped one, so turn 1 is the bot's word in slot 0. Two letters leave that
    // slot of three unfilled.
    _state.mutable_turns(1)->set_word("aa");
    EXPECT_EQ(Lengths(played, false), std::set{7}) << "there is no bonus left to avoid";
    _state.set_is_ftue_match(true);
    EXPECT_EQ(Lengths(played, false), std::set{5});
}

TEST_F(BotTurns, EachBotKeepsItsPaceUntilThatExpires) {
    Tune(R"("zorbickBotDelayTuning": [{"delaySequenceSeconds": [100, 200], "initialMatchDelaySeconds": 10,
                                      "numInitialMatches": 1, "botSettingTtlSeconds": 60}])");
    const auto delays = [&](std::int64_t bot) { return Range([&] { return GetBotDelay(_state, bot); }); };
    // The delay is a base plus 0 to 4 seconds. With no match resolved yet, the base is the initial
    // 10.
    EXPECT_EQ(delays(1), std::pair(10, 14));
    Record().add_resolved_matches("first");
    // One resolved match uses up the initial ones. Bot 1 then gets the first delay of the sequence
    // and bot 2, asked next, the second.
    EXPECT_EQ(delays(1), std::pair(100, 104));
    EXPECT_EQ(delays(2), std::pair(200, 204));
    // One second past the lifetime of 60, bot 2 draws a new pace, and the sequence has wrapped
    // round to 100.
    PassTime(std::chrono::seconds(61));
    EXPECT_EQ(delays(2), std::pair(100, 104));

    _state.set_high_score_event_id(1);
    EXPECT_EQ(delays(2), std::pair(1, 1));
}

TEST_F(BotTurns, ContentWithoutDelaysHasTheBotsAnswerAtOnce) {
    const auto delays = [&](std::int64_t bot) { return Range([&] { return GetBotDelay(_state, bot); }); };
    Tune(R"("zorbickBotDelayTuning": [{"initialMatchDelaySeconds": -1}])");
    // A negative delay counts as 0, and the extra 0 to 4 seconds remain.
    EXPECT_EQ(delays(1), std::pair(0, 4));
    Tune(R"("zorbickBotDelayTuning": [])");
    EXPECT_EQ(delays(1), std::pair(0, 4));
}

TEST_F(BotTurns, ABotFillsEachSlotOnceWithARealWordAndAnswersWithinSeconds) {
    ServiceLocator::BotWordManager.Emplace();
    DAWGManager dictionary;
    std::set<int> slots;
    for (int round = 1; round <= 5; ++round) {
        const BotTurn turn = Await(GenerateTurn(_match, _state));
        EXPECT_TRUE(dictionary.IsWordValid("en-US", turn.Word)) << turn.Word;
        // The word may be shorter than its slot, but never longer.
        EXPECT_LE(Utf16Length(turn.Word), WordSlotLength(_state, turn.WordSlotIndex));
        EXPECT_LE(turn.BotTurnDelay, 6);
        EXPECT_TRUE(turn.DebugText.starts_with(fmt::format("Turn {} TryWin False", round))) << turn.DebugText;
        EXPECT_EQ(At(Record().bot_last_words(), round - 1), turn.Word);
        slots.insert(turn.WordSlotIndex);
        // Without this the next round would find the same slots open, and the count of five at the
        // end would not hold.
        SubmitBotTurn(_state, {turn.WordSlotIndex, turn.TurnScore, turn.Word});
    }
    EXPECT_EQ(slots.size(), 5u);
}

// A round that the board leaves out scores its letters 0, and the bot still plays it.
TEST_F(BotTurns, ABotPlaysARoundThatTheBoardDoesNotScore) {
    ServiceLocator::BotWordManager.Emplace();
    UseContent(
        {R"({"entityTemplateId": "e_test_board", "components": {"zorbickBoard": {"turnLetterMultiplier": {"2": 2}}}})"});
    _state.set_board_etid(Etid("e_test_board"));
    const BotTurn turn = Await(GenerateTurn(_match, _state));

    EXPECT_FALSE(turn.Word.empty());
    EXPECT_EQ(turn.TurnScore, 0);
    // Rounds count from 1 here, so the board's entry for 2 does not cover the first turn.
    EXPECT_TRUE(TookError("no multiplier for round 1"));
}

// In a first match the bot aims at half of what it would, never plays to win and answers at once. The bot's difficulty
// is the content's.
TEST_F(BotTurns, AFirstMatchsBotAimsAtHalfNeverPlaysToWinAndAnswersAtOnce) {
    ServiceLocator::BotWordManager.Emplace();
    GivePlayer(R"({"playerStats": {"botGamesPlayed": 2, "botGamesWon": 2, "averageScoreByRoundIndex": [40]}})");
    const auto play = [&] {
        std::set<int> targets;
        std::set<std::string> tries;
        std::set<int> delays;
        // No turn is submitted, so all 40 are the same first round, and only the draws differ.
        for (int i = 0; i < 40; ++i) {
            const BotTurn turn = Await(GenerateTurn(_match, _state));
            int round = 0;
            int target = 0;
            int actual = 0;
            // Room for the seven characters that %7s may store and the closing zero.
            char tryWin[8] = {};
            EXPECT_EQ(std::sscanf(turn.DebugText.c_str(), "Turn %d TryWin %7s TargetScore %d ActualScore %d", &round,
                                  tryWin, &target, &actual),
                      4)
                << turn.DebugText;
            targets.insert(target);
            tries.insert(tryWin);
            delays.insert(turn.BotTurnDelay);
        }
        return std::tuple(std::pair(*targets.begin(), *targets.rbegin()), tries, delays);
    };
    const auto [targets, tries, delays] = play();
    EXPECT_EQ(targets.second - targets.first, 10) << "the content's target, give or take 5";
    EXPECT_EQ(tries, std::set<std::string>{"True"});

    _state.set_is_ftue_match(true);
    const auto [firstTargets, firstTries, firstDelays] = play();
    // Whole-number halves of both ends, so the 40 draws have to reach the lowest and the highest
    // target again.
    EXPECT_EQ(firstTargets, std::pair(targets.first / 2, targets.second / 2));
    EXPECT_EQ(firstTries, std::set<std::string>{"False"});
    EXPECT_EQ(firstDelays, std::set{1});
}

// The bots draw from a generator of their own: what the screens draw between two bot turns does not steer a bot.
TEST_F(BotTurns, WhatTheScreensDrawDoesNotSteerABot) {
    UseEnglishTexts();
    const struct {
        const char* Draw;
        std::function<std::string()> Make;
    } draws[] = {
        {"the target", [&] { return std::to_string(Aim().DesiredPoints); }},
        {"the slot", [&] { return std::to_string(GetWordSlotIndex(_state, _tuning, {}, {11}, 1).WordSlotIndex); }},
        {"the length",
         [&] { return std::to_string(GetWordSlotIndex(_state, _tuning, {}, {99}, 1).DesiredWordLength); }},
        {"the delay", [&] { return std::to_string(GetBotDelay(_state, BotId)); }},
        {"the greeting", [] { return BotQuipManager::GetInitialBotChat({.OpponentId = BotId}); }},
    };
    const game::Player saved = Record();
    for (const auto& draw : draws) {
        SCOPED_TRACE(draw.Draw);
        // The second function puts the record back, so that what a draw stores there cannot pass
        // for an effect of the screens' draws.
        ExpectUnmovedByScreenDraws(draw.Make, [&] { Record() = saved; });
    }
}

} // namespace
} // namespace glimmer::test
