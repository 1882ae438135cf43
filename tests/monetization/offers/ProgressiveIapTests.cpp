/*
 * Runs a recurring offer against a clock that the tests move: content gives it a start, a
 * duration, a cooldown and ladders of steps, and a claim command takes one step at a time. The
 * fixture publishes a schedule anchored relative to the present, then reads windows and progress
 * from the manager, while claims go through the command and leave their mark in the player's
 * record. Publishing has to come first, since every expected time is counted from the anchor that
 * it sets. One test stands apart and looks only at the rewards that the dialog lists.
 */
#include "base/ServiceLocator.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/offers/OfferCommands.h"
#include "common/DateTime.h"
#include "common/ProtoJson.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "monetization/offers/ProgressiveIapManager.h"
#include "support/game/CommandTest.h"
#include "ui/offers/ProgressiveIAPDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The grant names its subject by template name, and these amounts are later found in the
// ResourceTileUpgrade balance, not in the one that KnownETs::Coins stands for. The doubled braces
// are fmt's escape for single ones.
std::string Coins(int amount) {
    return fmt::format(R"({{"grantType": "ResourceGrant", "grantSubjectId": "e_resource_coins", "grantAmount": {}}})",
                       amount);
}

// Each test gets a fresh fixture, and so a fresh manager and an anchor of 0 until Schedule is
// called.
class ProgressiveOffer : public CommandTest {
protected:
    // Ten games are enough to unlock the offer, and still too few for the ladder that asks for 20.
    // Setting the count to 0 locks the offer again.
    ProgressiveOffer() { GivePlayer(R"({"playerStats": {"gamesPlayed": 10}})"); }

    /// The offer's schedule, anchored `sinceAnchor` before now, with ladders given as JSON.
    void Schedule(std::int64_t sinceAnchor, std::int64_t duration, std::int64_t cooldown,
                  std::string_view itemLists = R"([{"items": [{}]}])") {
        // A negative `sinceAnchor` puts the anchor in the future, which is how the windows before
        // it are reached.
        _anchor = ToUnixSeconds(Now()) - sinceAnchor;
        UseContent({fmt::format(R"({{"entityTemplateId": "e_feature_progressive_iap", "components": {{"progressiveIap":
                       {{"startTimestamp": {}, "duration": {}, "cooldown": {}, "itemLists": {}}}}}}})",
                                _anchor, duration, cooldown, itemLists)});
    }
    /// Five steps: free coins, a video, a sold one, free coins, a sold one.
    void ScheduleFiveSteps() {
        // A day open and a day closed make a period of 172800 seconds. Claimed to the end, the
        // steps pay 50, 10, nothing, 1 and 2, nothing: 63 in all. The 999 sits on a sold step, so
        // a claim that paid it by mistake would stand out.
        Schedule(0, 86400, 86400,
                 fmt::format(R"([{{"items": [{{"rewards": [{}]}}, {{"isRv": true, "rewards": [{}]}},
                                           {{"iapEtid": "e_iap_progressive_step_1", "rewards": [{}]}},
                                           {{"rewards": [{}, {}]}}, {{"iapEtid": "e_iap_progressive_step_2"}}]}}])",
                             Coins(50), Coins(10), Coins(999), Coins(1), Coins(2)));
    }
    // Returns the amounts in the order of the grants. An empty result can mean a sold step, a
    // closed window or a finished ladder, so the tests tell these apart by the index.
    static std::vector<int> Claim() {
        const CommandResult result = Run(ClaimNextProgressiveIapRewardsCommand::Create());
        std::vector<int> amounts;
        for (const game::Grant& grant : result.generic_grants_command_result().grants()) {
            amounts.push_back(grant.grant_amount());
        }
        return amounts;
    }
    // Reads the step that claims have stored, while `_offer.GetState()` answers for the window at
    // hand and needs nothing stored.
    static int Index() { return Record().progressive_iap_state().index(); }

    ProgressiveIapManager& _offer = ServiceLocator::ProgressiveIap.Emplace();
    std::int64_t _anchor = 0;
};

