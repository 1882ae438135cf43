/*
 * Runs promo codes through a whole backend over its HTTP API: a developer guest adds codes, and
 * players check and then claim them. A check answers with a payload and a signature, which the
 * claim must send back, so the tests keep each check's answer and replay it later, altered or as
 * another player. Time moves by AdvanceTime, and Reconfigure changes settings while the stored
 * codes and claims stay. Refusals are told apart by their numbers, with 0 for success.
 */
#include "BackendTest.h"

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;

constexpr int UnknownCode = 5001;
constexpr int Expired = 5002;
constexpr int Premature = 5003;
constexpr int Exhausted = 5004;
constexpr int AlreadyClaimed = 5005;
constexpr int AddressRestricted = 5006;
constexpr int InvalidClaim = 5007;

// Every test starts in development mode, without which adding a code is refused with 1008.
class PromoCodeService : public BackendTest {
protected:
    PromoCodeService() { Reconfigure(Json::object(), /*dev=*/true); }

    Json Add(const Json& code) { return Post(_developer, "/PromoCodes", "AdminAddPromoCode", code); }
    Json Check(const Guest& guest, const std::string& code) {
        return Post(guest, "/PromoCodes", "PromoCode", {{"PromoCode", code}});
    }
    // Sends back what a check answered. A part that the answer lacks goes as null, so a refused or
    // trimmed answer can be passed in too, and the key of the deed is left out altogether when it
    // is empty.
    int Claim(const Guest& guest, const Json& checked, const std::string& deedKey = {}) {
        Json keys{{"PromoCodePayload", checked.value("Payload", Json())},
                  {"PromoCodeSignature", checked.value("PayloadSignature", Json())},
                  {"Claim", true}};
        if (!deedKey.empty()) {
            keys["DeedKey"] = deedKey;
        }
        return Code(Post(guest, "/PromoCodes", "PromoCode", keys));
    }

    // Made before the constructor's body runs, so this guest comes from before the Reconfigure
    // there and is still used after it.
    const Guest _developer = NewGuest();
};

TEST_F(PromoCodeService, EachCodeIsRefusedForItsOwnReason) {
    // The times lie right at the edges: a code whose end is StartTime itself has expired already,
    // and one that starts a second later opens once the clock has moved by that second.
    Ok(Add({{"PromoCode", "OLD"}, {"Contents", "GRATIS"}, {"EndsOn", StartTime}}));
    Ok(Add({{"PromoCode", "SOON"}, {"Contents", "GRATIS"}, {"StartsOn", StartTime + 1}}));
    Ok(Add({{"PromoCode", "ELSEWHERE"}, {"Contents", "GRATIS"}, {"Addresses", {"192.0.2.7"}}}));
    Ok(Add({{"PromoCode", "HERE"}, {"Contents", "GRATIS"}, {"Addresses", {"192.0.2.7", "127.0.0.1"}}}));
    const Guest ann = NewGuest();
    EXPECT_EQ(Code(Check(ann, "NONE")), UnknownCode);
    EXPECT_EQ(Code(Check(ann, "OLD")), Expired);
    EXPECT_EQ(Code(Check(ann, "SOON")), Premature);
    EXPECT_EQ(Code(Check(ann, "ELSEWHERE")), AddressRestricted);
    EXPECT_EQ(Code(Check(ann, "HERE")), 0);

    Backend->AdvanceTime(1s);
    EXPECT_EQ(Code(Check(ann, "SOON")), 0);
}

TEST_F(PromoCodeService, ACodeIsClaimedOnceByThePlayerWhoCheckedIt) {
    Ok(Add({{"PromoCode", "ONE"}, {"Contents", "GRATIS"}, {"MaxClaims", 1}}));
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    // Both check while the single claim is still free. Bob's later refusal therefore comes from
    // the claim itself, which counts anew and does not rely on what the check found.
    const Json anns = Ok(Check(ann, "ONE"));
    const Json bobs = Ok(Check(bob, "ONE"));
    EXPECT_EQ(anns["Contents"], "GRATIS");
    // The signature holds for the player who checked, so Ann's does nothing for Bob, and his try
    // does not use up the one claim.
    EXPECT_EQ(Claim(bob, anns), InvalidClaim);
    EXPECT_EQ(Claim(ann, anns), 0);
    // The code is also used up by now, yet Ann is told of her own claim first; only Bob, who has
    // none, hears that it is exhausted.
    EXPECT_EQ(Claim(ann, anns), AlreadyClaimed);
    EXPECT_EQ(Code(Check(ann, "ONE")), AlreadyClaimed);
    EXPECT_EQ(Claim(bob, bobs), Exhausted);
}

