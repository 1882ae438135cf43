#pragma once

#include "schema/grants.pb.h"
#include "services/promo/PromoCodeManager.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmer {

/// What became of a promotion code.
struct PromotionOffer {
    /// Upper case, without blanks around it.
    std::string PromoCode;
    /// The code was accepted and, when it was to be applied, claimed and paid.
    bool Successful = false;
    /// Why not: 5005 when this player has used the code, 1000 for contents that name nothing known, or the service's.
    int ErrorCode = PromoErrorCodes::OK;
    /// The contents held the line "GRATIS": the account gets subscriber rewards without a subscription.
    bool IsGratisAccount = false;
    /// Resource grants, in the order of the contents' lines.
    std::vector<game::Grant> ResourceGrants;
    bool IsApplied = false;
    std::optional<glimmer::PendingPromotion> PendingPromotion;
};

} // namespace glimmer
