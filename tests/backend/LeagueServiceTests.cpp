/*
 * Drives the weekly leagues through the backend's social actions: a guest starts up, registers
 * into a league of thirty, scores points, and is moved between tiers with a reward when the season
 * ends. Joined performs the start-up and registration in that order, Score and Board write and
 * read the standings, and Me picks the player's profile out of an answer. Seasons end either by
 * advancing the backend's clock or by an admin action that needs a development backend. Points and
 * claims are sent more than once on purpose, to show which repeats count.
 */
#include "BackendTest.h"

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;

// League and Score hand back the raw answer, so refusals can be examined; StartSocial and Board go
// through Ok and are for calls that must succeed.
class LeagueService : public BackendTest {
protected:
    /// A new account whose social start-up lets bots fill its leagues.
    Guest Joined(bool allowBots = true) {
        const Guest guest = NewGuest();
        // The start-up carries the permission for bots, so it comes before the registration that
        // puts the guest into a league.
        StartSocial(guest, allowBots);
        Ok(League(guest, "Register"));
        return guest;
    }

    // Can be called again for the same guest: after registration its answer also holds the
    // league's board, which the first one lacks.
    Json StartSocial(const Guest& guest, bool allowBots = true) {
        return Ok(Social(guest, "Init", {{"Level", 1}, {"AllowBotsInLeagues", allowBots}, {"LeagueExperiment", ""}}));
    }

    Json League(const Guest& guest, const std::string& action, const Json& keys = {}) {
        return Social(guest, "League/" + action, keys);
    }

    // The token identifies the report. Sending the same one twice for a guest counts once, so
    // tests need a new token for each addition.
    Json Score(const Guest& guest, int amount, const std::string& token) {
        return League(guest, "IncrementScore", {{"AdToken", token}, {"Amount", amount}});
    }

    // Reuses one token for all reads, which does not freeze the answer: the board still shows
    // later scores and the growth of bots.
    Json Board(const Guest& guest) { return Ok(League(guest, "Refresh", {{"AdToken", "r"}})).at("Leaderboard"); }

    // Drops the ranking and keys the rows by player, so its size counts distinct players.
    static std::map<std::int64_t, std::int64_t> Rows(const Json& board) {
        std::map<std::int64_t, std::int64_t> rows;
        for (const Json& row : board.at("Scores")) {
            rows[row.at("PlayerId")] = row.at("Score");
        }
        return rows;
    }

    // Gives the zero-based place on the board, or -1 for a player who is not on it.
    static std::int64_t IndexOf(const Json& board, std::int64_t player) {
        const Json& scores = board.at("Scores");
        for (std::size_t i = 0; i < scores.size(); ++i) {
            if (scores[i].at("PlayerId") == player) {
                return static_cast<std::int64_t>(i);
            }
        }
        return -1;
    }

    /// Gives the guest the points that put them at that index of their board, ties going to the lower id.
    void PlaceAt(const Guest& guest, std::int64_t index) {
        std::vector<std::pair<std::int64_t, std::int64_t>> others;
        // The guest must still have no points, because Score adds to what they have and the search
        // below works with totals.
        const Json board = Board(guest);
        for (const Json& row : board.at("Scores")) {
            if (row.at("PlayerId") != guest.id) {
                others.emplace_back(row.at("Score"), row.at("PlayerId"));
            }
        }
        // Counts the rows that would stand above the guest with these points, which is the index
        // they would get.
        const auto indexWith = [&](std::int64_t points) {
            return std::ranges::count_if(others, [&](const auto& other) {
                return other.first > points || (other.first == points && other.second < guest.id);
            });
        };
        // A place can only change at another row's score or one point above it, so these
        // candidates suffice. With others at 10, 8 and 5 and index 1 wanted, 10 works if the tied
        // row has the lower id; otherwise 10 gives index 0, and 8 gives index 1.
        for (const auto& [score, id] : others) {
            for (const std::int64_t points : {score, score + 1}) {
                if (points > 0 && indexWith(points) == index) {
                    Ok(Score(guest, static_cast<int>(points), "place"));
                    // Reads the board back, so a ranking rule that differs from the one computed
                    // here fails at once and not later in the test.
                    ASSERT_EQ(IndexOf(Board(guest), guest.id), index);
                    return;
                }
            }
        }
        FAIL() << "no score stands at " << index << " of " << board;
    }

