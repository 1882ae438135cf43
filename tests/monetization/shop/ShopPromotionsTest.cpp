/*
 * Takes promotion codes through the client's whole flow: the typed text is tidied, the code is
 * checked with the service, then claimed, then paid into the player's record. The first fixture
 * talks to a real backend, the second puts a proxy in between that loses answers, and the third
 * replaces the service with scripted replies. What ties them together is that a code pays once at
 * most, however often it is typed, sent or retried. The record's applied codes and pending deeds
 * show how far a claim has come.
 */
#include "monetization/shop/ShopManager.h"

#include "content/KnownETs.h"
#include "support/LoopbackServer.h"
#include "support/LossyProxy.h"
#include "support/game/Grants.h"
#include "support/game/PromoCodes.h"
#include "support/game/ServiceTest.h"

#include <deque>

namespace glimmer {
namespace {

using namespace testing;
using KnownETs::Coins;
using KnownETs::ResourceSwap;
using test::GrantLines;
using test::Lines;

/// The client's flow against the real backend.
class PromotionCodes : public test::SignedInTest {
protected:
    PromotionCodes() : SignedInTest({.dev = true}) {
        // Contents hold one `template,amount` pair to a line. The blank line and the leading space
        // are there on purpose and must not keep the code from being read. e_resource_gems is paid
        // into the balance of KnownETs::Coins.
        test::AddPromoCode("FROGS", "e_resource_gems,100\n\n e_resource_swap,3");
        // This word stands in place of the pairs and marks the account instead of granting
        // resources.
        test::AddPromoCode("VIP", "GRATIS");
    }

    // Checks and claims in one go and waits for the outcome, so a test can look at the player
    // directly afterwards.
    static PromotionOffer Apply(std::string typed) {
        return test::Await(ShopManager::ApplyPromotionCode(std::move(typed), /*autoApply=*/true));
    }
    int Gems() const { return Player().GetCoins(Now()); }
    int Swaps() const { return Player().GetResourceValue(ResourceSwap, Now()); }
    const auto& Applied() const { return Player().Record().applied_promotion_codes(); }
};

TEST_F(PromotionCodes, ACodePaysOnceAndIsThenRefusedWithoutARequest) {
    const int gems = Gems();
    const int swaps = Swaps();
    // Surrounding white space and lower case are both removed before the code is used, as the
    // returned `PromoCode` shows.
    const PromotionOffer offer = Apply(" frogs\n");
    EXPECT_TRUE(offer.Successful && offer.IsApplied && offer.PendingPromotion);
    EXPECT_EQ(offer.PromoCode, "FROGS");
    EXPECT_FALSE(offer.IsGratisAccount);
    EXPECT_EQ(Lines(offer.ResourceGrants), (GrantLines{{Coins, 100}, {ResourceSwap, 3}}));
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_EQ(Swaps(), swaps + 3);
    EXPECT_THAT(Applied(), ElementsAre("FROGS"));

    // Counted after the first claim. If the number stays the same, the refusals below were decided
    // from the player's record, without asking the service.
    const int requests = _backend.RequestCount("PromoCode");
    for (const char* typed : {"FROGS", "frogs", "  Frogs \t"}) {
        const PromotionOffer again = Apply(typed);
        EXPECT_FALSE(again.Successful || again.IsApplied) << typed;
        EXPECT_EQ(again.ErrorCode, PromoErrorCodes::UserAlreadyClaimedPromoCode) << typed;
    }
    EXPECT_EQ(_backend.RequestCount("PromoCode"), requests);
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_THAT(Applied(), ElementsAre("FROGS"));
}

TEST_F(PromotionCodes, TwoSubmissionsAtOnceClaimAndPayOnce) {
    const int gems = Gems();
    // Both tasks exist before either is awaited, so the second starts while the first is
    // unfinished. The two spellings come down to the same code.
    const Task<PromotionOffer> first = ShopManager::ApplyPromotionCode("frogs", true);
    const Task<PromotionOffer> second = ShopManager::ApplyPromotionCode("FROGS ", true);
    const PromotionOffer offers[] = {test::Await(first), test::Await(second)};
    EXPECT_EQ(std::ranges::count_if(offers, &PromotionOffer::Successful), 1);
    EXPECT_EQ(std::ranges::count_if(offers, &PromotionOffer::IsApplied), 1);
    // Either submission may be the one that pays, so the checks count outcomes and do not name a
    // winner.
    EXPECT_THAT(offers, Contains(Field(&PromotionOffer::ErrorCode, PromoErrorCodes::UserAlreadyClaimedPromoCode)));
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_THAT(Applied(), ElementsAre("FROGS"));
}

TEST_F(PromotionCodes, AGratisCodeMakesTheAccountGratisAndGrantsNothingElse) {
    const int gems = Gems();
    const PromotionOffer offer = Apply("vip");
    EXPECT_TRUE(offer.Successful && offer.IsGratisAccount);
    EXPECT_THAT(offer.ResourceGrants, IsEmpty());
    EXPECT_TRUE(Player().Record().gratis_account());
    EXPECT_EQ(Gems(), gems);
    EXPECT_THAT(Applied(), ElementsAre("VIP"));
}

TEST_F(PromotionCodes, AnUnknownCodeOrOneNamingNoTemplatePaysAndClaimsNothing) {
    // The first line is good and the second names no template. The code is refused as a whole, so
    // the 5 gems of the good line are not paid either.
    test::AddPromoCode("ODD", "e_resource_gems,5\ne_resource_nothing,5");
    const int gems = Gems();
    EXPECT_EQ(Apply("nope").ErrorCode, PromoErrorCodes::UnknownPromoCode);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const PromotionOffer odd = Apply("odd");
        EXPECT_FALSE(odd.Successful || odd.IsApplied);
        EXPECT_EQ(odd.ErrorCode, PromoErrorCodes::UnknownErrorCode) << "not claimed, so not 5005 the second time";
        EXPECT_TRUE(TookError("Failed to parse contents correctly, bad et e_resource_nothing"));
    }
    EXPECT_EQ(Gems(), gems);
    EXPECT_THAT(Applied(), IsEmpty());
}

TEST_F(PromotionCodes, WithoutAutoApplyACodeIsOnlyChecked) {
    const PromotionOffer offer = test::Await(ShopManager::ApplyPromotionCode("FROGS", /*autoApply=*/false));
    EXPECT_TRUE(offer.Successful && offer.PendingPromotion);
    EXPECT_FALSE(offer.IsApplied);
    EXPECT_THAT(Applied(), IsEmpty());
    // The check used nothing up: the same code can still be applied in full.
    EXPECT_TRUE(Apply("FROGS").Successful);
}

/// The claim reaches the service, which uses the code up, and its answer is lost on the way back: for one attempt,
/// which the transport's retry gets, or for every attempt of a tap.
class LostPromotionAnswers : public PromotionCodes {
protected:
    // The base fixture has already signed in and added the codes. The proxy is a member with an
    // initializer, so it is running when this body asks for its address.
    LostPromotionAnswers() { test::UseServicesAt(_proxy.Url()); }

