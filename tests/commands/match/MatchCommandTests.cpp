/*
 * Checks the commands around a match: its resolution with rewards, streak and statistics, and the
 * purchases, stakes, bot turns and local matches beside it. MatchResolution tunes known rewards
 * and sends ends through Resolve, which numbers the matches itself; the MatchCommands tests run
 * single commands on the same kind of player. The tests read their results from the command's
 * answer and from the player's record. Many are one sequence in which gems, streaks or stored ids
 * carry over from step to step, so moving a step changes the numbers after it.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "commands/match/BotCommands.h"
#include "commands/match/LocalMatchCommands.h"
#include "commands/match/MatchCommands.h"
#include "commands/match/PowerUpCommands.h"
#include "commands/match/StakesCommands.h"
#include "commands/match/StreakCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "game/LocalMatches.h"
#include "game/rules/MatchState.h"
#include "support/game/DuelCommandTest.h"
#include "support/game/Grants.h"

namespace glimmer::test {
namespace {

game::Grant GemGrant(int amount) {
    return MakeGrant(game::ResourceGrant, KnownETs::Coins, amount);
}

class MatchResolution : public DuelCommandTest {
protected:
    // Sets up rewards that tell the endings apart: a win pays two grants, 6 + 4 = 10, a loss 3 and
    // a won duel journey 7. The doubled braces are fmt's escape for single ones in the JSON.
    MatchResolution() {
        const auto gems = [](int amount) { return ToProtoJson(GemGrant(amount)); };
        Tune(fmt::format(
            R"("zorbickMatchRewardTuning": {{"winRewards": [{}, {}], "lossRewards": [{}], "djWinRewards": [{}]}})",
            gems(6), gems(4), gems(3), gems(7)));
        SetGems(0);
    }

    /// The match is a new one unless `fields` name it.
    CommandResult Resolve(std::string_view performance, std::string_view fields = {}) {
        // Both arguments are bare JSON members without their outer braces; the pattern of three
        // braces adds them, so an empty argument parses as an empty message.
        const auto extra = ParseProtoJson<game::ResolvedMatchCommand>(fmt::format("{{{}}}", fields));
        // The counter gives the ids "1", "2" and so on. It also moves on when the fields bring
        // their own id, which matters where a test names ids by number.
        auto envelope = ResolvedMatchCommand::Create(
            {.MatchId = std::to_string(++_matches),
             .PlayerPerformance = ParseProtoJson<game::MatchCompletionPerformance>(fmt::format("{{{}}}", performance)),
             .OpponentId = 101,
             .IsBotMatch = true});
        // Merging comes last so that the given fields win over the defaults, matchId included. A
        // proto3 merge skips fields at their default value, so isBotMatch cannot be turned off
        // this way.
        envelope.mutable_resolved_match()->MergeFrom(extra);
        return Run(envelope);
    }

    int _matches = 0;
};

TEST_F(MatchResolution, EachEndingHasItsRewardAndItsEffectOnTheStreak) {
    const struct {
        std::string_view Performance, Fields;
        // Played is the count after one end, and Streak is what becomes of a streak of 3: a win
        // makes it 4, a loss, a concession or a timeout 0, and a draw keeps it while paying the
        // loss reward. Event, solo lesson and journey ends count neither as played nor for the
        // streak.
        int Gems, Played, Streak;
    } cases[] = {
        {R"("didWin": true)", "", 10, 1, 4},
        {"", "", 3, 1, 0},
        {R"("didDraw": true)", "", 3, 1, 3},
        {R"("didConcede": true)", "", 0, 1, 0},
        {R"("timedOut": true)", "", 0, 1, 0},
        {R"("timedOut": true, "didWin": true)", "", 10, 1, 4},
        {R"("didWin": true)", R"("isSoloFtue": true)", 0, 0, 3},
        {R"("didWin": true)", R"("isHighScoreEvent": true)", 0, 0, 3},
        {R"("didWin": true)", R"("isTotalScoreEvent": true)", 0, 0, 3},
        {"", R"("isTeamHighScoreEvent": true)", 0, 0, 3},
        {R"("didWin": true)", R"("matchId": "duel_journey")", 7, 0, 3},
        {"", R"("matchId": "duel_journey")", 0, 0, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("{} {}", test.Performance, test.Fields));
        SetGems(0);
        // The journey id appears in two cases, and without this the second would be dropped as
        // already resolved.
        Record().clear_resolved_matches();
        Record().clear_player_stats();
        // The statistics have to be cleared first, since clearing afterwards would wipe the streak
        // of 3. It also leaves the previous streak at 0 for the check below.
        Record().mutable_player_stats()->set_current_win_streak(3);

        const CommandResult result = Resolve(test.Performance, test.Fields);
        EXPECT_EQ(Lines(result.resolved_match_result().rewards()),
                  (test.Gems > 0 ? GrantLines{{KnownETs::Coins, test.Gems}} : GrantLines{}));
        EXPECT_EQ(Gems(), test.Gems);
        EXPECT_EQ(Statistics().games_played(), test.Played);
        EXPECT_EQ(Statistics().current_win_streak(), test.Streak);
        // The old streak of 3 is kept as the previous one just where the current streak fell to 0,
        // so that it can be bought back.
        EXPECT_EQ(Statistics().prev_win_streak(), test.Streak == 0 ? 3 : 0);
    }
}

TEST_F(MatchResolution, AMatchIsBookedOnceAndItsTurnIsForgotten) {
    constexpr auto fields = R"("matchId": "match", "isFtue": true, "isLevelMatch": true)";
    Run(Acceptance());
    // The acceptance and this turn leave state under the match, so that the resolution has
    // something to remove; the check for empty maps below depends on it.
    Run(MatchBotTurnSubmitCommand::Create({.Word = "frog", .MatchId = MatchId}));
    Resolve(R"("didWin": true)", fields);
    // The repeat gives no result and reports an error. Gems stay at 10 rather than 20, and the
    // lesson and level counters stay at 1.
    EXPECT_FALSE(Resolve(R"("didWin": true)", fields).has_resolved_match_result());
    EXPECT_TRUE(TookError("Match already resolved match"));

    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(Record().ftue_matches_played(), 1);
    EXPECT_EQ(Record().level_matches_state().current_level_match(), 1);
    EXPECT_TRUE(Record().player_turn_states().empty() && Record().bot_letters_used().empty());

    // With the booked match these fillers make 500 ids. The next end would be number 501, so the
    // oldest one, the booked match, is pushed out.
    for (int i = 0; i < 499; ++i) {
        Record().add_resolved_matches("filler");
    }
    Resolve("");
    EXPECT_EQ(Record().resolved_matches_size(), 500);
    EXPECT_FALSE(Contains(Record().resolved_matches(), MatchId));
}

// What an end paid is kept for its screen until the screen says it has shown it; a lesson's and an event's end show
// their own, and only the latest twenty unshown ends are kept.
TEST_F(MatchResolution, AnEndsRewardsAreKeptUntilItsScreenHasShownThem) {
    // Copies the ids on each call, so a list compared later does not depend on the record it came
    // from.
    const auto unshown = [] {
        std::vector<std::string> ids;
        for (const game::UnshownMatchEnd& end : Record().unshown_match_ends()) {
            ids.push_back(end.match_id());
        }
        return ids;
    };
    Resolve(R"("didWin": true)");
    Resolve(R"("didWin": true)", R"("isFtue": true)");
    Resolve(R"("didWin": true)", R"("isHighScoreEvent": true)");
    // The three ends above have the ids 1, 2 and 3; the lesson and the event end are not stored.
    ASSERT_EQ(unshown(), std::vector<std::string>{"1"});
    EXPECT_EQ(Lines(Record().unshown_match_ends(0).rewards()), (GrantLines{{KnownETs::Coins, 10}}));

    Run(MatchEndShownCommand::Create("1"));
    EXPECT_TRUE(unshown().empty());
    // Reporting an end that is already forgotten is accepted and changes nothing.
    Run(MatchEndShownCommand::Create("1"));
    // The counter stands at 3, so these are matches 4 to 28. Of the 25, the latest twenty stay, 9
    // to 28. Lost matches are kept too, as they pay the loss reward.
    for (int match = 0; match < 25; ++match) {
        Resolve("");
    }
    ASSERT_EQ(unshown().size(), 20u);
    EXPECT_EQ(unshown().front(), "9");
    EXPECT_EQ(unshown().back(), "28");
}

// The average drops its fraction: (10 + 15) / 2 = 12.5 becomes 12. The loss ends a streak of one
// win, which is then both the highest and the previous streak. Resolve marks its matches as bot
// matches, hence the bot counts.
TEST_F(MatchResolution, StatisticsAddUp) {
    Resolve(R"("didWin": true, "totalScore": 10, "didZorbick": true)");
    Resolve(R"("totalScore": 15)");
    const auto expected = ParseProtoJson<game::PlayerStatistics>(R"({"gamesPlayed": 2, "gamesWon": 1, "gamesLost": 1,
        "highestScore": 15, "averageScore": 12, "numZorbicks": 1, "highestWinStreak": 1, "prevWinStreak": 1,
        "opponentWins": {"101": 1}, "opponentLosses": {"101": 1}, "botGamesPlayed": 2, "botGamesWon": 1})");
    // Comparing as JSON checks all fields at once, and a mismatch prints readably.
    EXPECT_EQ(ToProtoJson(Statistics()), ToProtoJson(expected));
}

TEST_F(MatchResolution, TheHistoryKeepsARecentHighScoreAndEightDays) {
    // Taking it through mutable_ creates the state before the first match, so the reference is to
    // the record's own message and not to the shared default one.
    const auto& history = *Record().mutable_daily_leaderboard_state();
    Resolve(R"("totalScore": 300)");
    // Twenty later matches, a day apart, still leave the 300 as the high score. The next one
    // replaces it with its own 4, not with the best of the fives in between.
    for (int i = 0; i < 20; ++i) {
        PassTime(std::chrono::hours(24));
        Resolve(R"("totalScore": 5)");
    }
    EXPECT_EQ(history.player_history_high_score(), 300);
    Resolve(R"("totalScore": 4)");
    EXPECT_EQ(history.player_history_high_score(), 4);

    const auto& totals = history.player_history_total_score_by_day_index();
    EXPECT_EQ(totals.size(), 8u);
    // The last day holds two matches, 5 + 4 = 9. Days are numbered from 06:00 UTC on 25 July 2023,
    // so a day here starts at six and not at midnight.
    EXPECT_EQ(ValueOr(totals, (Now() - DateTime::Utc(2023, 7, 25, 6)).Days()), 9);
}

using MatchCommands = DuelCommandTest;

TEST_F(MatchCommands, AStreakIsBoughtBackAtItsPrice) {
    EXPECT_EQ(Refusal(KeepStreakCommand::Create({.CoinCost = 0, .Streak = 7})), "no streak data");
    GivePlayer(R"({"playerStats": {"prevWinStreak": 7}})");
    // The current streak comes first, the previous one second.
    const auto streaks = [] { return std::pair(Statistics().current_win_streak(), Statistics().prev_win_streak()); };
    SetGems(29);
    EXPECT_EQ(Refusal(KeepLadderWinStreakCommand::Create({.GemCost = 30, .KeepStreak = 7})),
              "Not enough currency, has: 29 needs: 30");

    // The price is exactly what the player has. Buying back 7 sets the current streak to 7 and
    // leaves 6 as the previous one.
    Run(KeepLadderWinStreakCommand::Create({.GemCost = 29, .KeepStreak = 7}));
    EXPECT_EQ(streaks(), std::pair(7, 6));
    // The wallet is at 0 here, and a cost of -1 must not add a gem. This command clears the
    // previous streak, whereas the ladder's one lowered it to 6.
    Run(KeepStreakCommand::Create({.CoinCost = -1, .Streak = 5}));
    // This writes streak_count, a field apart from the win streak in the statistics, which stays
    // at 5.
    Run(SetStreakCommand::Create({.NewStreakValue = 9}));
    EXPECT_EQ(streaks(), std::pair(5, 0));
    EXPECT_EQ(Record().streak_count(), 9);
    EXPECT_EQ(Gems(), 0);

    Run(WinStreakLadderClaimRewardsCommand::Create({GemGrant(4)}));
    EXPECT_EQ(Gems(), 4);
}

TEST_F(MatchCommands, OnlyAGemOfferAndAReplayAreChargedFor) {
    game::HardBotOffer offer;
    offer.set_offer_type(game::HardBotOfferType_Gems);
    offer.set_gem_price(20);
    *offer.add_grants() = GemGrant(5);
    SetGems(19);
    EXPECT_EQ(Refusal(ClaimHardBotOfferCommand::Create(offer)), "cant afford offer gem price");
    SetGems(20);
    // The price of 20 empties the wallet before or after the grant of 5 comes in, which leaves 5.
    Run(ClaimHardBotOfferCommand::Create(offer));
    offer.set_offer_type(game::HardBotOfferType_Rv);
    // As a video offer the same message pays its 5 again and ignores the gem price still set in
    // it, so the player has 10.
    Run(ClaimHardBotOfferCommand::Create(offer));

    // One gem more than the 10 in the wallet is refused, while a cost of exactly 10 goes through.
    EXPECT_EQ(Refusal(MatchPlayerActivateReplayTurnCommand::Create({.Cost = 11})), "not enough currency");
    Run(MatchPlayerActivateReplayTurnCommand::Create({.Cost = 10}));
    EXPECT_EQ(Gems(), 0);
}

TEST_F(MatchCommands, StoredBoostersCostTheirPriceOrAreRefused) {
    using FinishExtraBoosterSelectionCommand::Create;
    game::ExtraBoosterModifierData booster;
    booster.set_slot_modifier(SlotModifier::TripleWord);
    SetGems(59);
    EXPECT_EQ(Refusal(Create({.MatchId = MatchId, .Boosters = {booster}, .GemsCost = 60})),
              "Not enough currency, has: 59 needs: 60");
    // No boosters are chosen, so the 60 is not charged and 59 gems are enough for the command to
    // go through.
    Run(Create({.MatchId = MatchId, .GemsCost = 60}));
    EXPECT_EQ(Gems(), 59);

    SetGems(60);
    Run(Create({.MatchId = MatchId, .Boosters = {booster}, .GemsCost = 60}));
    EXPECT_EQ(Gems(), 0);
}

TEST_F(MatchCommands, EachStepOfAStakesMatchHappensOnce) {
    const int table = Etid("e_stakes_table_pond");
    SetGems(50);
    // The deposit comes before the initialization on purpose. It reports an error but still
    // creates the state and takes the 50, which is why the initialization then finds a state and
    // the second deposit finds the stake already paid.
    Run(DepositTableStakesCommand::Create({.MatchId = MatchId, .EntityTemplateId = table}));
    EXPECT_TRUE(TookError("before the match was correctly initialized"));
    Run(InitializeHighStakesMatchCommand::Create({.MatchId = MatchId, .EntityTemplateId = table, .StakesAmount = 50}));
    EXPECT_TRUE(TookError("Already found state"));
    Run(DepositTableStakesCommand::Create({.MatchId = MatchId, .EntityTemplateId = table}));
    EXPECT_TRUE(TookError("already deposited"));
    EXPECT_EQ(Gems(), 0);

    const auto conclusion = ConcludeStakesMatchCommand::Create({.MatchId = MatchId,
                                                                .EntityTemplateId = table,
                                                                .Disposition = "won",
                                                                .DidWin = true,
                                                                .GemRewardAmount = 90,
                                                                .DidBothPlayersDeposit = true});
    Run(conclusion);
    // The same conclusion again reports an error and pays nothing, so the gems are 90 and not 180.
    Run(conclusion);
    EXPECT_TRUE(TookError("Match was already concluded"));
    EXPECT_EQ(Gems(), 90);
    const auto& trail = Record().high_stakes().audit_trail();
    ASSERT_EQ(trail.size(), 4);
    // The conclusion is the last of the four lines. Just the end of the line is compared, since it
    // begins with a date.
    EXPECT_TRUE(trail[3].ends_with("Match concluded match - reward gems 90 - disposition: won"));
}

// The stakes record is dated by the device's own clock, as the device's logs are, however far the game's clock that
// the service set lies from it.
TEST_F(MatchCommands, AStakesMatchIsDatedByTheDevicesClock) {
    const int table = Etid("e_stakes_table_pond");
    const int64_t device = ToUnixSeconds(DateTime::UtcNow());
    // Synchronize takes nanoseconds as text, so nine zeros are appended to the seconds. This puts
    // the game's clock an hour ahead of the device's.
    ServiceLocator::Time->Synchronize(fmt::format("{}000000000", device + 3600));
    // If the two clocks agreed, the checks below would pass whichever one the record used.
    ASSERT_EQ(ToUnixSeconds(GameTime::Now()), device + 3600);

    Run(InitializeHighStakesMatchCommand::Create({.MatchId = MatchId, .EntityTemplateId = table, .StakesAmount = 50}));
    Run(ConcludeStakesMatchCommand::Create({.MatchId = MatchId, .EntityTemplateId = table, .Disposition = "lost"}));

    const game::HighStakesMatchState& match = Record().high_stakes().matches().at(MatchId);
    EXPECT_EQ(ToUnixSeconds(ToDateTime(match.created_date())), device);
    EXPECT_EQ(ToUnixSeconds(ToDateTime(match.ended_date())), device);
    // The stamp is formatted through the current culture, as the trail's lines are, so the check
    // does not fix one date format.
    const std::string stamp = Culture::Current().DateAndTime(FromUnixTime(device));
    const auto& trail = Record().high_stakes().audit_trail();
    ASSERT_EQ(trail.size(), 3);
    for (const std::string& line : trail) {
        EXPECT_TRUE(line.starts_with(stamp + " - ")) << line;
    }
}

TEST_F(MatchCommands, BotsRememberAHundredWordsAndEachMatchsLetters) {
    // Plays one bot turn and returns the word that fell out of the bots' memory, empty while there
    // is still room.
    const auto play = [](const std::string& word, const std::string& match) {
        return Run(MatchBotTurnSubmitCommand::Create({.Word = word, .MatchId = match}))
            .match_bot_turn_submit_result()
            .bot_last_word_removed();
    };
    play("ñoño", MatchId);
    // With the first word these make exactly a hundred, and nothing is dropped yet. Repeated words
    // take up a place each, and the words of all matches share the one memory.
    for (int i = 0; i < 99; ++i) {
        ASSERT_EQ(play("frog", "other"), "");
    }
    // Word 101 pushes out the oldest, although 99 turns of another match lie between.
    EXPECT_EQ(play("toad", MatchId), "ñoño");
    const auto& letters = Record().bot_letters_used().at(MatchId).bot_letters();
    // Letters are counted by character, not by UTF-8 byte: the two words of this match give ñ
    // twice and o 2 + 1 = 3 times. The dropped word still counts, because the letters are kept
    // apart from the memory of words.
    EXPECT_EQ(ValueOr(letters, "ñ"), 2);
    EXPECT_EQ(ValueOr(letters, "o"), 3);
}

TEST_F(MatchCommands, ALocalMatchReadsAsAnOrdinaryOne) {
    const auto create = CreateLocalMatchCommand::Create({.UniqueId = MatchId,
                                                         .Type = game::LocalMatchType::DuelJourney,
                                                         .OpponentName = "Bo",
                                                         .EventId = 7,
                                                         .BotDifficultyEtid = 0});
    // Reads the match from the record again on each call, so a check sees the last command's
    // effect. It needs a created match, as at() fails on a missing id.
    const auto match = [] { return ToMatch(Record().local_matches().at(MatchId)); };
    EXPECT_EQ(Refusal(MatchLocalConcedeCommand::Create(MatchId)), "Could not find local match with id match");

    Run(create);
    game::MatchGameState state = *match()->DeserializedGameState;
    // A lead of one point in the player's slot is enough to win, but it decides nothing until a
    // turn is sent with IsComplete.
    state.mutable_players(0)->set_score(1);
    Run(MatchLocalSubmitTurnCommand::Create({.MatchId = MatchId, .GameState = state}));
    EXPECT_TRUE(match()->WinningPlayers.empty());
    Run(MatchLocalSubmitTurnCommand::Create({.MatchId = MatchId, .GameState = state, .IsComplete = true}));
    EXPECT_EQ(match()->WinningPlayers, std::vector{Player().Id()});

    // Creating with the same id replaces the finished match: it is in progress again, with no
    // turns and no winner.
    Run(create);
    EXPECT_TRUE(match()->IsInProgress());
    EXPECT_EQ(match()->LocalMatch->turn_count(), 0);
    Run(MatchLocalConcedeCommand::Create(MatchId));
    // A concession names the bot as winner without a complete turn, and the player as the one who
    // conceded.
    EXPECT_EQ(match()->WinningPlayers, std::vector{LocalBotId});
    EXPECT_EQ(match()->ConcededBy, Player().Id());
}

TEST_F(MatchCommands, OnlyAJourneysLocalMatchNamesAModeAndALeagueAction) {
    using Type = game::LocalMatchType;
    using Names = std::tuple<Type::Enum, std::string, std::string>;
    for (const auto& [type, mode, leagueAction] :
         {Names{Type::DuelJourney, "duel_journey", "DuelJourney"}, Names{Type::HighScoreEvent, "", ""},
          Names{Type::TotalScoreEvent, "", ""}}) {
        // Nothing but the type is set, so the mode and the league action follow from it alone; the
        // two event types give empty strings for both.
        game::LocalMatch local;
        local.set_local_match_type(type);
        EXPECT_EQ(GetMode(local), mode) << Type::Enum_Name(type);
        EXPECT_EQ(GetLeagueActionKey(local), leagueAction) << Type::Enum_Name(type);
    }
}

} // namespace
} // namespace glimmer::test