    // The reference points into the answer, so the answer must be kept in a variable if the result
    // is held by reference. With a temporary answer, use it within the same expression or copy it.
    static const Json& Me(const Json& answer) { return answer.at("Player"); }
};

TEST_F(LeagueService, TheStartUpDescribesTheLadderAndARegisteredPlayerJoinsALeagueOfThirty) {
    const Guest maya = NewGuest();
    const Json init = StartSocial(maya);
    const Json& league = init.at("League");
    EXPECT_TRUE(league.at("Enabled"));
    EXPECT_GT(league.at("RecurSeconds"), 0);
    const std::vector<std::string> expected{"Beginner1", "Beginner2", "Beginner3", "Rookie1", "Rookie2",
                                            "Rookie3",   "Pro1",      "Pro2",      "Pro3",    "Genius",
                                            "Genius2",   "Genius3",   "Champion"};
    std::vector<std::string> ids;
    for (const Json& tier : league.at("Tiers")) {
        ids.push_back(tier.at("Id"));
        // The three zones of a tier must share out exactly the thirty rows of a league.
        EXPECT_EQ(tier.at("StayCount").get<int>() + tier.at("PromotionCount").get<int>() +
                      tier.at("DemotionCount").get<int>(),
                  30);
        EXPECT_FALSE(tier.at("Rewards").at("Tiers").empty());
    }
    EXPECT_EQ(ids, expected);
    std::set<std::string> actions;
    for (const Json& action : league.at("Actions")) {
        EXPECT_GT(action.at("ScoringAmount"), 0);
        actions.insert(action.at("ScoringName"));
    }
    EXPECT_EQ(actions, (std::set<std::string>{"WinMatch", "WinMatchDJ", "CompleteDaily", "CompleteLeagueTutorial"}));
    // Before registration the tier is an empty string and the start-up leaves the board out
    // altogether.
    EXPECT_EQ(init.at("CurrentPlayer").at("CurrentLeague"), "");
    EXPECT_FALSE(init.contains("LeagueLeaderboard"));

    const Json registered = Ok(League(maya, "Register"));
    // Seasons count from 1 at the base time, and the division drops the part of a season already
    // played. With a base of 1000, a length of 100 and a clock at 1250, 250 / 100 gives 2, so
    // season 3 is running.
    const std::int64_t season =
        (StartTime - league.at("RecurBaseTime").get<std::int64_t>()) / league.at("RecurSeconds").get<std::int64_t>() +
        1;
    EXPECT_EQ(Me(registered).at("PlayerId"), maya.id);
    EXPECT_EQ(Me(registered).at("CurrentLeague"), "Beginner1");
    EXPECT_EQ(Me(registered).at("LeagueSeason"), season);
    EXPECT_EQ(Me(registered).at("LeaguePoints"), 0);
    // Registering again changes nothing.
    EXPECT_EQ(Me(Ok(League(maya, "Register"))).at("CurrentLeague"), "Beginner1");

    const Json board = StartSocial(maya).at("LeagueLeaderboard");
    EXPECT_EQ(board.at("Scores").size(), 30u);
    EXPECT_NE(IndexOf(board, maya.id), -1);
    // Refresh and the start-up must name the same league, since both describe the one the guest
    // joined.
    EXPECT_EQ(Board(maya).at("EventId"), board.at("EventId"));
}

