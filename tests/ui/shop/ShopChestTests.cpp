#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/economy/ShopCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "support/Finger.h"
#include "support/game/AdTest.h"
#include "support/game/ScriptedStore.h"
#include "ui/shop/RemoveAdsForeverBundleDialog.h"
#include "ui/shop/ShopDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

/// The shop's chest row with the ads' stand-ins, which show no placeholders: the test plays the video's part.
class ShopChests : public AdTest {
protected:
    ShopChests() {
        Sdk().ShowsPlaceholders = false;
        UseShopWithScriptedStore();
        UseContent({R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {"turnProgressChest": {
            "shopRvChest": {"chestType": "wood", "shopRvCooldownSeconds": 3600, "grants": [
                {"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": 92653}]}}}})"});
    }

    static AdCallbacks& Video() { return Sdk().Callbacks(AdFormat::Rewarded); }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }

    void CloseVideo(bool watched) {
        if (watched) {
            Video().RewardReceived.Raise(Rewarded, Sdk().Describe(Rewarded));
            EXPECT_TRUE(TookError("Rewarded video completed"));
        }
        Video().Hidden.Raise(Rewarded, Sdk().Describe(Rewarded));
        EXPECT_TRUE(TookError("Rewarded video closed"));
        RunFor(1s);
    }

    /// Taps the video chest twice, watches the one video that it shows, and waits for the chest to open.
    void WatchTheChestsVideo() {
        DoubleTapOn("rvChestButton");
        CloseVideo(/*watched=*/true);
        WaitFor("ChestOverlayDialog");
    }
};

TEST_F(ShopChests, AVideoNotWatchedLeavesTheChestToTryAgainAndAWatchedOneStartsItsCooldown) {
    StartAds();
    const int gems = Gems();
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "test"));
    RunFor(1s);
    TapOn("rvChestButton");
    CloseVideo(/*watched=*/false);
    EXPECT_TRUE(TookError("Failed to complete ad"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Sdk().Shows.size(), 1U);

    LetSdkAnswer();
    WatchTheChestsVideo();
    EXPECT_EQ(Sdk().Shows.size(), 2U);
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_EQ(ToDateTime(Record().cosmetics_state().last_shop_chest_rv()), GameTime::Now());
    EXPECT_EQ(_stats.Of(StatsAction::shop_chest_claimed).size(), 1U);
}

// Before the first video has loaded, a tap on the video chest says that no video is ready yet, where it did nothing;
// the row takes the next tap once one is.
TEST_F(ShopChests, ATapBeforeAVideoIsReadySaysSoAndTheChestStays) {
    // No interstitial stands in for the video.
    Sdk().SilentAdUnits = {Interstitial, HighInterstitial};
    const int gems = Gems();
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "test"));
    RunFor(1s);
    ASSERT_FALSE(Ads().IsRewardedVideoAvailable());
    TapOn("rvChestButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("rv_not_available_body")));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_TRUE(Sdk().Shows.empty());
    EXPECT_EQ(Gems(), gems);

    StartAds();
    WatchTheChestsVideo();
    EXPECT_EQ(Sdk().Shows.size(), 1U);
    EXPECT_EQ(Gems(), gems + 5);
}

