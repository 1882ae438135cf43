/*
 * Sells the album's card packs. The container pairs a fixed list of product ids with the offer
 * views of its layout. Each view draws its own price, name and icon, and hands a tap back to the
 * container, which runs the purchase.
 */
#include "ui/album/AlbumCardPackOffers.h"

#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "player/Player.h"
#include "ui/framework/UIManager.h"
#include "ui/prompts/PromptPurchase.h"

namespace glimmer {

GLIMMER_SCRIPT(AlbumCardPackOfferUI);
GLIMMER_SCRIPT(AlbumCardPackIapOffersUI);

namespace {

/// Where the store's reports place these purchases.
constexpr char PurchaseLocation[] = "no_more_energy_dialog";

} // namespace

void AlbumCardPackOfferUI::Init(AlbumCardPackIapOffersUI& containerUI, int iapEtid) {
    _containerUI = Ref(&containerUI);
    _iapEtid = iapEtid;
    // The callback reads _iapEtid when it runs, so the id has to be stored before this call.
    DrawStorePrices(*this, [this] { PurchasePrice->SetText(PromptPriceText(_iapEtid)); });
    if (const game::EntityTemplate* product = GameState::Player->GetEntityTemplateById(iapEtid)) {
        // A product without a title key leaves the name label as it was.
        if (!product->components().iap().loc_keys().title().empty()) {
            ProductName->SetText(Loc::alize(LocalizationSheet::Shop, product->components().iap().loc_keys().title()));
        }
        UIManager::SetIcon(*ProductIcon, *product);
    }
}

Task<> AlbumCardPackOfferUI::OnPurchaseButtonClick() {
    // A tap during a running purchase is dropped, and so is one with no container to buy through.
    if (_purchaseInProcess || !_containerUI) {
        co_return;
    }
    // Released however the purchase ends, so an error cannot leave the offer dead.
    const ScopeGuard busy = HoldFlag(_purchaseInProcess);
    co_await _containerUI->BeginIAPPurchase(_iapEtid);
}

const std::vector<int>& AlbumCardPackIapOffersUI::OfferEtids() {
    static const std::vector<int> offers{KnownETs::AlbumCardPackIap01, KnownETs::AlbumCardPackIap02,
                                         KnownETs::AlbumCardPackIap03};
    return offers;
}

void AlbumCardPackIapOffersUI::Display() {
    SetActive(true);
    const std::vector<int>& offers = OfferEtids();
    // The shorter list decides: three products and two views show the first two products. Views
    // beyond the products are not touched here.
    for (int i = 0; i < std::ssize(offers) && i < CardPackOffers.Count(); ++i) {
        AlbumCardPackOfferUI& offer = *CardPackOffers[i];
        offer.Container->SetActive(true);
        offer.Init(*this, offers[i]);
    }
}

Task<bool> AlbumCardPackIapOffersUI::BeginIAPPurchase(int iapEtid) {
    co_return co_await BuyFromPrompt(
        iapEtid, {.Location = PurchaseLocation, .CelebrateWhatWasGranted = true, .AlertWhenCancelled = true});
}

} // namespace glimmer