TEST_F(PromoCodeService, OnlyTheSignatureOfACheckClaims) {
    Ok(Add({{"PromoCode", "GEMS"}, {"Contents", "e_resource_gems,100"}}));
    Ok(Add({{"PromoCode", "COINS"}, {"Contents", "e_resource_coins,100"}, {"EndsOn", StartTime + 60}}));
    const Guest ann = NewGuest();
    const Json gems = Ok(Check(ann, "GEMS"));
    const Json coins = Ok(Check(ann, "COINS"));

    Json forged = gems;
    // A reference into the copy, so that the change below alters forged itself and leaves gems as
    // it was.
    std::string& signature = forged["PayloadSignature"].get_ref<std::string&>();
    // Picks a letter that differs from the present one whatever that is, so the signature is
    // certain to change.
    signature[0] = signature[0] == 'a' ? 'b' : 'a';
    Json swapped = gems;
    // COINS is a live code that Ann has checked as well; only the signature, made for GEMS, does
    // not fit it.
    swapped["Payload"] = "COINS";
    Json unsigned_ = gems;
    unsigned_.erase("PayloadSignature");
    for (const Json& claim : {forged, swapped, unsigned_, Json{{"Payload", "GEMS"}}}) {
        EXPECT_EQ(Claim(ann, claim), InvalidClaim) << claim.dump();
    }
    // The refused tries have neither spent the code nor spoilt the true signature.
    EXPECT_EQ(Claim(ann, gems), 0);

    // Brings the clock to the very second at which COINS ends. Its signature is genuine, so the
    // end must be looked at again when claiming.
    Backend->AdvanceTime(60s);
    EXPECT_EQ(Claim(ann, coins), Expired) << "a code that expired after its check";
}

TEST_F(PromoCodeService, CodesAreAddedOnlyOnADevelopmentBackendAndKeptInItsStore) {
    // The name is trimmed and put in capitals, while the contents are kept to the byte, blank
    // lines and spaces included, as the next check shows.
    EXPECT_EQ(Add({{"PromoCode", " ribbit\n"}, {"Contents", "e_resource_gems,25\n\n e_resource_swap,3 "}})["PromoCode"],
              "RIBBIT");
    const Guest ann = NewGuest();
    EXPECT_EQ(Ok(Check(ann, "RIBBIT"))["Contents"], "e_resource_gems,25\n\n e_resource_swap,3 ");

    // Most of these name RIBBIT, which exists: had one been stored in spite of its refusal, the
    // contents read after the loop would differ. A name with a space or of 33 characters, an
    // address that is not in a list, and a resource without a numeric count are all refused alike.
    for (const Json& bad : {Json{{"PromoCode", "RIBBIT"}}, Json{{"PromoCode", "RIBBIT"}, {"Contents", "\n \n"}},
                            Json{{"PromoCode", "RIBBIT"}, {"Contents", "e_resource_gems"}},
                            Json{{"PromoCode", "RIBBIT"}, {"Contents", "e_resource_gems,many"}},
                            Json{{"PromoCode", "RIB BIT"}, {"Contents", "GRATIS"}},
                            Json{{"PromoCode", "'; DROP TABLE promo_codes; --"}, {"Contents", "GRATIS"}},
                            Json{{"PromoCode", std::string(33, 'A')}, {"Contents", "GRATIS"}},
                            Json{{"PromoCode", "RIBBIT"}, {"Contents", "GRATIS"}, {"Addresses", "127.0.0.1"}},
                            Json{{"PromoCode", "RIBBIT"}, {"Contents", "GRATIS"}, {"MaxClaims", -1}}}) {
        EXPECT_EQ(Code(Add(bad)), 1002) << bad.dump();
    }
    EXPECT_EQ(Ok(Check(ann, "RIBBIT"))["Contents"], "e_resource_gems,25\n\n e_resource_swap,3 ");

    // Without development mode the add is refused and leaves nothing behind, hence UnknownCode for
    // FREE, while RIBBIT is still there.
    Reconfigure(Json::object());
    EXPECT_EQ(Code(Add({{"PromoCode", "FREE"}, {"Contents", "GRATIS"}})), 1008);
    EXPECT_EQ(Code(Check(ann, "FREE")), UnknownCode);
    EXPECT_EQ(Ok(Check(ann, "RIBBIT"))["Contents"], "e_resource_gems,25\n\n e_resource_swap,3 ");
}

// Claims belong to the code's name and not to its contents: Ann stays refused after the change,
// and a newcomer gets the 500 gems.
TEST_F(PromoCodeService, ReplacingACodeKeepsItsClaims) {
    Ok(Add({{"PromoCode", "FROG"}, {"Contents", "e_resource_gems,5"}}));
    const Guest ann = NewGuest();
    EXPECT_EQ(Claim(ann, Ok(Check(ann, "FROG"))), 0);
    Ok(Add({{"PromoCode", "FROG"}, {"Contents", "e_resource_gems,500"}}));
    EXPECT_EQ(Code(Check(ann, "FROG")), AlreadyClaimed);
    EXPECT_EQ(Ok(Check(NewGuest(), "FROG"))["Contents"], "e_resource_gems,500");
}

