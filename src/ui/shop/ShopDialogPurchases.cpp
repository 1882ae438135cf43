/*
 * Runs the shop's purchases and the alerts and celebrations around them. BeginPurchase pays with
 * the player's currency through a command, BeginIAPPurchase pays through the platform's store, and
 * both hold the same flag, so one purchase runs at a time. Each works out the goods first, holds
 * the gem counter, pays, and on success starts CelebrateAndFly without waiting for it, marks the
 * result as bought and lays the shop out again. The static helpers do not touch a particular shop,
 * so other screens can use the same checks and celebrations.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/economy/GrantManager.h"
#include "commands/economy/ShopCommands.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/shop/ShopItems.h"
#include "player/Player.h"
#include "services/trace/Trace.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/dialogs/rewards/RewardSteps.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/shop/ShopDialog.h"
#include "ui/widgets/rewards/Doober.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ShopDialog"};

/// False, after telling the player, for a subscription.
Task<bool> RefuseIfSubscription(bool isSubscription) {
    // Takes a plain bool and not the product, so nothing the caller owns has to outlive the alert.
    if (!isSubscription) {
        co_return true;
    }
    co_await AlertDialog::Display(Loc::alize("subscription_not_sold_header"), Loc::alize("subscription_not_sold_body"),
                                  {}, /*systemLayer=*/true);
    co_return false;
}

/// The store product of an item, or null with the reason logged.
const game::EntityTemplate* FindProduct(int productId) {
    const game::EntityTemplate* const product = GameState::Player->GetEntityTemplateById(productId);
    if (!product) {
        // A missing product falls through to the last return, which then answers null; one without
        // store data returns null at once. Callers therefore have a single null check to make.
        Log.Error("Couldn't find an entity template by id {}", productId);
    } else if (!product->components().has_iap()) {
        Log.Error("{} was not a valid IAP et", productId);
        return nullptr;
    }
    return product;
}

// Used both for the count-up and for the wait after it, so that the counter is not reset in the
// middle of its animation.
constexpr float CountUpSeconds = 1;

} // namespace

void ShopDialog::HoldGemCounter() {
    if (CoinWidget) {
        CoinWidget->HoldAmount();
    }
}

Task<> ShopDialog::CelebrateAndFly(std::vector<game::Grant> goods) {
    // Counted before the goods are moved into the celebration below, after which the list can no
    // longer be read.
    const int gems = GemsOf(goods);
    if (CoinWidget) {
        CoinWidget->Withhold(gems);
    }
    co_await IAPCelebrationDialog::Display(std::move(goods), /*isSystemDialog=*/true);
    // Nothing flies when the goods hold no gems or the counter is out of sight, for instance
    // because its tab was left during the celebration. The count-up below still runs, so the
    // counter does not stay held.
    if (CoinWidget && gems > 0 && CoinWidget->ActiveInHierarchy()) {
        co_await Doober::Spawn(nullptr, *CoinWidget->IconRt, KnownETs::Coins);
    }
    if (CoinWidget) {
        CoinWidget->CountWithheld(CountUpSeconds);
        co_await DelaySeconds(CountUpSeconds);
        // Follows the balance again.
        CoinWidget->Init(KnownETs::Coins);
    }
}

Task<bool> ShopDialog::CheckIAPNotLoaded(const ShopViewItem* item) {
    // The item id is copied out here, before the coroutine starts, so the pointer need not stay
    // valid while the alert is open. True means that the store has loaded, whatever the name
    // suggests.
    return CheckStoreLoaded(item ? std::optional(item->ShopItem.item_id()) : std::nullopt);
}

Task<bool> ShopDialog::CheckNotSubscription(const game::EntityTemplate& product) {
    // A product with a subscription group counts as a subscription. The group is read at the call,
    // so the reference is not kept across the alert.
    return RefuseIfSubscription(!product.components().iap().subscription_group_id().empty());
}