    // Reads the backend's own table, past the proxy, and so tells what the service took even when
    // the client heard nothing.
    std::int64_t ClaimsAtTheService(const std::string& code) const {
        return _backend.Store().Scalar("SELECT COUNT(*) FROM promo_claims WHERE code = ?", {code});
    }

    // Text that marks a claim. The check that comes before it does not match, so its answer still
    // gets through.
    static constexpr const char* Claims = R"("Claim":true)";
    test::LossyProxy _proxy{_backend.Url()};
};

TEST_F(LostPromotionAnswers, AClaimWhoseAnswerIsLostPaysOnceWhenItsAnswerComes) {
    const int gems = Gems();
    // Loses a single answer, which the retry makes good within the same call. Without a number, as
    // further down, answers are lost until `Heal`.
    _proxy.LoseAnswers(Claims, 1);
    EXPECT_TRUE(Apply("frogs").IsApplied) << "the transport's retry has the answer";
    EXPECT_EQ(Gems(), gems + 100);

    _proxy.LoseAnswers(Claims);
    const PromotionOffer lost = Apply("vip");
    EXPECT_FALSE(lost.Successful || lost.IsApplied);
    EXPECT_EQ(lost.ErrorCode, PromoErrorCodes::RequestTimedOutErrorCode) << "the pond could not be reached";
    EXPECT_TRUE(TookError("Failed to load"));
    EXPECT_FALSE(Player().Record().gratis_account());
    EXPECT_EQ(ClaimsAtTheService("VIP"), 1) << "the service took the claim";
    EXPECT_EQ(Player().Record().pending_deeds_size(), 1) << "kept until its answer comes";

    _proxy.Heal();
    // Typing the code again finishes the kept claim instead of making another: the service still
    // counts one, and the pending deed is gone.
    const PromotionOffer again = Apply("VIP");
    EXPECT_TRUE(again.Successful && again.IsApplied && again.IsGratisAccount) << again.ErrorCode;
    EXPECT_TRUE(Player().Record().gratis_account());
    EXPECT_THAT(Applied(), ElementsAre("FROGS", "VIP"));
    EXPECT_EQ(Apply("vip").ErrorCode, PromoErrorCodes::UserAlreadyClaimedPromoCode);
    EXPECT_EQ(ClaimsAtTheService("VIP"), 1);
    EXPECT_EQ(ClaimsAtTheService("FROGS"), 1);
    EXPECT_EQ(Player().Record().pending_deeds_size(), 0);
    EXPECT_EQ(Gems(), gems + 100);
}

TEST_F(LostPromotionAnswers, AStartPaysTheClaimWhoseAnswerWasLostOnce) {
    const int gems = Gems();
    const int swaps = Swaps();
    _proxy.LoseAnswers(Claims);
    EXPECT_FALSE(Apply("FROGS").Successful);
    EXPECT_FALSE(Apply("FROGS").Successful) << "a second tap in the outage is the same deed";
    EXPECT_TRUE(TookError("Failed to load"));
    EXPECT_EQ(Gems(), gems);

    _proxy.Heal();
    // No code is typed here: the kept claim alone leads to the payment. The second call finds
    // nothing left to send, which the single rise of 100 gems confirms.
    test::Await(ShopManager::SendKeptPromotionClaims());
    test::Await(ShopManager::SendKeptPromotionClaims());
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_EQ(Swaps(), swaps + 3) << "paid with the contents that the check gave";
    EXPECT_THAT(Applied(), ElementsAre("FROGS"));
    EXPECT_EQ(ClaimsAtTheService("FROGS"), 1);
    EXPECT_EQ(Apply("frogs").ErrorCode, PromoErrorCodes::UserAlreadyClaimedPromoCode);
    EXPECT_EQ(Gems(), gems + 100);
}

/// Answers that the real backend does not give: contents that it would not take, and refused claims. The saves that
/// the game makes meanwhile are turned away.
class PromotionAnswers : public test::SignedInTest {
protected:
    PromotionAnswers() {
        test::UseServicesAt(_server.Url());
        _server.Handle([this](const test::LoopbackServer::Request& request) {
            // Scripted answers go only to promotion requests, one each and in order. Any other
            // path gets a 404, and so does a promotion request once the queue is empty.
            if (request.Path() != "/PromoCodes" || _answers.empty()) {
                return test::LoopbackServer::Reply{.Status = 404};
            }
            test::LoopbackServer::Reply reply{.Body = std::move(_answers.front())};
            _answers.pop_front();
            return reply;
        });
    }

