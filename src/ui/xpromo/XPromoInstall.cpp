/*
 * Connects cross-promotions to the game's start-up and to its interstitials. The manager is
 * created at Discovered and reads the player at PlayerLoaded and again at DayTurned. GetXPromo
 * puts a promotion into the choice's Details, and CarriedXPromo takes it out again when the
 * interstitial is presented, so both must agree on the stored type.
 */
#include "base/GameState.h"
#include "base/Installation.h"
#include "content/KnownETs.h"
#include "monetization/xpromo/XPromoManager.h"
#include "services/discovery/ProductCatalogManager.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/xpromo/XPromoDialog.h"

namespace glimmer {
namespace {

// OfferXPromo presents nothing until one of these is installed, which happens at Bootstrap.
class XPromoDialogPresenter final : public XPromoPresenter {
public:
    Task<bool> ShowXPromo(XPromo promotion) override { return XPromoDialog::Display(std::move(promotion)); }
};

// A missing manager and a manager with nothing to offer both mean no candidate.
InterstitialChoice GetXPromo(const std::string& context) {
    const XPromoManager* const promotions = ServiceLocator::XPromo.Get();
    std::optional<XPromo> promotion = promotions ? promotions->GetXPromo() : std::nullopt;
    if (!promotion) {
        return std::nullopt;
    }
    InterstitialChoice choice = InterstitialPlanner::Wrap({true, "Xpromo"}, context, KnownETs::FeatureXPromo);
    choice->Details = std::move(*promotion);
    return choice;
}

/// The cross-promotion that the choice carries, with the dialog's answer.
Task<InterstitialPresented> OfferXPromo(std::optional<XPromo> promotion) {
    // The services are checked again here, because presenting is a separate step from choosing. If
    // one is missing, the answer is a default result.
    XPromoManager* const promotions = ServiceLocator::XPromo.Get();
    if (!promotions || !promotion || !ServiceLocator::XPromoPresenter) {
        co_return InterstitialPresented{};
    }
    co_return InterstitialPresented{.Accepted = co_await promotions->Display(std::move(*promotion))};
}

// The pointer form of any_cast gives null for empty or differently typed details instead of
// throwing, and that becomes no promotion.
std::optional<XPromo> CarriedXPromo(const InterstitialResult& res) {
    const XPromo* const promotion = std::any_cast<XPromo>(&res.Details);
    return promotion ? std::optional(*promotion) : std::nullopt;
}

} // namespace

void InstallCrossPromotions(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::XPromoPresenter, [] { SL::XPromoPresenter.Emplace<XPromoDialogPresenter>(); });
    install.At(Moment::Discovered, SL::XPromo, [] {
        SL::XPromo.Emplace();
        // With an empty payload the manager exists but is not initialised from one.
        if (const std::string& payload = GameState::ProductConfiguration->XPromosPayload; !payload.empty()) {
            SL::XPromo->Init(payload);
        }
    });
    // Shared by both moments below, and does nothing while either the manager or the player is
    // absent.
    const auto readForThePlayer = [] {
        if (SL::XPromo && GameState::Player) {
            SL::XPromo->OnPlayerLoaded();
        }
    };
    install.At(Moment::PlayerLoaded, SL::XPromo, readForThePlayer);
    // From discovery's answer of the new day, or again from the day before's.
    install.At(Moment::DayTurned, SL::XPromo, readForThePlayer);
    InterstitialCandidates.Offer("XPromo", {.Choose = &GetXPromo});
    InterstitialPresentations.Offer(
        "XPromo", {.Templates = {KnownETs::FeatureXPromo},
                   .Present = [](const InterstitialResult& res) { return OfferXPromo(CarriedXPromo(res)); }});
}

} // namespace glimmer