Task<bool> ShopDialog::CheckStoreLoaded(std::optional<std::string> itemId) {
    // A missing store manager is treated like one that is still loading: the attempt is counted,
    // the player is told and the answer is false.
    if (ServiceLocator::IapManager && ServiceLocator::IapManager->HasCompletedLoading()) {
        co_return true;
    }
    if (itemId) {
        Stats::Count(StatsAction::shop_iap_not_loaded, StatsProp::item_id, *itemId);
    } else {
        Stats::Count(StatsAction::shop_iap_not_loaded);
    }
    co_await AlertDialog::Display(Loc::alize("iap_not_available_android_header"),
                                  Loc::alize("iap_not_available_android_body"), {}, /*systemLayer=*/true);
    co_return false;
}

Task<> ShopDialog::AlertUnlessBought(std::string errorReason, bool systemLayer) {
    // Compared with the store's exact reason text. Other failures show nothing here; the shop's
    // own purchase has already logged them.
    if (errorReason == "UserCancelled") {
        co_await AlertDialog::Display(Loc::alize("PurchaseCancelled_Header"), Loc::alize("PurchaseCancelled_Body"), {},
                                      systemLayer);
    }
}

void ShopDialog::CelebrateGrants(std::vector<game::Grant> grants) {
    // WrapErrors takes the task over, so the caller goes on while the celebration is still
    // showing.
    WrapErrors(IAPCelebrationDialog::Display(std::move(grants), /*isSystemDialog=*/true));
}

void ShopDialog::CelebrateIAPPurchase(const game::EntityTemplate& iapEt) {
    CelebrateGrants(GetRequirementPassingFlattenedAndOtherGrants(iapEt));
}

Task<> ShopDialog::AwaitCelebrateGrants(std::vector<game::Grant> grants) {
    return IAPCelebrationDialog::Display(std::move(grants), /*isSystemDialog=*/true);
}

Task<> ShopDialog::AwaitCelebrateIAPPurchase(const game::EntityTemplate& iapEt, bool useSystem) {
    return IAPCelebrationDialog::Display(GetRequirementPassingFlattenedAndOtherGrants(iapEt), useSystem);
}

std::vector<game::Grant> ShopDialog::GetRequirementPassingFlattenedAndOtherGrants(const game::EntityTemplate& iapEt) {
    // Filtered before flattening, so a grant that the player does not qualify for is never added
    // into a total. For example, 100 and 50 of one resource become 150, but only 100 if the grant
    // of 50 fails its requirement.
    return GrantManager::GetFlattenedAndOtherGrants(
        GrantManager::GetRequirementPassingGrants(iapEt.components().iap().grants()));
}

std::vector<game::Grant> ShopDialog::GetRequirementPassingFlattenedAndOtherGrants(const ShopViewItem& item) {
    return GrantManager::GetFlattenedAndOtherGrants(
        GrantManager::GetRequirementPassingGrants(item.ShopItem.contents()));
}

Task<> ShopDialog::ShowLoadingScreen(std::string title) {
    return LoadingScreen::Display(std::move(title));
}

Task<> ShopDialog::HideLoadingScreen() {
    return LoadingScreen::Hide();
}