TEST_F(LeagueService, TwoPlayersShareALeagueAndEachScoresOnceAndOnlyForThemselves) {
    const Guest maya = Joined();
    const Guest otto = Joined();
    Ok(Score(maya, 40, "11111111-1111-1111-1111-111111111111"));
    // The same report again, as after a lost answer, counts once; a new one adds, and a negative one takes away.
    Ok(Score(maya, 40, "11111111-1111-1111-1111-111111111111"));
    const Json answer = Ok(Score(maya, 15, "22222222-2222-2222-2222-222222222222"));
    // 40 + 15 gives 55; had the repeated report counted, it would be 95.
    EXPECT_EQ(Me(answer).at("LeaguePoints"), 55);
    EXPECT_EQ(Me(Ok(Score(maya, -5, "33333333-3333-3333-3333-333333333333"))).at("LeaguePoints"), 50);
    Ok(Score(otto, 20, "44444444-4444-4444-4444-444444444444"));
    // Points never fall below nothing.
    EXPECT_EQ(Me(Ok(Score(otto, -100, "55555555-5555-5555-5555-555555555555"))).at("LeaguePoints"), 0);
    // Starts from the floor of zero, so the board later shows 30 and not the -50 that a hidden
    // debt of 80 would leave.
    Ok(Score(otto, 30, "66666666-6666-6666-6666-666666666666"));

    // Otto cannot score for Maya; a refusal still carries his own profile.
    const Json stranger = League(otto, "IncrementScore", {{"AdToken", "7"}, {"Amount", 900}, {"PlayerId", maya.id}});
    EXPECT_EQ(Code(stranger), 1008);
    EXPECT_EQ(Me(stranger).at("PlayerId"), otto.id);
    EXPECT_EQ(Code(League(otto, "IncrementScore", {{"Amount", 5}})), 1002) << "without a token";
    EXPECT_EQ(Code(League(otto, "IncrementScore", {{"AdToken", "8"}, {"Amount", 5'000'000}})), 1002);

    // Read after the refusals: the 900 and the 5,000,000 have left both totals as they were.
    const Json board = Board(otto);
    EXPECT_EQ(Board(maya).at("EventId"), board.at("EventId")) << "one league";
    const auto rows = Rows(board);
    EXPECT_EQ(rows.at(maya.id), 50);
    EXPECT_EQ(rows.at(otto.id), 30);
    EXPECT_EQ(rows.size(), 30u) << "a bot gave up its place to the second person";
}

// A device sends a deed's points again under the deed's key, with a new token each time, after a kill or a lost
// answer: they count once for each player. A report without a key counts by its token, as ever.
TEST_F(LeagueService, PointsSentAgainUnderOneDeedKeyCountOnceAndThoseWithoutOneByTheirToken) {
    const Guest maya = Joined();
    const Guest otto = Joined();
    // Sends a report with both a token and a deed key, and gives the player's total after it.
    const auto keyed = [&](const Guest& guest, int amount, const std::string& token, const std::string& deed) {
        return Me(Ok(League(guest, "IncrementScore", {{"AdToken", token}, {"Amount", amount}, {"DeedKey", deed}})))
            .at("LeaguePoints")
            .get<int>();
    };
    EXPECT_EQ(keyed(maya, 20, "t1", "match-1"), 20);
    EXPECT_EQ(keyed(maya, 20, "t2", "match-1"), 20) << "sent again";
    EXPECT_EQ(keyed(maya, 20, "t3", "match-2"), 40) << "another deed";
    // Both the token and the key were already used by the other guest, yet the points count, so
    // repeats are judged for each player separately.
    EXPECT_EQ(keyed(otto, 20, "t1", "match-1"), 20) << "each player's keys are their own";
    // A key and a token of one spelling are different reports.
    EXPECT_EQ(Me(Ok(Score(maya, 5, "match-1"))).at("LeaguePoints"), 45);
    EXPECT_EQ(Me(Ok(Score(maya, 5, "plain"))).at("LeaguePoints"), 50);
    EXPECT_EQ(Me(Ok(Score(maya, 5, "plain"))).at("LeaguePoints"), 50) << "the same body again";
    EXPECT_EQ(Me(Ok(Score(maya, 5, "other"))).at("LeaguePoints"), 55);
    EXPECT_EQ(Code(League(maya, "IncrementScore", {{"Amount", 5}, {"DeedKey", "match-3"}})), 1002)
        << "the token is still required";
    EXPECT_EQ(Rows(Board(otto)).at(maya.id), 55);
}

TEST_F(LeagueService, RefusesTheUnregisteredAndWhatOnlyADevelopmentBackendDoes) {
    const Guest maya = NewGuest();
    StartSocial(maya);
    // A refusal for lack of registration still carries the profile, whose tier is empty.
    const Json unregistered = Score(maya, 10, "a");
    EXPECT_EQ(Code(unregistered), 17101);
    EXPECT_EQ(Me(unregistered).at("CurrentLeague"), "");
    // Refreshing without a league succeeds; the board is simply left out.
    EXPECT_FALSE(Ok(League(maya, "Refresh", {{"AdToken", "b"}})).contains("Leaderboard"));

    Ok(League(maya, "Register"));
    // This backend was not switched to development, so each admin action is refused and the tier
    // has to stay where registration put it.
    for (const std::string type : {"FillLeagueWithBots", "SimulateEnd", "AddLeagueTier", "SubLeagueTier"}) {
        const Json refused = League(maya, "AdminAction", {{"AdminActionType", type}});
        EXPECT_EQ(Code(refused), 1008) << type;
        EXPECT_EQ(Me(refused).at("CurrentLeague"), "Beginner1") << type;
    }
    // The guest is registered but has finished no season, so there is nothing to claim. This has a
    // different code from a reward already claimed.
    EXPECT_EQ(Code(League(maya, "ClaimRewards", {{"AdToken", "c"}, {"Season", 1}})), 17102);
}

