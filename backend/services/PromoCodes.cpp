#include "backend/Services.h"
#include "backend/core/Text.h"
#include "backend/http/Router.h"

#include <algorithm>
#include <array>

namespace glimmer::backend {
namespace {

/// What the client sends: it upper-cases and trims what the player typed.
constexpr const char* CodePattern = "[A-Z0-9_-]{1,32}";
/// A line of contents grants an amount of a template, or makes the account a gratis one.
constexpr const char* ContentsLinePattern = R"([\w.-]{1,128},\d{1,10}|GRATIS)";
/// An IPv6 address with its zone.
constexpr std::size_t MaxAddressBytes = 64;

/// Times are Unix seconds; a bound of 0 is no bound, and no addresses are all addresses.
struct PromoCode {
    std::string Contents;
    std::int64_t StartsOn = 0;
    std::int64_t EndsOn = 0;
    std::int64_t MaxClaims = 0;
    std::vector<std::string> Addresses;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PromoCode, Contents, StartsOn, EndsOn, MaxClaims, Addresses)

/// The bounds on checks of codes that do not exist, each with the key that it counts the caller under.
std::array<std::pair<Throttle*, std::string>, 3> GuessBounds(Call& call) {
    Throttles& throttles = call.world.throttles;
    const Settings& settings = call.world.settings;
    return {
        {{&throttles.For("promotion-code guesses by network address", settings.PromoCodeGuessesPerAddress), call.peer},
         {&throttles.For("promotion-code guesses by player", settings.PromoCodeGuessesPerPlayer),
          std::to_string(call.player)},
         {&throttles.For("promotion-code guesses by network", settings.PromoCodeGuessesPerNetwork),
          NetworkOf(call.peer)}}};
}

/// Counts a check of a code that does not exist against the caller's address, player and network, so that codes
/// cannot be found by trying them all, neither from many addresses nor by many players.
PromoCode Find(Call& call, const std::string& code) {
    constexpr const char* TooMany = "Too many codes tried; try again later";
    const auto bounds = GuessBounds(call);
    for (const auto& [guesses, key] : bounds) {
        Require(guesses->WaitSeconds(key, call.now) == 0, ErrorCode::SendRateReached, TooMany);
    }
    const auto row = call.db.Find("SELECT record FROM promo_codes WHERE code = ?", {code});
    if (!row) {
        for (const auto& [guesses, key] : bounds) {
            guesses->TakeForGood(key, call, ErrorCode::SendRateReached, TooMany);
        }
    }
    return Json::parse(Required(row, ErrorCode::UnknownPromoCode, "There is no such code").Text(0)).get<PromoCode>();
}

/// The code's definition, if the caller may claim it now.
PromoCode Claimable(Call& call, const std::string& code) {
    const PromoCode promo = Find(call, code);
    Require(call.now >= promo.StartsOn, ErrorCode::PrematurePromoCode, "The code is not valid yet");
    Require(promo.EndsOn == 0 || call.now < promo.EndsOn, ErrorCode::ExpiredPromoCode, "The code has expired");
    Require(promo.Addresses.empty() || std::ranges::find(promo.Addresses, call.peer) != promo.Addresses.end(),
            ErrorCode::PromoCodeAddressRestricted, "The code is not valid where you are");
    Require(!call.db.Find("SELECT 1 FROM promo_claims WHERE code = ? AND player = ?", {code, call.player}),
            ErrorCode::PromoCodeAlreadyClaimed, "You have used this code");
    Require(promo.MaxClaims == 0 ||
                call.db.Scalar("SELECT COUNT(*) FROM promo_claims WHERE code = ?", {code}) < promo.MaxClaims,
            ErrorCode::PromoCodeExhausted, "The code has been used up");
    return promo;
}

/// The payload is the code; the signature binds it to the caller, so that no other player can claim with it.
std::string ClaimSignature(const Call& call, const std::string& code) {
    return call.world.signer.Signature("promo", std::to_string(call.player) + ":" + code);
}

Json Check(Call& call) {
    const std::string code = call.body.Text("PromoCode");
    const PromoCode promo = Claimable(call, code);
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

/// Contents as the client reads them: lines of "template,amount" or "GRATIS", blank lines aside.
bool AreValidContents(std::string_view contents) {
    bool hasLine = false;
    for (const auto part : std::views::split(contents, '\n')) {
        const std::string line = Trimmed(std::string_view(part.begin(), part.end()));
        if (!line.empty() && !Matches(line, ContentsLinePattern)) {
            return false;
        }
        hasLine = hasLine || !line.empty();
    }
    return hasLine;
}

/// Adds a code, or replaces the one of that name; the claims made of it stay.
Json AdminAddPromoCode(Call& call) {
    RequireDevelopment(call);
    std::string code = Trimmed(call.body.RequiredText("PromoCode"));
    std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Require(Matches(code, CodePattern), ErrorCode::BadRequest, "A code is a few letters, digits, - and _");
    const PromoCode promo{.Contents = call.body.RequiredText("Contents"),
                          .StartsOn = call.body.Integer("StartsOn"),
                          .EndsOn = call.body.Integer("EndsOn"),
                          .MaxClaims = call.body.Integer("MaxClaims", 0, std::numeric_limits<std::int32_t>::max()),
                          .Addresses = call.body.Texts("Addresses", MaxAddressBytes)};
    Require(AreValidContents(promo.Contents), ErrorCode::BadRequest, "Contents are lines of \"template,amount\"");
    call.db.Execute("REPLACE INTO promo_codes VALUES (?, ?)", {code, Json(promo).dump()});
    return {{"PromoCode", code}};
}

} // namespace

void InstallPromoCodes(World& world, Router& router) {
    world.db.Script(R"(
        CREATE TABLE IF NOT EXISTS promo_codes (code TEXT PRIMARY KEY, record TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS promo_claims (
            code TEXT NOT NULL, player INTEGER NOT NULL, PRIMARY KEY (code, player));)");
    Service& promoCodes = router.AddService({"/PromoCodes"}, Access::Player);
    promoCodes.Add("PromoCode", CheckOrClaim);
    promoCodes.Add("AdminAddPromoCode", AdminAddPromoCode);
}

} // namespace glimmer::backend