Task<bool> ShopDialog::BeginPurchase(ShopViewItem item) {
    if (_isPurchasing) {
        co_return false;
    }
    // Released on every way out, including the early returns and an exception, so a refused
    // purchase does not block the next tap.
    const ScopeGuard purchasing = HoldFlag(_isPurchasing);
    const std::string itemId = item.ShopItem.item_id();
    Trace::Log("Shop Purchase " + itemId);
    Stats::Count(StatsAction::shop_begin_currency_purchase, StatsProp::item_id, itemId);

    // Worked out again at the tap, as the price drawn on the entry may be out of date by now.
    const std::optional<RequirementList> price = GetCost(item.ShopItem, *GameState::Player, GameTime::Now());
    if (!price || price->empty()) {
        // The command would refuse it, and a refusal ends the game.
        ReRenderView();
        co_return false;
    }
    if (const RequirementResult affordable = RequirementManager::CheckRequirements(*price); !affordable) {
        // The shop can be destroyed while the alert waits for the player, so it is tested before
        // any member is used again.
        const Ref<ShopDialog> shop = this;
        const bool wantsGems =
            co_await AlertDialog::DisplayOutOfPremium(std::vector<game::Requirement>(price->begin(), price->end()));
        if (!shop) {
            co_return false;
        }
        // Laid out in tabs, the shop turns to its gems.
        if (wantsGems && Tabs && Tabs->ActiveTab()) {
            Tabs->SetTabActive(ShopManager::ShopTabIap);
        }
        ReRenderView();
        co_return false;
    }

    Log.Info("Beginning purchase of {}", itemId);
    // Taken before paying, because which grants pass depends on the player's state, and the
    // purchase itself changes that.
    std::vector<game::Grant> goods = GetRequirementPassingFlattenedAndOtherGrants(item);
    // The command is told which shop the entry was bought from, chosen by the same test that
    // picked the view in DoInitialLayout.
    const int shownShop = IsSmallShop() ? KnownETs::SmallShopEtid : KnownETs::MainShopEtid;
    HoldGemCounter();
    // Saved as it is paid, before it is celebrated: a crash a moment later neither takes back what the player saw
    // bought nor leaves its spending reported for a purchase that never was.
    const game::PlayerCommandResult result = co_await EnqueueAndSave(
        PurchaseShopItemCommand::Create({.ShopItemId = item.ShopItem.item_id(), .ShopId = shownShop}));
    if (result.successful()) {
        WrapErrors(CelebrateAndFly(std::move(goods)));
        _result.DidPurchase = true;
    }
    // Runs after a refused command too, so that the entries show the player's present state either
    // way.
    ReRenderView();
    co_return result.successful();
}

Task<bool> ShopDialog::BeginIAPPurchase(ShopViewItem item) {
    if (_isPurchasing) {
        co_return false;
    }
    const ScopeGuard purchasing = HoldFlag(_isPurchasing);
    // Asked before anything is counted as begun; the check counts a store that has not loaded as
    // its own event, with the item's id.
    if (!co_await CheckIAPNotLoaded(&item)) {
        co_return false;
    }
    const int productId = item.ShopItem.iap_entity_template_id();
    Stats::Count(StatsAction::shop_begin_iap_purchase, StatsProp::item_id, item.ShopItem.item_id());
    const game::EntityTemplate* const found = FindProduct(productId);
    if (!found) {
        co_return false;
    }
    // A copy, for the template may be replaced while the store works.
    const game::EntityTemplate product = *found;
    const std::string productName = GameState::Player->Templates().GetEntityTemplateName(productId);
    Trace::Log("Begin IAP " + productName);
    Log.Info("Beginning IAP purchase of {}", productId);

    if (!co_await CheckNotSubscription(product)) {
        co_return false;
    }

    // Read before the store grants anything, as the goods that pass may differ once the player
    // owns the product.
    std::vector<game::Grant> goods = GetRequirementPassingFlattenedAndOtherGrants(product);
    PurchaseResult bought;
    HoldGemCounter();
    {
        // The block ends the overlay's life before any alert or celebration opens, while the
        // outcome, declared outside it, lives on.
        LoadingOverlay overlay(Loc::alize(LocalizationSheet::Shop, "processing_order"));
        co_await overlay.Shown();
        bought = co_await ServiceLocator::IapManager->PurchaseConsumable(product, "shop");
        co_await overlay.Hide();
    }
    if (!bought.Successful) {
        if (CoinWidget) {
            // Ends the hold taken before the purchase, so that the counter follows the balance
            // again; on success CelebrateAndFly does this at its end.
            CoinWidget->Init(KnownETs::Coins);
        }
        Trace::Log("Failed IAP " + productName);
        Log.Info("Failed to purchase {}: {}", productName, bought.ErrorReason);
        co_await AlertUnlessBought(bought.ErrorReason);
        co_return false;
    }
    // An id of 0 means that the entry belongs to no limited offer. The offer is marked complete
    // before the shop is laid out again, so that the new layout can take it into account.
    if (item.ShopItem.lto_entity_template_id() != 0 && ServiceLocator::LTO) {
        co_await ServiceLocator::LTO->MarkLtoPurchaseComplete(item.ShopItem.lto_entity_template_id());
    }
    Trace::Log("Successful IAP " + productName);
    WrapErrors(CelebrateAndFly(std::move(goods)));
    _result.DidPurchase = true;
    ReRenderView();
    co_return true;
}

} // namespace glimmer