TEST_F(LeagueService, BotsFillALeagueOnlyWhenAllowedAndTheirPointsGrowThroughTheWeek) {
    // The admin action further down is refused with 1008 unless the backend runs in development
    // mode.
    Reconfigure(Json::object(), /*dev=*/true);
    const Guest alone = Joined(/*allowBots=*/false);
    // Without permission for bots the guest has the league to themselves, until the admin action
    // fills it to thirty.
    EXPECT_EQ(Board(alone).at("Scores").size(), 1u);
    Ok(League(alone, "AdminAction", {{"AdminActionType", "FillLeagueWithBots"}}));
    EXPECT_EQ(Board(alone).at("Scores").size(), 30u);
    EXPECT_EQ(Code(League(alone, "AdminAction", {{"AdminActionType", "Nonsense"}})), 1002);

    const auto before = Rows(Board(alone));
    Backend->AdvanceTime(48h);
    const auto after = Rows(Board(alone));
    int grew = 0;
    for (const auto& [player, points] : after) {
        // The lookup throws for a player who was not there before, so this also checks that no one
        // new joined in the two days.
        EXPECT_GE(points, before.at(player)) << player;
        grew += points > before.at(player) ? 1 : 0;
    }
    // Only more than 10 rows have to grow, because a bot may gain nothing in this time and the
    // guest has scored nothing.
    EXPECT_GT(grew, 10);
}

TEST_F(LeagueService, AnEndedLeagueMovesPeopleByTheZonesThatItsBoardDraws) {
    Reconfigure(Json::object(), /*dev=*/true);
    std::vector<Guest> people;
    for (int i = 0; i < 5; ++i) {
        people.push_back(Joined());
        // Three steps lead from Beginner1 through Beginner2 and Beginner3 to Rookie1, a tier with
        // one below it and one above, so both directions can be seen.
        for (int step = 0; step < 3; ++step) {
            Ok(League(people.back(), "AdminAction", {{"AdminActionType", "AddLeagueTier"}}));
        }
    }
    const Json start = Board(people[0]);
    for (const Guest& guest : people) {
        // Registering again changes nothing, so it serves as a way to read the profile.
        ASSERT_EQ(Me(Ok(League(guest, "Register"))).at("CurrentLeague"), "Rookie1");
        ASSERT_EQ(Board(guest).at("EventId"), start.at("EventId"));
    }
    // Late in the week every bot has points of its own.
    Backend->AdvanceTime(48h);
    // Of 30 with 25 staying and 3 promoted: rows 0-4 go up, 27-29 down.
    PlaceAt(people[0], 4);
    // The places are filled from the top down. A guest rising from the bottom pushes down the rows
    // from their new place on, so filling 26 before 4 would move that guest to 27.
    PlaceAt(people[1], 5);
    PlaceAt(people[2], 26);
    PlaceAt(people[3], 27);
    // Must be read before the season is ended, since the profile then moves on to the next one.
    const std::int64_t season = Me(Ok(League(people[4], "Register"))).at("LeagueSeason");
    // One player's action ends the league for the others in it too, as the results of the other
    // four show.
    Ok(League(people[4], "AdminAction", {{"AdminActionType", "SimulateEnd"}}));

    const std::vector<std::string> next{"Rookie2", "Rookie1", "Rookie1", "Beginner3"};
    // Runs parallel to the expected tiers: 4 and 5 lie on either side of the edge for promotion,
    // 26 and 27 on either side of the one for demotion.
    const std::vector<int> positions{4, 5, 26, 27};
    for (std::size_t i = 0; i < next.size(); ++i) {
        const Json me = Me(Ok(League(people[i], "Refresh", {{"AdToken", "r"}})));
        EXPECT_EQ(me.at("CurrentLeague"), next[i]) << i;
        EXPECT_EQ(me.at("LeaguePoints"), 0) << i;
        ASSERT_EQ(me.at("LeagueRewards").size(), 1u) << i;
        const Json& reward = me.at("LeagueRewards").at(0);
        EXPECT_EQ(reward.at("Season"), season);
        EXPECT_EQ(reward.at("Position"), positions[i]);
        EXPECT_EQ(reward.at("CompletedLeague"), "Rookie1");
        EXPECT_EQ(reward.at("NewLeague"), next[i]);
        EXPECT_EQ(reward.at("DidPromote"), i == 0) << i;
        EXPECT_EQ(reward.at("DidDemote"), i == 3) << i;
        EXPECT_FALSE(reward.at("Claimed"));
        // The reward keeps the finished board, so its id is the old league's and the guest's index
        // there must agree with the position.
        EXPECT_EQ(reward.at("FinalLeaderboard").at("EventId"), start.at("EventId"));
        EXPECT_EQ(IndexOf(reward.at("FinalLeaderboard"), people[i].id), positions[i]);
        // Rows 3 and 4 share the third prize band; rows 15 on win nothing.
        EXPECT_EQ(reward.contains("RewardTier"), positions[i] < 15) << i;
    }
    // The threshold is the zero-based first row of the prize band, so position 4 falls in the band
    // that starts at 3.
    EXPECT_EQ(Me(Ok(League(people[0], "Register"))).at("LeagueRewards").at(0).at("RewardTier").at("StartThreshold"), 3);
    // The fifth guest never scored and was not placed, which leaves them at the bottom among the
    // rows that go down.
    EXPECT_EQ(Me(Ok(League(people[4], "Register"))).at("LeagueRewards").at(0).at("DidDemote"), true)
        << "nobody scored below the last row";
}

