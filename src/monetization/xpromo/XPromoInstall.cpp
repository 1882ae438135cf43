/*
 * Hooks the cross-promotion manager into start-up in two steps: discovery creates it and hands
 * over the delivered text, and a loaded player then makes it build the list from that text.
 */
#include "base/GameState.h"
#include "base/Installation.h"
#include "monetization/xpromo/XPromoManager.h"
#include "services/discovery/ProductCatalogManager.h"

namespace glimmer {

void InstallCrossPromotions(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Discovered, SL::XPromo, [] {
        SL::XPromo.Emplace();
        if (const std::string& payload = GameState::ProductConfiguration->XPromosPayload; !payload.empty()) {
            SL::XPromo->Init(payload);
        }
    });
    install.At(Moment::PlayerLoaded, SL::XPromo, [] {
        // The slot is filled by the discovery step, so without that step there is nothing to do
        // here.
        if (SL::XPromo) {
            SL::XPromo->OnPlayerLoaded();
        }
    });
}

} // namespace glimmer
