#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

class AlbumCardPackIapOffersUI;

/// One card-pack product with its store price, bought with one tap.
class AlbumCardPackOfferUI final : public Behaviour {
public:
    void Init(AlbumCardPackIapOffersUI& containerUI, int iapEtid);

    int IapEtid() const { return _iapEtid; }
    Element<> Container{this, "container"};

private:
    Task<> OnPurchaseButtonClick();

    Element<TextLabel> PurchasePrice{this, "purchasePrice"};
    Element<TextLabel> ProductName{this, "productName"};
    Element<> ProductIcon{this, "productIcon"};
    Tap _purchase{this, "purchaseButton", &AlbumCardPackOfferUI::OnPurchaseButtonClick};
    Ref<AlbumCardPackIapOffersUI> _containerUI;
    int _iapEtid = 0;
    bool _purchaseInProcess = false;
};

/// The album's card-pack offers, in the reminder dialog and beside the album's prize wheel.
class AlbumCardPackIapOffersUI final : public Behaviour {
public:
    /// The offers, in the order in which they are shown.
    static const std::vector<int>& OfferEtids();

    void Display();
    /// True once the product has been bought and its celebration, packs included, has closed.
    Task<bool> BeginIAPPurchase(int iapEtid);

private:
    Elements<AlbumCardPackOfferUI> CardPackOffers{this, "cardPackOffers"};
};

} // namespace glimmer