// The dialog lists a step's rewards as they stand when it shows, however long ago the last command ran.
TEST_F(ProgressiveOffer, TheDialogListsTheRewardsThatPassAsItShows) {
    const auto step = ParseProtoJson<game::ProgressiveIapItem>(fmt::format(R"({{"rewards": [
        {{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 3}},
        {{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 7, "requirements": [
            {{"requirementType": "UnixTimestampRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": {}}}]}}]}})",
                                                                           ToUnixSeconds(Now()) + 3600));
    // A command runs before the clock moves, so a time remembered from it would be two hours old
    // when the dialog asks. The second reward opens after one hour and would be missing if that
    // old time were used.
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins, .Amount = 1, .Source = "test"}));
    PassTime(2h);
    EXPECT_EQ(ProgressiveIAPDialog::GetRewards(step).size(), 2u) << "the second opened after the last command ran";
}

TEST_F(ProgressiveOffer, WindowsRecurOnTheScheduleBothWaysFromTheAnchor) {
    // Both times are seconds from the anchor. The next one is the window's end while it is open,
    // and the next window's start while it is closed.
    struct Case {
        std::int64_t SinceAnchor;
        bool IsActive;
        std::int64_t NextSinceAnchor;
    };
    // A window of one day every seven days.
    for (const auto& [since, isActive, next] : std::vector<Case>{{50'000, true, 86'400},
                                                                 {100'000, false, 604'800},
                                                                 {86'400, true, 86'400},
                                                                 {86'401, false, 604'800},
                                                                 {-604'800 + 10, true, -604'800 + 86'400},
                                                                 {-1, false, 0}}) {
        // The period is 86400 + 518400 = 604800 seconds. At 100000 the window is over and the next
        // opens at 604800; at -604790 the previous window is ten seconds old and ends at -518400.
        // The end itself still counts as open: 86400 is active, 86401 is not.
        Schedule(since, 86'400, 518'400);
        const ProgressiveIapWindow window = _offer.GetEventInfo();
        EXPECT_EQ(window.IsActive, isActive) << since;
        EXPECT_EQ(window.NextTimestamp - _anchor, next) << since;
        EXPECT_EQ(_offer.IsActive(), isActive) << since;
    }
}

TEST_F(ProgressiveOffer, AScheduleWithoutLengthHasNoWindowAndALockedOfferNone) {
    // With both lengths zero the period is zero too, so there is nothing to repeat, even at the
    // anchor itself.
    Schedule(0, 0, 0);
    EXPECT_FALSE(_offer.IsActive());
    Schedule(0, 100, 50);
    EXPECT_TRUE(_offer.IsActive());
    Record().mutable_player_stats()->set_games_played(0);
    EXPECT_FALSE(_offer.IsActive());
    EXPECT_FALSE(_offer.IsComplete());
}

TEST_F(ProgressiveOffer, ThePlayerClimbsTheFirstLadderThatTheyQualifyFor) {
    const std::string needs20Games = R"({"requirementType": "GamesCompletedRequirement", "checkType":
                                         "GreaterThanOrEqualTo", "checkAmount": 20})";
    // With ten games played the first ladder is out of reach. The second asks for nothing and is
    // taken, so the third, which is empty, is not considered.
    Schedule(0, 100, 50,
             fmt::format(R"([{{"requirements": [{}], "items": [{{}}]}}, {{"items": [{{}}, {{}}]}}, {{"items": []}}])",
                         needs20Games));
    EXPECT_EQ(_offer.GetItemListIndex(Player()), 1);
    EXPECT_EQ(_offer.GetItems().size(), 2u);
    // When no ladder's requirements pass, the index falls back to 0 rather than to a value outside
    // the list.
    Schedule(0, 100, 50, fmt::format(R"([{{"requirements": [{}], "items": [{{}}]}}])", needs20Games));
    EXPECT_EQ(_offer.GetItemListIndex(Player()), 0);
}

