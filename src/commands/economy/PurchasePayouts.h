#pragma once

#include "base/Offers.h"
#include "common/DateTime.h"
#include "schema/grants.pb.h"
#include "schema/templates.pb.h"

#include <vector>

namespace glimmer {

class Player;

/// What a product pays beyond its template's grants: the piggy bank's savings, an offer's bought state, the
/// progressive offer's step, the purchase wheel's spin. The booking of a purchase decides it from the player's record
/// and the content, so a product pays the same however the store delivers it, live or again at the next start.
struct PurchasePayout {
    /// Changes what the purchase changes on the player, and adds what it grants to `grants` (given after the
    /// product's own). A product that is not the feature's pays nothing.
    void (*Pay)(Player& player, const game::EntityTemplate& product, DateTime now, std::vector<game::Grant>& grants);
};

/// Taken in this order by the booking of every store purchase; each feature offers its own from its `Install`.
inline Offers<PurchasePayout> PurchasePayouts{"the purchases' payouts",
                                              {"PiggyBank", "LimitedTimeOffers", "ProgressiveOffer", "PrizeWheel"}};

} // namespace glimmer