    std::size_t PromoRequests() const {
        return std::ranges::count(_server.Requests(), std::string("/PromoCodes"), &test::LoopbackServer::Request::Path);
    }

    // Declared before the server, so it is destroyed after it: the server's handler reads this
    // queue and must not outlive it.
    std::deque<std::string> _answers;
    test::LoopbackServer _server;
};

TEST_F(PromotionAnswers, ContentsThatDoNotParseAndRefusedClaimsPayNothing) {
    // A null complaint marks the cases whose contents parse, so that the flow goes on to a claim.
    constexpr const char* ClaimRefused = nullptr;
    // In the first case a good line comes before the bad one, and still nothing is paid.
    // 99999999999 is a number but does not fit a 32-bit int, whose largest value is 2147483647, so
    // it is refused like a word.
    const struct {
        const char* Contents;
        int ErrorCode;
        const char* Complaint;
    } cases[] = {
        {"e_resource_gems,100\ne_resource_gems,many", 1000, "bad qty many"},
        {"e_resource_gems", 1000, "bad qty "},
        {"e_resource_gems,1,2", 1000, "bad qty 1"},
        {"e_resource_gems,99999999999", 1000, "bad qty 99999999999"},
        {"e_resource_gems,100", PromoErrorCodes::InvalidClaimPromoCode, ClaimRefused},
        {"GRATIS", PromoErrorCodes::ClaimsExhaustedPromoCode, ClaimRefused},
    };
    const int gems = Player().GetCoins(Now());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Contents);
        // The answer to the check. It succeeds in every case, so each failure comes either from
        // reading the contents or from the claim that follows.
        _answers.push_back(ToJsonText(
            {{"Successful", true}, {"Contents", c.Contents}, {"Payload", "CODE"}, {"PayloadSignature", "forged"}}));
        // A second answer is queued only when a claim is expected, so no reply is left over for
        // the next case.
        if (!c.Complaint) {
            _answers.push_back(ToJsonText({{"Successful", false}, {"ErrorCode", c.ErrorCode}}));
        }
        // The server keeps the requests of earlier cases, so only the difference counts: one for
        // the check alone, two when a claim followed it.
        const std::size_t requests = PromoRequests();
        const PromotionOffer offer = test::Await(ShopManager::ApplyPromotionCode("code", true));
        EXPECT_FALSE(offer.Successful || offer.IsApplied || offer.IsGratisAccount);
        EXPECT_THAT(offer.ResourceGrants, IsEmpty());
        EXPECT_EQ(offer.ErrorCode, c.ErrorCode);
        EXPECT_TRUE(!c.Complaint || TookError(std::string("Failed to parse contents correctly, ") + c.Complaint));
        EXPECT_EQ(PromoRequests() - requests, c.Complaint ? 1 : 2) << "no claim for what does not parse";
    }
    EXPECT_EQ(Player().GetCoins(Now()), gems);
    EXPECT_FALSE(Player().Record().gratis_account());
    EXPECT_THAT(Player().Record().applied_promotion_codes(), IsEmpty());
    // Unlike a lost answer, a refusal settles the claim, so nothing is kept to be sent again
    // later.
    EXPECT_EQ(Player().Record().pending_deeds_size(), 0) << "a refused claim is answered";
}

} // namespace
} // namespace glimmer