// The chest is decided by what the player holds, not by the row's last drawing: a chest that another shop view opened
// while this row showed it ready is not offered for a video again, and a claim whose video played while another claim
// opened it pays nothing more and says that the chest was opened.
TEST_F(ShopChests, AChestOpenedOnAnotherPathPaysOnceAndALateClaimSaysSo) {
    StartAds();
    const int gems = Gems();
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "test"));
    RunFor(1s);
    const auto openElsewhere = [] {
        ASSERT_TRUE(Await(Enqueue(ShopChestCommand::Create({.IsRv = true}))).successful());
    };
    openElsewhere();
    ASSERT_EQ(Gems(), gems + 5);
    TapOn("rvChestButton");
    RunFor(1s);
    EXPECT_TRUE(Sdk().Shows.empty()) << "no video for a chest already open";
    EXPECT_EQ(WaitFor("rvChestTimerSwitch").Get<std::string>("current"), "cooldown");

    PassTime(3600s);
    RunFor(1s);
    ASSERT_EQ(WaitFor("rvChestTimerSwitch").Get<std::string>("current"), "active");
    TapOn("rvChestButton");
    ASSERT_TRUE(RunUntil([] { return Sdk().Shows.size() == 1U; }));
    openElsewhere();
    CloseVideo(/*watched=*/true);
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("shop_chest_opened_header")));
    EXPECT_EQ(Gems(), gems + 10) << "one chest for each cool-down";
    EXPECT_FALSE(IsShowing("ChestOverlayDialog"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_EQ(WaitFor("rvChestTimerSwitch").Get<std::string>("current"), "cooldown");
}

class RemoveAdsBundle : public UITest {
protected:
    RemoveAdsBundle() : _store(UseShopWithScriptedStore()) {}

    ScriptedStore& _store;
};

TEST_F(RemoveAdsBundle, ItsStruckPriceIsTheFullProductsElseOneWorkedBackFromItsDiscountElseNone) {
    struct Case {
        const char* Offer;
        bool StoreLoaded;
        const char* Price;
        /// Empty where the dialog strikes no price out.
        const char* Before;
    };
    for (const auto& [offer, loaded, price, before] : {
             Case{R"({})", false, "Buy", "Was $9.99"},
             Case{R"({"normalIapEntityTemplateId": null})", false, "Buy", "Was $10"},
             Case{R"({"normalIapEntityTemplateId": null})", true, "$4.99", "Was $10"},
             Case{R"({"normalIapEntityTemplateId": null, "realDiscountPercentage": null})", true, "$4.99", ""},
         }) {
        UseContent({fmt::format(R"({{"entityTemplateId": "e_no_ads_bundle_1", "components": {{"lto": {}}}}})", offer)});
        _store.Loaded = loaded;
        const Task<bool> shown = RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/false);
        EXPECT_EQ(WaitFor("RemoveAdsForeverBundleDialog/priceText").Get<std::string>("text"), price) << offer;
        const char* const struck = "RemoveAdsForeverBundleDialog/beforeDiscountPrice";
        EXPECT_EQ(IsShowing(struck) ? Find(struck)->Get<std::string>("text") : "", before) << offer;
        TapOn("RemoveAdsForeverBundleDialog/closeButton");
        EXPECT_FALSE(Await(shown));
    }
}

TEST_F(RemoveAdsBundle, ItIsOfferedUnderItsExperimentAndAnAutomaticOneRestsADayAfterClosing) {
    EXPECT_FALSE(RemoveAdsForeverBundleDialog::ShouldShow());
    EXPECT_EQ(RemoveAdsForeverBundleDialog::GetIapEtid(), KnownETs::NoAdsBundle1);
    SetVariant("remove_ads_bundle", 2);
    EXPECT_TRUE(RemoveAdsForeverBundleDialog::ShouldShow());
    EXPECT_EQ(RemoveAdsForeverBundleDialog::GetIapEtid(), KnownETs::NoAdsBundle2);

    // Opened by the player, it sets no pause.
    Task<bool> offer = RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/false);
    TapOn("RemoveAdsForeverBundleDialog/closeButton");
    EXPECT_FALSE(Await(offer));
    EXPECT_TRUE(RemoveAdsForeverBundleDialog::ShouldShow());

    offer = RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/true);
    TapOn("RemoveAdsForeverBundleDialog/closeButton");
    EXPECT_FALSE(Await(offer));
    PassTime(23h + 59min);
    EXPECT_FALSE(RemoveAdsForeverBundleDialog::ShouldShow());
    PassTime(1min);
    EXPECT_TRUE(RemoveAdsForeverBundleDialog::ShouldShow());

    offer = RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/false);
    TapOn("RemoveAdsForeverBundleDialog/purchaseButton");
    RunFor(2s);
    TapOn("IAPCelebrationDialog/clickCatch");
    EXPECT_TRUE(Await(offer));
    EXPECT_TRUE(Player().AreAdsDisabled());
    EXPECT_FALSE(RemoveAdsForeverBundleDialog::ShouldShow());
}

} // namespace
} // namespace glimmer::test
