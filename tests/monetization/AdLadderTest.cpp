/*
 * Runs ad ladder claims and prompt claims as player commands against content written as JSON, then
 * checks the wallet, the stored state and the text of refusals and errors. A ladder's outcome
 * rests on two stored values, the tier reached and the time the run began, which are compared with
 * the clock that the tests step through PassTime. The second fixture covers a prompt whose payment
 * is limited by the pacing record of forced presentations.
 */
#include "monetization/adladder/AdLadderCommands.h"
#include "monetization/adladder/AdLadderManager.h"

#include "base/ServiceLocator.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "support/game/CommandTest.h"
#include "support/game/Rewards.h"

namespace glimmer {
namespace {

using namespace std::chrono_literals;
using KnownETs::Coins;

/// A ladder of three rungs of 1, 2 and 4 gems, the second one free, that runs for 100 s.
constexpr char Ladder[] = R"({"entityTemplateId": "e_feature_w2e_ladder", "components": {
    "feature": {"requirements": null}, "adLadder": {
    "durationSeconds": 100, "periodResetNotif": {"sheet": "Notifications", "key": "ad_ladder_reset"}, "tiers": [
    {"grants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 1}]},
    {"isFree": true, "grants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 2}]},
    {"grants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 4}]}]}}})";

class AdLadderTest : public test::CommandTest {
protected:
    // The wallet starts at zero, so Gems() is exactly the sum of what the claims have paid.
    AdLadderTest() {
        UseContent({Ladder});
        GivePlayer(R"({"wallet": {"92653": 0}})");
    }

    static game::PlayerCommand Claim() {
        return ClaimAdLadderRewardCommand::Create({.LadderEtid = KnownETs::FeatureW2ELadder});
    }
    static int Gems() { return Player().GetCoins(Now()); }
    // Dereferences the pointer from GetAdLadderState, which is null for an entity with no ladder
    // state, so call it only after a successful claim.
    static const game::AdLadderState& State() { return *Player().GetAdLadderState(KnownETs::FeatureW2ELadder); }
};

TEST_F(AdLadderTest, EachClaimPaysTheNextRungUntilTheRunIsOverAndThenStartsAgain) {
    const DateTime start = Now();
    // Balances add up over the rungs: 1, then 1 + 2 = 3, then 3 + 4 = 7.
    for (const int expected : {1, 3, 7}) {
        Run(Claim());
        EXPECT_EQ(Gems(), expected);
    }
    EXPECT_EQ(ToDateTime(State().begin_claim_time()), start);

    PassTime(99s); // within the run's length: still the old run
    // A refused claim must leave both the tier (3, one past the last rung's index) and the begin
    // time alone; otherwise trying again would prolong the run.
    EXPECT_EQ(Refusal(Claim()), "Tried claim  ad, but we were out of rewards");
    EXPECT_EQ(State().current_tier(), 3);
    EXPECT_EQ(ToDateTime(State().begin_claim_time()), start);

    // At exactly the run's length the views show the first rung again, and the claim that they offer starts a run.
    PassTime(1s);
    // No command has run since the refusal, so the stored tier is still 3. CurrentTier answers 0
    // because it weighs the begin time against the time passed in.
    EXPECT_EQ(AdLadder::CurrentTier(Player(), KnownETs::FeatureW2ELadder,
                                    *AdLadder::FindComponent(Player(), KnownETs::FeatureW2ELadder), Now()),
              0);
    Run(Claim());
    // The first rung pays again: 7 + 1 = 8. The tier goes back to the start and counts this claim,
    // giving 1, and the new run begins at the claim's own time, 99 + 1 seconds after the old one.
    EXPECT_EQ(Gems(), 8);
    EXPECT_EQ(State().current_tier(), 1);
    EXPECT_EQ(ToDateTime(State().begin_claim_time()), start + 100s);
}

TEST_F(AdLadderTest, OnlyALadderCanBeClaimed) {
    // The refusal must come before anything is stored, or an entity without a ladder would be left
    // with a ladder state.
    EXPECT_EQ(Refusal(ClaimAdLadderRewardCommand::Create({.LadderEtid = Coins})),
              "Provided entity template had no ladder");
    EXPECT_EQ(Player().GetAdLadderState(Coins), nullptr);
}

TEST_F(AdLadderTest, TheManagerTakesOnlyLaddersThatAreFeatures) {
    // Each entity carries the tag but lacks one of the two components needed: 605901 has no
    // feature and 605902 has no ladder. Init logs an error for each and leaves it out.
    UseContent({R"({"entityTemplateId": 605901, "tags": ["AdLadder"], "components": {"adLadder": {}}})",
                R"({"entityTemplateId": 605902, "tags": ["AdLadder"], "components": {"feature": {}}})"});
    AdLadderManager manager;
    manager.Init(Player());
    EXPECT_TRUE(TookError("605901 had a AdLadder tag but was not a feature"));
    EXPECT_TRUE(TookError("605902 had a AdLadder tag but was not an ad ladder"));
    EXPECT_THAT(manager.AllAdLadders(), testing::ElementsAre(KnownETs::FeatureW2ELadder));
    // An id that the manager did not take answers false instead of failing.
    EXPECT_FALSE(manager.IsFreeRewardAvailable(Player(), 605901));
}

TEST_F(AdLadderTest, TheNextRungIsFreeByTheRunThatIsLive) {
    AdLadderManager manager;
    manager.Init(Player());
    const auto isFree = [&] { return manager.IsFreeRewardAvailable(Player(), KnownETs::FeatureW2ELadder); };
    EXPECT_FALSE(isFree()); // no run: the first rung, which costs a video
    Run(Claim());
    // One claim leaves the tier at 1, the second rung, which is the one marked isFree.
    EXPECT_TRUE(isFree());
    Run(Claim());
    Run(Claim());
    EXPECT_FALSE(isFree()); // all claimed
    PassTime(100s);
    EXPECT_FALSE(isFree()); // over: the first rung again, whatever the state says
    (*Record().mutable_ad_ladders())[KnownETs::FeatureW2ELadder].set_current_tier(1);
    // Read as stored, tier 1 would be the free rung, but the run that it belongs to has expired.
    EXPECT_FALSE(isFree());

    // The claim starts a new run and leaves it at the free second rung, so only the closed gate
    // can make the answer false. Init is not called again, which means that the gate is read at
    // the time of asking.
    UseContent({test::FeatureGate("e_feature_w2e_ladder", false)});
    Run(Claim());
    EXPECT_FALSE(isFree()); // locked
}

} // namespace
} // namespace glimmer

namespace glimmer {
namespace {

// Covers a prompt that grants 5 and is paced at 600 s. Claiming and declining go through the same
// command, told apart by DidClaim.
class W2EPromptTest : public test::CommandTest {
protected:
    W2EPromptTest() {
        UseContent({R"({"entityTemplateId": 92695, "components": {
            "adTuning": {"isForced": true, "isInternal": true, "secondsBetweenForce": 600},
            "w2ePrompt": {"grant": {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 5}}}})"});
        GivePlayer(R"({"wallet": {"92653": 0}})");
    }

    // Uses at(), so the pacing record must already exist; the first claim in the test creates it.
    static const game::ForcedPresentationState& Pacing() {
        return Record().forced_presentations().at(KnownETs::FeatureW2EPrompt);
    }
};

TEST_F(W2EPromptTest, AWatchedPromptPaysOncePerPacingAndEveryAnswerRestartsIt) {
    Run(ClaimW2EPromptReward::Create({.DidClaim = true}));
    EXPECT_EQ(Player().GetCoins(Now()), 5);
    EXPECT_EQ(ToDateTime(Pacing().last_forced_interstitial()), Now());

    PassTime(std::chrono::seconds(60));
    // 60 s is short of the 600 s pacing. The refused claim pays nothing and keeps the old stamp,
    // so asking too early does not push the next payment further away.
    EXPECT_EQ(Refusal(ClaimW2EPromptReward::Create({.DidClaim = true})), "Couldn't process ad rewards");
    EXPECT_TRUE(TookError("they claimed too soon"));
    EXPECT_EQ(Player().GetCoins(Now()), 5);
    EXPECT_EQ(ToDateTime(Pacing().last_forced_interstitial()), Now() - std::chrono::seconds(60));

    (*Record().mutable_forced_presentations())[KnownETs::FeatureW2EPrompt].set_turns_since_last_forced_interstitial(3);
    // Declining is accepted although only 60 s have passed. It pays nothing, but it stamps the
    // current time and takes the turn count from 3 back to 0.
    Run(ClaimW2EPromptReward::Create({.DidClaim = false}));
    EXPECT_EQ(Player().GetCoins(Now()), 5);
    EXPECT_EQ(ToDateTime(Pacing().last_forced_interstitial()), Now());
    EXPECT_EQ(Pacing().turns_since_last_forced_interstitial(), 0);
}

} // namespace
} // namespace glimmer