// A device that lost the answer to a claim sends it again under the deed's key, with a new address, after a restart of
// the backend and days later: it is told what the claim did, and the code counts one claim. Each player's keys are
// their own, and another deed of the same code is refused as ever.
TEST_F(PromoCodeService, AClaimSentAgainUnderItsDeedKeyIsAnsweredAsItWasAndCountsOnce) {
    // Two claims are just enough for Ann and Bob. If Ann's repeat counted as a second one, Bob's
    // would find the code exhausted.
    Ok(Add({{"PromoCode", "TWO"}, {"Contents", "GRATIS"}, {"MaxClaims", 2}}));
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const Json anns = Ok(Check(ann, "TWO"));
    const Json bobs = Ok(Check(bob, "TWO"));
    EXPECT_EQ(Claim(ann, anns, "deed-1"), 0);
    EXPECT_EQ(Claim(ann, anns, "deed-1"), 0) << "sent again";
    EXPECT_EQ(Claim(ann, anns, "deed-2"), AlreadyClaimed) << "another deed";
    EXPECT_EQ(Claim(ann, anns), AlreadyClaimed) << "no deed";
    EXPECT_EQ(Claim(bob, bobs, "deed-1"), 0) << "bob's deed of the same key";

    Reconfigure(Json::object());
    // Two days here and thirty below put the last repeat 32 days after the claim. By then its
    // answer is gone but the claim itself is not, so it is refused as a second one.
    Backend->AdvanceTime(std::chrono::days(2));
    EXPECT_EQ(Claim(ann, anns, "deed-1"), 0) << "after a restart, long after a request's answer has gone";

    Backend->AdvanceTime(std::chrono::days(30));
    EXPECT_EQ(Claim(ann, anns, "deed-1"), AlreadyClaimed) << "a deed's answer is kept for a month";
    EXPECT_EQ(Code(Post(ann, "/PromoCodes", "PromoCode",
                        {{"PromoCodePayload", "TWO"}, {"Claim", true}, {"DeedKey", std::string(65, 'k')}})),
              1002)
        << "a key is no longer than a GUID and some";
}

// Each player keeps the answers of their newest deeds, so that nobody's deeds push out another's.
TEST_F(PromoCodeService, APlayersNewestDeedsKeepTheirAnswers) {
    // Room for two deeds a player: after A, B and C, Ann keeps B and C. The repeat of A is then
    // treated as a new claim and refused.
    Reconfigure({{"Repeats", {{"DeedsPerPlayer", 2}}}}, /*dev=*/true);
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    std::vector<Json> checks;
    for (const std::string code : {"A", "B", "C"}) {
        Ok(Add({{"PromoCode", code}, {"Contents", "GRATIS"}}));
        checks.push_back(Ok(Check(ann, code)));
        EXPECT_EQ(Claim(ann, checks.back(), "ann-" + code), 0);
    }
    const Json bobs = Ok(Check(bob, "A"));
    // The first round claims and the others repeat it under the same key. Were the room for two
    // shared among players, Bob's deed would push out ann-B, and its repeat below would fail.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Claim(bob, bobs, "bob"), 0) << "bob's deeds leave ann's be";
    }
    EXPECT_EQ(Claim(ann, checks[0], "ann-A"), AlreadyClaimed) << "the oldest of three has gone";
    EXPECT_EQ(Claim(ann, checks[1], "ann-B"), 0);
    EXPECT_EQ(Claim(ann, checks[2], "ann-C"), 0);
}

TEST_F(PromoCodeService, AnAddressThatGuessesCodesWaitsWhileOneThatKnowsThemDoesNot) {
    Reconfigure({{"PromoCodeGuessesPerAddress", {{"Free", 3}, {"WindowSeconds", 600}}}}, /*dev=*/true);
    Ok(Add({{"PromoCode", "REAL"}, {"Contents", "GRATIS"}}));
    Ok(Add({{"PromoCode", "OTHER"}, {"Contents", "GRATIS"}}));
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    // Five checks are more than the three free guesses, so they would use them up if known codes
    // counted.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Code(Check(ann, "REAL")), 0) << "a known code is no guess";
    }
    // Ann and Bob share an address, so their wrong guesses add up: GUESS1, GUESS2 and GUESS3 spend
    // all three. After that even the known code OTHER gets 1009.
    EXPECT_EQ(Code(Check(ann, "GUESS1")), UnknownCode);
    EXPECT_EQ(Code(Check(bob, "GUESS2")), UnknownCode);
    EXPECT_EQ(Code(Check(ann, "GUESS3")), UnknownCode);
    EXPECT_EQ(Code(Check(bob, "OTHER")), 1009) << "the address has guessed enough, whoever asks";
    EXPECT_EQ(Code(Check(ann, "GUESS4")), 1009);

    // A full window after the guesses, the address may ask again.
    Backend->AdvanceTime(600s);
    EXPECT_EQ(Code(Check(bob, "OTHER")), 0);
}

} // namespace
} // namespace glimmer::test
