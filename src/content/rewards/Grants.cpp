/*
 * Builds plain resource grants and answers two questions about a grant from its type and subject
 * id.
 */
#include "content/rewards/Grants.h"

#include "content/KnownETs.h"

#include <algorithm>
#include <array>

namespace glimmer {

game::Grant MakeResourceGrant(int resourceEtid, int amount) {
    game::Grant grant;
    grant.set_grant_type(game::ResourceGrant);
    grant.set_grant_subject_id(resourceEtid);
    grant.set_grant_amount(amount);
    return grant;
}

bool IsSameAs(const game::Grant& grant, const game::Grant& other) {
    // Expiry, loot and requirements are not compared either, so two expiring grants of one
    // resource match even when they last for different times.
    return grant.grant_type() == other.grant_type() && grant.grant_subject_id() == other.grant_subject_id();
}

bool IsTileSetCurrency(const game::Grant& grant) {
    // A currency missing from this list is not recognised, so a new tile set's currency has to be
    // added here.
    static constexpr std::array Currencies{KnownETs::ResourceTileSetSchool, KnownETs::ResourceTileSetRainbow,
                                           KnownETs::ResourceTileSetSandwich, KnownETs::ResourceTileSetFruits,
                                           KnownETs::ResourceTileSetSweets};
    return std::ranges::find(Currencies, grant.grant_subject_id()) != Currencies.end();
}

} // namespace glimmer
