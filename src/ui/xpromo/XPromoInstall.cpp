#include "base/GameState.h"
#include "base/Installation.h"
#include "monetization/xpromo/XPromoManager.h"
#include "services/discovery/ProductCatalogManager.h"
#include "ui/xpromo/XPromoDialog.h"

namespace glimmer {
namespace {

class XPromoDialogPresenter final : public XPromoPresenter {
public:
    Task<bool> ShowXPromo(XPromo promotion) override { return XPromoDialog::Display(std::move(promotion)); }
};

} // namespace

void InstallCrossPromotions(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::XPromoPresenter, [] { SL::XPromoPresenter.Emplace<XPromoDialogPresenter>(); });
    install.At(Moment::Discovered, SL::XPromo, [] {
        SL::XPromo.Emplace();
        if (const std::string& payload = GameState::ProductConfiguration->XPromosPayload; !payload.empty()) {
            SL::XPromo->Init(payload);
        }
    });
    install.At(Moment::PlayerLoaded, SL::XPromo, [] {
        if (SL::XPromo) {
            SL::XPromo->OnPlayerLoaded();
        }
    });
}

} // namespace glimmer
