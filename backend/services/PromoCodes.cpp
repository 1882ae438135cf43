#include "backend/Services.h"
#include "backend/http/Router.h"

namespace glimmer::backend {
namespace {

/// The code's definition, if the caller may claim it now.
const PromoCode& Claimable(Call& call, const std::string& code) {
    const auto found = call.world.settings.PromoCodes.find(code);
    Require(found != call.world.settings.PromoCodes.end(), ErrorCode::UnknownPromoCode, "There is no such code");
    const PromoCode& promo = found->second;

    Require(call.now >= promo.StartsOn, ErrorCode::PrematurePromoCode, "The code is not valid yet");
    Require(promo.EndsOn == 0 || call.now < promo.EndsOn, ErrorCode::ExpiredPromoCode, "The code has expired");
    Require(!call.db.Find("SELECT 1 FROM promo_claims WHERE code = ? AND player = ?", {code, call.player}),
            ErrorCode::PromoCodeAlreadyClaimed, "You have used this code");
    Require(promo.MaxClaims == 0 ||
                call.db.Scalar("SELECT COUNT(*) FROM promo_claims WHERE code = ?", {code}) < promo.MaxClaims,
            ErrorCode::PromoCodeExhausted, "The code has been used up");
    return promo;
}

std::string ClaimSignature(const Call& call, const std::string& code) {
    return call.world.signer.Signature("promo", std::to_string(call.player) + ":" + code);
}

Json Check(Call& call) {
    const std::string code = call.body.Text("PromoCode");
    const PromoCode& promo = Claimable(call, code);
    return {{"Contents", promo.Contents}, {"Payload", code}, {"PayloadSignature", ClaimSignature(call, code)}};
}

Json Claim(Call& call) {
    const std::string code = call.body.Text("PromoCodePayload");
    Require(SecretsMatch(call.body.Text("PromoCodeSignature"), ClaimSignature(call, code)),
            ErrorCode::InvalidPromoClaim, "The claim is not valid");
    Claimable(call, code);
    call.db.Execute("INSERT INTO promo_claims VALUES (?, ?)", {code, call.player});
    return {};
}

Json CheckOrClaim(Call& call) {
    return call.body.Flag("Claim") ? Claim(call) : Check(call);
}

} // namespace

void InstallPromoCodes(World& world, Router& router) {
    world.db.Script(R"(CREATE TABLE IF NOT EXISTS promo_claims (
                           code TEXT NOT NULL, player INTEGER NOT NULL, PRIMARY KEY (code, player)))");
    router.AddService({"/PromoCodes"}, Access::Player).Add("PromoCode", CheckOrClaim);
}

} // namespace glimmer::backend
