#include "monetization/shop/ShopManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/economy/PromotionCodeCommands.h"
#include "common/Containers.h"
#include "common/Parse.h"
#include "common/Text.h"
#include "content/rewards/Grants.h"
#include "engine/core/Logger.h"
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

} // namespace

Task<PromotionOffer> ShopManager::ApplyPromotionCode(std::string promotionCodeIn, bool autoApply) {
    PromotionOffer offer{.PromoCode = NormalizedPromotionCode(promotionCodeIn)};
    if (Contains(GameState::Player->Record().applied_promotion_codes(), offer.PromoCode)) {
        co_return Refused(offer, PromoErrorCodes::UserAlreadyClaimedPromoCode);
    }

    const CheckPromoCommandResult check =
        co_await ServiceLocator::PromotionCodeManager->CheckPromotion(offer.PromoCode);
    if (!check.Successful) {
        Log.Info("Check was not successful {}", check.ErrorCode);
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
    const PromoCodeCommandResult claim =
        co_await ServiceLocator::PromotionCodeManager->ClaimPromotion(*check.PromotionToClaim);
    if (!claim.Successful) {
        Log.Warn("Claim was not successful {}", claim.ErrorCode);
        co_return Refused(offer, claim.ErrorCode);
    }
    co_await Enqueue(ApplyTrustedPromotionCodeCommand::Create(
        {.PromotionCode = offer.PromoCode, .Grants = offer.ResourceGrants, .IsGratis = offer.IsGratisAccount}));
    offer.IsApplied = true;
    offer.Successful = true;
    co_return offer;
}

} // namespace glimmer
