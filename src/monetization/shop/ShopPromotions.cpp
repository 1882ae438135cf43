#include "monetization/shop/ShopManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/account/DeedCommands.h"
#include "commands/economy/PromotionCodeCommands.h"
#include "common/Containers.h"
#include "common/Parse.h"
#include "common/Text.h"
#include "content/rewards/Grants.h"
#include "engine/core/Logger.h"
#include "game/Deeds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ShopManager"};

constexpr std::string_view GratisLine = "GRATIS";

/// The grants of a code's contents, or nothing at the first line that names no template or amount.
bool ParseContents(std::string_view contents, PromotionOffer& offer) {
    const Player& player = *GameState::Player;
    for (const std::string& rawLine : Split(contents, '\n')) {
        const std::string line = Trim(rawLine);
        if (line.empty()) {
            continue;
        }
        if (line == GratisLine) {
            offer.IsGratisAccount = true;
            continue;
        }
        const std::vector<std::string> fields = Split(line, ',');
        const game::EntityTemplate* resource = player.GetEntityTemplateByNameThisIsExpensive(fields[0]);
        if (!resource) {
            Log.Error("Failed to parse contents correctly, bad et {}", fields[0]);
            return false;
        }
        const std::optional<std::int32_t> amount = fields.size() == 2 ? TryParseInt(fields[1]) : std::nullopt;
        if (!amount) {
            Log.Error("Failed to parse contents correctly, bad qty {}", fields.size() > 1 ? fields[1] : "");
            return false;
        }
        offer.ResourceGrants.push_back(MakeResourceGrant(resource->entity_template_id(), *amount));
    }
    return true;
}

/// Keeps only the code: a refused offer grants nothing.
PromotionOffer Refused(const PromotionOffer& offer, int errorCode) {
    return {.PromoCode = offer.PromoCode, .ErrorCode = errorCode};
}

/// A code's claim is a deed of its own: the service uses the code up as it takes the claim, so a claim whose answer
/// is lost is sent again, under its key, with what it sent the first time, and paid by its answer.
constexpr std::string_view ClaimSubject = "PromoClaim ";

std::string ClaimSubjectOf(const std::string& code) {
    return std::string(ClaimSubject) + code;
}

bool IsApplied(const std::string& code) {
    return GameState::Player && Contains(GameState::Player->Record().applied_promotion_codes(), code);
}

/// What the claim's deed keeps: what the claim sends, and the contents that its answer pays.
Json ClaimDetails(const CheckPromoCommandResult& check) {
    return {{"Contents", check.Contents},
            {"Payload", check.PromotionToClaim->Payload},
            {"Signature", check.PromotionToClaim->Signature}};
}

/// Sends the claim of a code's deed, and pays the offer with the deed's end once the service has taken it. A claim
/// that gets no answer stays in the save, for the next tap of the code or the next start to send again.
Task<PromotionOffer> ClaimKept(PromotionOffer offer, game::PendingDeed deed) {
    const Json details = Deeds::DetailsOf(deed);
    offer.PendingPromotion =
        PendingPromotion{.Payload = details.value("Payload", ""), .Signature = details.value("Signature", "")};
    const PromoCodeCommandResult claim =
        co_await ServiceLocator::PromotionCodeManager->ClaimPromotion(*offer.PendingPromotion, deed.key());
    if (!Deeds::IsAnswered(claim)) {
        Log.Warn("The claim of a code got no answer; it is sent again later ({})", claim.ErrorCode);
        co_return Refused(offer, claim.ErrorCode);
    }
    if (!claim.Successful) {
        Log.Warn("Claim was not successful {}", claim.ErrorCode);
        co_await Deeds::Finish(deed.key());
        co_return Refused(offer, claim.ErrorCode);
    }
    // Another attempt of the same deed may have paid it meanwhile.
    if (IsApplied(offer.PromoCode)) {
        co_await Deeds::Finish(deed.key());
        co_return Refused(offer, PromoErrorCodes::UserAlreadyClaimedPromoCode);
    }
    offer.ResourceGrants.clear();
    offer.IsGratisAccount = false;
    if (!ParseContents(details.value("Contents", ""), offer)) {
        co_await Deeds::Finish(deed.key());
        co_return Refused(offer, PromoErrorCodes::UnknownErrorCode);
    }
    // The payment and the deed's end reach the save together.
    std::vector<Task<game::PlayerCommandResult>> booked = EnqueueTogether(
        {ApplyTrustedPromotionCodeCommand::Create(
             {.PromotionCode = offer.PromoCode, .Grants = offer.ResourceGrants, .IsGratis = offer.IsGratisAccount}),
         ForgetPendingDeedCommand::Create(deed.key())});
    for (Task<game::PlayerCommandResult>& command : booked) {
        co_await command;
    }
    offer.IsApplied = true;
    offer.Successful = true;
    co_return offer;
}

} // namespace

Task<PromotionOffer> ShopManager::ApplyPromotionCode(std::string promotionCodeIn, bool autoApply) {
    PromotionOffer offer{.PromoCode = NormalizedPromotionCode(promotionCodeIn)};
    if (IsApplied(offer.PromoCode)) {
        co_return Refused(offer, PromoErrorCodes::UserAlreadyClaimedPromoCode);
    }
    // The service has used the code up for a claim whose answer never came: only that claim can still pay it.
    if (const game::PendingDeed* kept = Deeds::Find(ClaimSubjectOf(offer.PromoCode)); kept && autoApply) {
        co_return co_await ClaimKept(std::move(offer), *kept);
    }

    const CheckPromoCommandResult check =
        co_await ServiceLocator::PromotionCodeManager->CheckPromotion(offer.PromoCode);
    if (!check.Successful) {
        Log.Info("Claim was not successful {}", check.ErrorCode);
        co_return Refused(offer, check.ErrorCode);
    }
    if (!ParseContents(check.Contents, offer)) {
        co_return Refused(offer, PromoErrorCodes::UnknownErrorCode);
    }
    offer.PendingPromotion = check.PromotionToClaim;
    if (!autoApply) {
        offer.Successful = true;
        co_return offer;
    }

    // The service counts the claim, so it comes before the goods: a code that it refuses pays nothing.
    const std::string subject = ClaimSubjectOf(offer.PromoCode);
    if ((co_await Deeds::Begin(subject, ClaimDetails(check))).empty()) {
        co_return Refused(offer, PromoErrorCodes::UnknownErrorCode);
    }
    const game::PendingDeed* deed = Deeds::Find(subject);
    if (!deed) {
        // Another attempt of the same code has had its answer meanwhile.
        co_return Refused(offer, PromoErrorCodes::UserAlreadyClaimedPromoCode);
    }
    co_return co_await ClaimKept(std::move(offer), *deed);
}

Task<> ShopManager::SendKeptPromotionClaims() {
    for (game::PendingDeed& deed : Deeds::Kept(ClaimSubject)) {
        const std::string code = deed.subject().substr(ClaimSubject.size());
        if (IsApplied(code)) {
            co_await Deeds::Finish(deed.key());
            continue;
        }
        const PromotionOffer offer = co_await ClaimKept({.PromoCode = code}, std::move(deed));
        Log.Info("A claim of a code sent again: {}", offer.Successful ? "paid" : "not paid");
    }
}

} // namespace glimmer