TEST_F(LeagueService, TheSeasonEndsOnItsClockAndItsRewardIsClaimedOnce) {
    const Guest maya = Joined();
    // Enough points to lead the bots, so the final position is 0 and the move is a promotion.
    Ok(Score(maya, 5000, "top"));
    const Json init = StartSocial(maya);
    const std::int64_t season = Me(Ok(League(maya, "Register"))).at("LeagueSeason");
    // Season n ends n lengths after the base time: with a base of 1000 and a length of 100, season
    // 3 ends at 1300.
    const std::int64_t ends = init.at("League").at("RecurBaseTime").get<std::int64_t>() +
                              season * init.at("League").at("RecurSeconds").get<std::int64_t>();
    const Json firstBoard = Board(maya);

    // The distance is taken from StartTime, so the clock must not have been moved earlier in the
    // test.
    Backend->AdvanceTime(std::chrono::seconds(ends - StartTime - 1));
    EXPECT_TRUE(Me(Ok(League(maya, "Register"))).at("LeagueRewards").empty()) << "a second before the end";
    Backend->AdvanceTime(1s);
    // No admin action is involved: the first start-up at the very second of the end already shows
    // the new tier, season and reward.
    const Json me = StartSocial(maya).at("CurrentPlayer");
    EXPECT_EQ(me.at("CurrentLeague"), "Beginner2");
    EXPECT_EQ(me.at("LeagueSeason"), season + 1);
    ASSERT_EQ(me.at("LeagueRewards").size(), 1u);
    const Json& reward = me.at("LeagueRewards").at(0);
    EXPECT_EQ(reward.at("Season"), season);
    EXPECT_EQ(reward.at("Position"), 0);
    EXPECT_TRUE(reward.at("DidPromote"));
    EXPECT_EQ(reward.at("RewardTier").at("StartThreshold"), 0);
    EXPECT_NE(Board(maya).at("EventId"), firstBoard.at("EventId")) << "the new season's league";

    // The claim is recorded once; a second one is refused with the state as it is.
    const Json claimed = Ok(League(maya, "ClaimRewards", {{"AdToken", "c"}, {"Season", season}}));
    EXPECT_TRUE(Me(claimed).at("LeagueRewards").at(0).at("Claimed"));
    const Json again = League(maya, "ClaimRewards", {{"AdToken", "d"}, {"Season", season}});
    // The refusal carries the profile, so a device can still see that the reward is claimed.
    EXPECT_EQ(Code(again), 17103);
    EXPECT_TRUE(Me(again).at("LeagueRewards").at(0).at("Claimed"));
}

