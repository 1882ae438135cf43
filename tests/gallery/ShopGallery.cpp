#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/offers/OfferCommands.h"
#include "content/KnownETs.h"
#include "gallery/Gallery.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/shop/ShopManager.h"
#include "player/experiments/ExperimentManager.h"
#include "support/game/Rewards.h"
#include "support/game/ScriptedStore.h"
#include "ui/dialogs/AlertDialog.h"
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

/// What a video chest's claim says when another claim opened the chest while its video played.
TEST_F(Gallery, ShopChestOpenedAlert) {
    WrapErrors(AlertDialog::Display(Loc::alize("shop_chest_opened_header"),
                                    Loc::alize("shop_chest_opened_body", {{"time", "59m 59s"}}), {},
                                    /*systemLayer=*/true));
}

/// What the shop's wheel says when another path spun it, before its video or while it played.
TEST_F(Gallery, ShopWheelSpunAlert) {
    WrapErrors(AlertDialog::Display(Loc::alize("shop_wheel_spun_header"),
                                    Loc::alize("shop_wheel_spun_body", {{"time", "3h 59m"}}), {},
                                    /*systemLayer=*/true));
}

TEST_F(ShopGallery, ShopDialog) {
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "gallery"));
}

// The shop's shelves one to a tab, on the special offers, with one running.
TEST_F(ShopGallery, ShopDialogInTabs) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}})");
    Player().Experiments()->ReceiveRemoteConfig({});
    ServiceLocator::LTO.Emplace().Init();
    Run(ServiceLocator::LTO->StartCommand(606003));
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "gallery"));
    RunFor(1s);
    FindView<ShopDialog>()->BuildAllViews();
}

TEST_F(ShopGallery, ShopDialogWithATicket) {
    UseContent({FeatureGate("e_feature_skip_its", true)});
    RunFor(16s);
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "gallery"));
}

TEST_F(ShopGallery, ShopDialogWithTheRouletteAndTheStoreLoading) {
    SetVariant("roulette_shop", 2);
    dynamic_cast<ScriptedStore&>(*ServiceLocator::IapManager).Loaded = false;
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "gallery"));
}

TEST_F(ShopGallery, ShopItemLTOView) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}})");
    Player().Experiments()->ReceiveRemoteConfig({});
    ServiceLocator::LTO.Emplace().Init();
    Run(ServiceLocator::LTO->StartCommand(606003));
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "gallery"));
    RunFor(1s);
    Await(Scene::Root().GetComponentInChildren<ScrollingListView>()->SnapToCell(2));
}

TEST_F(ShopGallery, ShopItemBundleView) {
    UseContent({R"({"entityTemplateId": "e_shop_chests_catalog", "components": {"shopCatalog": {"contents": [
        {"itemId": "no_ads", "iapEntityTemplateId": 112791, "itemHeight": 380,
         "itemLayout": {"path": "UI/Shop/Items/BundleItem"}}]}}})"});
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

namespace glimmer::test {
namespace {

TEST_F(GameGallery, ShopTabContent) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    TapOn("shopTabButton");
    RunFor(2s);
}

} // namespace
} // namespace glimmer::test