TEST_F(ProgressiveOffer, EachClaimTakesTheNextStepAndPaysOnlyStepsThatAreNotSold) {
    ScheduleFiveSteps();
    const int coins = Player().GetResourceValue(KnownETs::ResourceTileUpgrade, Now());
    EXPECT_FALSE(Record().has_progressive_iap_state()); // the views' reading stores nothing

    EXPECT_THAT(Claim(), ElementsAre(50));
    EXPECT_EQ(Index(), 1);
    EXPECT_THAT(Claim(), ElementsAre(10));
    EXPECT_THAT(Claim(), IsEmpty()); // sold: its goods came with the purchase
    EXPECT_THAT(Claim(), ElementsAre(1, 2));
    EXPECT_FALSE(_offer.IsComplete());
    EXPECT_THAT(Claim(), IsEmpty());
    EXPECT_EQ(Index(), 5);
    // 50 + 10 + 1 + 2 = 63. The sold steps moved the index on to 5 without adding to the balance.
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceTileUpgrade, Now()), coins + 63);
    EXPECT_TRUE(_offer.IsComplete());

    // Past the last step a claim takes and pays nothing.
    EXPECT_THAT(Claim(), IsEmpty());
    EXPECT_EQ(Index(), 5);
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceTileUpgrade, Now()), coins + 63);
}

TEST_F(ProgressiveOffer, EveryWindowStartsTheLadderAfreshAndAClaimBetweenWindowsPaysNothing) {
    ScheduleFiveSteps();
    Claim();
    Claim();
    const DateTime endsAt = ToDateTime(Record().progressive_iap_state().ends_at());
    EXPECT_EQ(ToUnixSeconds(endsAt), _anchor + 86400);

    PassTime(86401s);
    EXPECT_FALSE(_offer.IsActive());
    const int coins = Player().GetResourceValue(KnownETs::ResourceTileUpgrade, Now());
    EXPECT_THAT(Claim(), IsEmpty());
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceTileUpgrade, Now()), coins);
    // Between windows the state already belongs to the coming one: the index is back at 0, and
    // `ends_at` holds the moment the rest is over, two days after the anchor.
    EXPECT_EQ(_offer.GetState().index(), 0);
    EXPECT_EQ(ToUnixSeconds(ToDateTime(_offer.GetState().ends_at())), _anchor + 2 * 86400);

    // The second window opened at 172800 seconds from the anchor, and the two steps of the clock
    // add up to 172801.
    PassTime(86400s);
    EXPECT_TRUE(_offer.IsActive());
    EXPECT_EQ(_offer.GetState().index(), 0);
    EXPECT_THAT(Claim(), ElementsAre(50));
    EXPECT_EQ(Index(), 1);
}

// The window's last second is still the window's: the ladder stands where the player left it, and its first step is
// not paid a second time.
TEST_F(ProgressiveOffer, TheLadderKeepsItsStepThroughTheWindowsLastSecond) {
    ScheduleFiveSteps();
    EXPECT_THAT(Claim(), ElementsAre(50));
    // The distance is worked out from the present time, not taken as a fixed day, so that the
    // clock lands exactly on the window's last second. The two assertions stop the test if it does
    // not.
    PassTime(std::chrono::seconds(_anchor + 86400 - ToUnixSeconds(Now())));
    ASSERT_EQ(ToUnixSeconds(Now()), _anchor + 86400);
    ASSERT_TRUE(_offer.IsActive());

    EXPECT_EQ(_offer.GetState().index(), 1);
    EXPECT_THAT(Claim(), ElementsAre(10));
    EXPECT_EQ(Index(), 2);

    PassTime(1s);
    EXPECT_FALSE(_offer.IsActive());
    EXPECT_EQ(_offer.GetState().index(), 0);
}

} // namespace
} // namespace glimmer::test