// A device keeps its claim under a key and sends it again until it is answered: the claim of the key that took the
// reward is taken again, any other refused, as another device's would be.
TEST_F(LeagueService, AClaimSentAgainUnderItsKeyIsTakenAgainAndAnotherIsRefused) {
    Reconfigure(Json::object(), /*dev=*/true);
    const Guest maya = Joined();
    const std::int64_t season = Me(Ok(League(maya, "Register"))).at("LeagueSeason");
    Ok(League(maya, "AdminAction", {{"AdminActionType", "SimulateEnd"}}));
    // Token and key vary separately, to show which of them decides whether a claim is a repeat.
    const auto claim = [&](const char* token, const char* deed) {
        return League(maya, "ClaimRewards", {{"AdToken", token}, {"Season", season}, {"DeedKey", deed}});
    };
    EXPECT_TRUE(Me(Ok(claim("a", "phone"))).at("LeagueRewards").at(0).at("Claimed"));
    // The token is new and the key is the one that took the reward, so the claim succeeds again;
    // it is the key that counts.
    Ok(claim("b", "phone"));
    EXPECT_EQ(Code(claim("c", "tablet")), 17103);
}

TEST_F(LeagueService, ADevelopmentBackendEndsTheSeasonAtOnceAndMovesTiers) {
    Reconfigure(Json::object(), /*dev=*/true);
    const Guest maya = Joined();
    // Even a development backend refuses this step, because a new player starts in Beginner1.
    EXPECT_EQ(Code(League(maya, "AdminAction", {{"AdminActionType", "SubLeagueTier"}})), 1008)
        << "no tier below the lowest";
    Ok(Score(maya, 5000, "top"));
    const std::int64_t season = Me(Ok(League(maya, "Register"))).at("LeagueSeason");
    const Json ended = Ok(League(maya, "AdminAction", {{"AdminActionType", "SimulateEnd"}}));
    EXPECT_EQ(Me(ended).at("CurrentLeague"), "Beginner2");
    EXPECT_EQ(Me(ended).at("LeagueSeason"), season + 1);
    const Json& reward = Me(ended).at("LeagueRewards").at(0);
    EXPECT_EQ(reward.at("Position"), 0);
    EXPECT_TRUE(reward.at("DidPromote"));
    EXPECT_EQ(reward.at("RewardTier").at("Rewards").at("Grants").at(0).at("grantSubjectId"), "e_resource_gems");
    // The early end also places the guest in a full league for the following season, with no new
    // registration.
    EXPECT_EQ(Board(maya).at("Scores").size(), 30u) << "the next season's league";

    // Moves on from Beginner2, the tier gained by the promotion, and the step down afterwards
    // returns there.
    const Json up = Ok(League(maya, "AdminAction", {{"AdminActionType", "AddLeagueTier"}}));
    EXPECT_EQ(Me(up).at("CurrentLeague"), "Beginner3");
    EXPECT_EQ(Me(Ok(League(maya, "AdminAction", {{"AdminActionType", "SubLeagueTier"}}))).at("CurrentLeague"),
              "Beginner2");
    // A second early end gives the season after, so that each result keeps a season of its own.
    const Json twice = Ok(League(maya, "AdminAction", {{"AdminActionType", "SimulateEnd"}}));
    EXPECT_EQ(Me(twice).at("LeagueRewards").size(), 2u);
    // Results are listed from the oldest, so the second early end is found at index 1 with the
    // next season's number.
    EXPECT_EQ(Me(twice).at("LeagueRewards").at(1).at("Season"), season + 1);
}

TEST_F(LeagueService, OthersSeeAPlayersTierAndADeletedAccountLeavesItsLeague) {
    const Guest maya = Joined();
    const Guest otto = Joined();
    const Json profiles = Ok(Social(otto, "ResolveProfiles", {{"PlayerIds", {maya.id}}}));
    // Searches the compact text of the answer, so the check does not depend on where the profile
    // sits in it, only on the field and its value.
    EXPECT_NE(profiles.dump().find("\"CurrentLeague\":\"Beginner1\""), std::string::npos) << profiles;
    Ok(Post(maya, "/Identity", "DeleteAccount"));
    // The remaining member reads the board, which must no longer have a row for the deleted
    // account.
    EXPECT_FALSE(Rows(Board(otto)).contains(maya.id));
}

} // namespace
} // namespace glimmer::test
