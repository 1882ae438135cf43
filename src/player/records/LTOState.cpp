/*
 * Decides from the completed flag whether an offer can be bought, and reads the offer's template
 * only after a purchase.
 */
#include "player/records/LTOState.h"

#include "content/ET.h"
#include "schema/economy_state.pb.h"
#include "schema/templates.pb.h"

namespace glimmer {

bool CanStillPurchase(const game::LTOState& state) {
    if (!state.current_is_completed()) {
        return true;
    }
    // A completed offer whose template is not found cannot be bought again.
    const game::EntityTemplate* offer = ET::Get(state.entity_template_id());
    return offer && offer->components().lto().can_purchase_multiple_times();
}

} // namespace glimmer
