#include "base/ServiceLocator.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "gallery/Gallery.h"
#include "monetization/shop/ShopManager.h"
#include "support/game/ScriptedStore.h"
#include "ui/shop/RemoveAdsForeverBundleDialog.h"
#include "ui/shop/ShopDialog.h"
#include "ui/shop/SmallShopDialog.h"
#include "ui/shop/TicketPurchaseDialog.h"

namespace glimmer::test {
namespace {

/// The shop on the real content, with a loaded store and a player who can afford some of it.
class ShopGallery : public Gallery {
protected:
    void SetUp() override {
        Gallery::SetUp();
        UseShopWithScriptedStore();
        Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins, .Amount = 70, .Source = "gallery"}));
    }
};

TEST_F(ShopGallery, ShopDialog) {
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "gallery"));
}

TEST_F(ShopGallery, ShopDialogWithTheRouletteAndTheStoreLoading) {
    SetVariant("roulette_shop", 2);
    dynamic_cast<ScriptedStore&>(*ServiceLocator::IapManager).Loaded = false;
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "gallery"));
}

TEST_F(ShopGallery, SmallShopDialog) {
    WrapErrors(SmallShopDialog::Display(/*fromTab=*/false, "gallery"));
}

TEST_F(ShopGallery, TicketPurchaseDialog) {
    WrapErrors(TicketPurchaseDialog::Display());
}

TEST_F(ShopGallery, RemoveAdsForeverBundleDialog) {
    SetVariant("remove_ads_bundle", 2);
    WrapErrors(RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/false));
}

} // namespace
} // namespace glimmer::test
