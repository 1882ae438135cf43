/*
 * Drives the in-app purchase managers against a scripted desktop store, then checks what reached
 * the player's record, the store's transaction lists, the stats and the log. A test queues the
 * store's answers, buys through the manager held by ServiceLocator, and either awaits the task or
 * steps simulated time. The fixtures build on one another: the base offers buying and killing the
 * game, and the later ones add feature payouts, follow-up offers and subscription packages. Many
 * tests buy the same product live and again with a kill between payment and answer, and expect the
 * same result. The order within a simulated kill matters, because the player's record, the store
 * and the manager are each renewed separately.
 */
#include "app/Registry.h"
#include "commands/economy/PurchaseCommands.h"
#include "commands/economy/SubscriptionCommands.h"
#include "commands/offers/OfferCommands.h"
#include "common/DeploymentSettings.h"
#include "common/GameFile.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "events/ViewEventBus.h"
#include "monetization/iap/EditorIAPManager.h"
#include "monetization/iap/StoreIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/offers/ProgressiveIapManager.h"
#include "monetization/piggybank/PiggyBankCommands.h"
#include "monetization/piggybank/PiggyBankManager.h"
#include "platform/store/DesktopStore.h"
#include "player/experiments/ExperimentManager.h"
#include "player/records/Subscriptions.h"
#include "support/Stepping.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"
#include "support/game/HeldWhenCounted.h"
#include "support/game/Rewards.h"
#include "support/game/Texts.h"

#include <gmock/gmock.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using Answer = DesktopStore::Answer;

// The content sells this pack for $4.99 and grants 300 gems. The expectations of 300 gems and 499
// cents per purchase below rest on that.
constexpr int SmallGems = 600001;
// The Android binding "gems_small" with the bundle name in front. Another template bound to
// "gems_small" therefore ends up with this same store id.
constexpr char SmallGemsStoreId[] = "example.quillfen.glimmerhop.gems_small";

// Base fixture for all the tests here. The purchase goes through whatever manager ServiceLocator
// holds, so a test decides with Start or its own Emplace which platform's manager it exercises.
class Store : public CommandTest {
protected:
    Store() { UseEnglishTexts(); }

    static DesktopStore& Desk() { return StandIn<DesktopStore>(); }

    /// A new manager, as each start of the game makes, loaded.
    static AndroidIAPManager& Start() {
        // Replaces the manager of an earlier start, so a reference returned by a previous call
        // must not be used afterwards. Tests that restart go back through
        // ServiceLocator::IapManager.
        AndroidIAPManager& manager = ServiceLocator::IapManager.Emplace<AndroidIAPManager>();
        const Task<bool> loaded = manager.Init();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be
        // used in a function that returns one.
        EXPECT_TRUE(Await(loaded));
        return manager;
    }

    // Buys a consumable and waits for its result. The answers replace those left in the script,
    // and an empty list suits a purchase that is refused before it reaches the store. Answer::Lose
    // doesn't belong here, since that purchase stays incomplete; tests that need it keep the task
    // and step time themselves.
    static PurchaseResult Buy(int etid, std::vector<Answer> answers, std::vector<game::Grant> extra = {}) {
        Desk().ScriptedAnswers.assign(answers.begin(), answers.end());
        return Await(ServiceLocator::IapManager->PurchaseConsumable(Template(etid), "shop", std::move(extra)));
    }

    // Dereferences the lookup without a check, so the id must be in the content that the test has
    // loaded.
    static const game::EntityTemplate& Template(int etid) { return *Player().GetEntityTemplateById(etid); }
    static int Gems() { return Player().GetResourceValue(KnownETs::PremiumCurrency, Now()); }

    /// The process dies: the store that the next one makes knows only its file, and the game starts again.
    void KillAndStart() {
        Restart();
        StandIns::Reset();
        Start();
    }

    /// Starts a purchase, and has the game die a millisecond after the store took the money, before its answer
    /// arrived: the next start finds the transaction open, as a phone's store keeps it, and grants it.
    template <class Purchase>
    void CutOffByAKill(Purchase purchase) {
        // With this answer the store takes the payment and keeps the transaction open, but the
        // caller hears nothing, which is the state that a kill leaves behind.
        Desk().ScriptedAnswers = {Answer::Lose};
        const auto cut = purchase();
        // One millisecond past the latency is enough for the store to have taken the payment,
        // while the purchase task is still waiting.
        RunFor(DesktopStore::Latency + 1ms);
        // A failure here leaves this helper only. The calling test runs on, so its later
        // expectations may fail as well.
        ASSERT_FALSE(cut.IsCompleted());
        KillAndStart();
        RunFor(1s);
        // No open transaction means that the new manager has not just granted the goods but also
        // finished the transaction with the store.
        EXPECT_TRUE(Desk().Open().empty());
    }
    void BuyCutOffByAKill(int etid) {
        CutOffByAKill([etid] { return ServiceLocator::IapManager->PurchaseConsumable(Template(etid), "shop"); });
    }
};

TEST_F(Store, PricesAreTheContentsUntilTheStoreAnswersAndThenItsOwn) {
    AndroidIAPManager& manager = ServiceLocator::IapManager.Emplace<AndroidIAPManager>();
    // Deliberately not awaited yet: the first expectations need the moment when loading has begun
    // and the store has not answered.
    const Task<bool> loaded = manager.Init();
    // The same reference is read before and after loading, so the test also shows that the manager
    // updates these fields in place.
    const IapStoreFields& fields = StoreFields(Template(SmallGems));
    EXPECT_EQ(fields.LocalizedPrice, "$4.99");
    EXPECT_EQ(fields.LocalCurrency, "USD");
    EXPECT_DOUBLE_EQ(fields.LocalizedPriceRaw, 4.99);
    // Until the store answers, the product id is the template's own name; afterwards it is the
    // full store id, as checked below.
    EXPECT_EQ(fields.NativeProductId, "e_iap_gems_small");
    EXPECT_FALSE(manager.HasCompletedLoading());

    EXPECT_TRUE(Await(loaded));
    EXPECT_TRUE(manager.HasCompletedLoading());
    EXPECT_EQ(fields.LocalizedPrice, "$4.99");
    EXPECT_EQ(fields.NativeProductId, SmallGemsStoreId);
    EXPECT_EQ(_stats.Of(StatsAction::iap_catalog_loaded).size(), 1);

    std::vector<int> plans;
    for (const game::EntityTemplate* plan : manager.GetPurchaseableSubscriptions("VipSubscription")) {
        plans.push_back(plan->entity_template_id());
    }
    // Compares whole vectors, so the order of the plans counts as well as their number.
    EXPECT_EQ(plans, (std::vector{KnownETs::IapVipMonthly01, KnownETs::IapVipWeekly01, KnownETs::IapVipYearly01}));
    const auto registered =
        std::ranges::find(Desk().Definitions, "e_iap_vip_weekly_01", &StoreProductDefinition::ProductId);
    ASSERT_NE(registered, Desk().Definitions.end());
    EXPECT_EQ(registered->Type, StoreProductType::Subscription);
    EXPECT_EQ(registered->PeriodDays, 7);
    // With the free days that the sign-up offers, which the monthly plan has none of.
    EXPECT_EQ(registered->TrialDays, 3);
    const auto monthly =
        std::ranges::find(Desk().Definitions, "e_iap_vip_monthly_01", &StoreProductDefinition::ProductId);
    ASSERT_NE(monthly, Desk().Definitions.end());
    EXPECT_EQ(monthly->TrialDays, 0);
}

TEST_F(Store, ProductsOfAnotherPlatformOrSharingAStoreIdAreBoundAsTheContentSays) {
    UseContent({
        R"({"entityTemplateId": "e_ios_only", "tags": ["IAP"], "components": {"iap": {"msrpPennies": 100,
            "nativeBindings": {"IPhonePlayer": "ios_only"}}}})",
        R"({"entityTemplateId": "e_gems_again", "tags": ["IAP"], "components": {"iap": {"msrpPennies": 499,
            "nativeBindings": {"Android": "gems_small"},
            "grants": [{"grantType": "ResourceGrant", "grantAmount": 7, "grantSubjectId": "e_resource_gems"}]}}})",
    });
    AndroidIAPManager& manager = Start();
    // Its only binding is for the iPhone, so the Android manager doesn't offer it at all.
    EXPECT_EQ(manager.GetPurchaseableItem(Etid("e_ios_only")), nullptr);
    const auto registered =
        std::ranges::find(Desk().Definitions, std::string(SmallGemsStoreId), &StoreProductDefinition::StoreId);
    ASSERT_NE(registered, Desk().Definitions.end());
    // Two templates, the small pack and e_gems_again, lead to this store id, yet the store may be
    // told of it once only. Both must remain purchasable all the same.
    EXPECT_EQ(std::ranges::count(Desk().Definitions, std::string(SmallGemsStoreId), &StoreProductDefinition::StoreId),
              1);
    EXPECT_NE(manager.GetPurchaseableItem(Etid("e_gems_again")), nullptr);

    // Bought under the product id that the store knows, with its own goods.
    const std::string registeredName = registered->ProductId;
    const int before = Gems();
    const PurchaseResult bought = Buy(Etid("e_gems_again"), {Answer::Succeed});
    EXPECT_TRUE(bought.Successful);
    // The store sees the product id registered for the shared store id, whichever of the two
    // templates that came from. The goods are chosen separately, which is why the next check
    // expects 7 gems and not the small pack's 300.
    EXPECT_EQ(Desk().Purchases.back(), registeredName);
    EXPECT_EQ(Gems(), before + 7);

    // No answer is scripted because the purchase ends before the store is asked. The count of
    // purchases below stays at 1, the one made above.
    const PurchaseResult unbound = Buy(Etid("e_ios_only"), {});
    EXPECT_EQ(unbound.ErrorReason, "iap_transaction_failed_no_mapping");
    EXPECT_TRUE(TookError("ProductMapping unset"));
    EXPECT_EQ(Desk().Purchases.size(), 1);
}

TEST_F(Store, ABoughtPackGivesItsGemsBooksTheSpendAndIsFinishedOnceSaved) {
    Start();
    const int gems = Gems();
    const int saves = Record().save_version();
    // Goods added by the caller on top of the product's own. They have to appear in the result
    // after the 300 gems from the content.
    game::Grant extra;
    extra.set_grant_type(game::ResourceGrant);
    extra.set_grant_subject_id(KnownETs::ResourceSwap);
    extra.set_grant_amount(2);

    const PurchaseResult bought = Buy(SmallGems, {Answer::Succeed}, {extra});

    ASSERT_TRUE(bought.Successful);
    EXPECT_EQ(Lines(bought.Grants), (GrantLines{{KnownETs::PremiumCurrency, 300}, {KnownETs::ResourceSwap, 2}}));
    EXPECT_EQ(Gems(), gems + 300);
    // Spend is booked in cents of the list price: $4.99 is 499.
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);
    EXPECT_EQ(Player().GetCounterValue("purchased_e_iap_gems_small"), 1);
    // The save version must have moved by the time the purchase reports success, so the goods were
    // saved before the caller heard of them.
    EXPECT_GT(Record().save_version(), saves);
    ASSERT_EQ(Desk().Paid.size(), 1);
    // The id finished with the store has to be that of the payment just made. Finishing it is what
    // stops the store from delivering it again.
    EXPECT_EQ(Desk().Finished.back(), Desk().Paid.back().TransactionId);
    EXPECT_TRUE(Desk().Open().empty());
    const auto& completed = _stats.Of(StatsAction::iap_transaction_completed);
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed[0].at(StatsProp::tx_id), StatValue(Desk().Paid.back().TransactionId));
}

// A payment told of before its gems were saved would be told of again by the next start, which the store delivers it to
// after a kill.
TEST_F(Store, APaymentIsToldOfOnceItsGoodsAreSavedLiveOrDeliveredToTheNextStart) {
    Start();
    const int gems = Gems();
    // Keeps a copy of the player as held at each count of this stat. Looking at the record at the
    // end of the test could not show whether the save came before or after the count.
    const HeldWhenCounted completed(StatsAction::iap_transaction_completed, PlayerId);

    ASSERT_TRUE(Buy(SmallGems, {Answer::Succeed}).Successful);
    BuyCutOffByAKill(SmallGems);

    const auto gemsHeld = [](const game::Player& held) {
        const auto found = held.wallet().find(KnownETs::PremiumCurrency);
        // A wallet without gems gives -1, which can't be mistaken for a balance of zero.
        return found == held.wallet().end() ? -1 : found->second;
    };
    // One count for the live purchase and one for the purchase granted after the kill. Two entries
    // also rule out that the restart counted the first payment again.
    ASSERT_EQ(completed.Held().size(), 2);
    EXPECT_EQ(gemsHeld(completed.Held()[0]), gems + 300);
    // The second copy holds both packs: 300 gems that survived the kill and 300 granted by the new
    // start.
    EXPECT_EQ(gemsHeld(completed.Held()[1]), gems + 600);
    EXPECT_EQ(Gems(), gems + 600);
}

// Goods that the device could not save are not told of, nor finished with the store, which delivers them again.
TEST_F(Store, APaymentWhoseGoodsCannotBeSavedStaysOpenWithTheStore) {
    Start();
    Desk().ScriptedAnswers = {Answer::Succeed};
    // Set up before the behaviour changes, so the normal one returns however the test ends. The
    // setting is static and would otherwise reach the tests that run after this one.
    const ScopeGuard restored([] { GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::Normal; });
    GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::OutOfDiskSpace;
    // Time is stepped instead of awaiting the purchase, as the failed save stops the game and no
    // result is expected.
    WrapErrors(ServiceLocator::IapManager->PurchaseConsumable(Template(SmallGems), "shop"));
    RunFor(1s);

    EXPECT_TRUE(Simulation().IsPanicked());
    EXPECT_TRUE(TookError("Caught error saving blob to disk"));
    // The money was taken, but the transaction is still open and not finished. That combination
    // lets a later start deliver the goods.
    ASSERT_EQ(Desk().Paid.size(), 1);
    EXPECT_THAT(Desk().Open(), SizeIs(1));
    EXPECT_THAT(Desk().Finished, IsEmpty());
    EXPECT_THAT(_stats.Of(StatsAction::iap_transaction_completed), IsEmpty());
}

TEST_F(Store, AFailedPurchaseChangesNothingAndTellsWhy) {
    Start();
    const int gems = Gems();
    for (const auto& [answer, reason] :
         {std::pair{Answer::Cancel, "UserCancelled"}, {Answer::Fail, "PaymentDeclined"}}) {
        SCOPED_TRACE(reason);
        // The script is replaced on each round, so the cancel and the decline don't influence each
        // other.
        const PurchaseResult failed = Buy(SmallGems, {answer});
        EXPECT_FALSE(failed.Successful);
        EXPECT_EQ(failed.ErrorReason, reason);
        EXPECT_TRUE(failed.Grants.empty());
        // The stat must carry the same reason as the result, and back() picks the entry of this
        // round.
        EXPECT_EQ(_stats.Of(StatsAction::iap_transaction_failed).back().at(StatsProp::tx_error), StatValue(reason));
    }
    EXPECT_TRUE(TookError("PaymentDeclined"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Record().lifetime_spend_cents(), 0);
    EXPECT_TRUE(Desk().Paid.empty());
}

TEST_F(Store, EachStoreTellsTheScreensOfAPurchaseOnlyOnceItIsThrough) {
    Object owner;
    std::vector<bool> told;
    ServiceLocator::ViewEvents->Subscribe<game::IAPPurchaseViewEvent>(
        &owner, [&told](const game::IAPPurchaseViewEvent& event) { told.push_back(event.is_subscription()); });
    // Looks up the manager at the time of the call, so the same steps run first against the
    // Android manager and later against the development one.
    const auto buyBoth = [] {
        EXPECT_TRUE(Await(ServiceLocator::IapManager->PurchaseConsumable(Template(SmallGems), "shop")).Successful);
        EXPECT_TRUE(
            Await(ServiceLocator::IapManager->PurchaseSubscription(Template(KnownETs::IapVipWeekly01), "shop")));
    };

    Start();
    EXPECT_FALSE(Buy(SmallGems, {Answer::Cancel}).Successful);
    EXPECT_THAT(told, IsEmpty());
    // One answer for each purchase, used in order: the pack first, then the plan.
    Desk().ScriptedAnswers = {Answer::Succeed, Answer::Succeed};
    buyBoth();
    // The flag tells a plan from a pack, so false, true is the order in which buyBoth bought them.
    // The cancelled purchase before it left no entry.
    EXPECT_THAT(told, testing::ElementsAre(false, true));

    told.clear();
    EditorIAPManager& development = ServiceLocator::IapManager.Emplace<EditorIAPManager>();
    EXPECT_TRUE(Await(development.Init()));
    // The gems' own template is a currency and not a product, so the purchase fails and must not
    // raise an event.
    EXPECT_FALSE(Await(development.PurchaseSubscription(Template(KnownETs::PremiumCurrency), "shop")));
    EXPECT_THAT(told, IsEmpty());
    buyBoth();
    EXPECT_THAT(told, testing::ElementsAre(false, true));
}

TEST_F(Store, APaymentWhoseAnswerWasLostIsGrantedOnceAtTheNextStart) {
    Start();
    const int gems = Gems();
    Desk().ScriptedAnswers = {Answer::Lose};
    const Task<PurchaseResult> lost = ServiceLocator::IapManager->PurchaseConsumable(Template(SmallGems), "shop");
    // Stepped and not awaited: the lost answer leaves the task incomplete however long the store
    // has had.
    RunFor(1s);
    EXPECT_FALSE(lost.IsCompleted());
    EXPECT_EQ(Gems(), gems);

    // The game is killed: nothing was saved of it, and the store still holds the transaction.
    Restart();
    Start();
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);
    EXPECT_TRUE(Desk().Open().empty());

    Restart();
    Start();
    // The transaction arrives again after yet another restart. It can be recognised only from the
    // saved record, since the manager that granted it is gone.
    Desk().DeliverAgain(Desk().Paid.front());
    RunFor(1s);
    EXPECT_EQ(Gems(), gems + 300);
    // The counter is checked beside the balance: a second booking would show here as 2.
    EXPECT_EQ(Player().GetCounterValue("purchased_e_iap_gems_small"), 1);
}

TEST_F(Store, APaymentCutOffByAKillPaysTheTemplateItWasForAmongThoseThatShareItsStoreId) {
    // Both templates cost 499 and share one store id, so neither the price nor the id in a
    // recovered transaction says which one was bought. What the player asked for has to come from
    // the saved record.
    UseContent({R"({"entityTemplateId": "e_gems_again", "tags": ["IAP"], "components": {"iap": {"msrpPennies": 499,
        "nativeBindings": {"Android": "gems_small"},
        "grants": [{"grantType": "ResourceGrant", "grantAmount": 7, "grantSubjectId": "e_resource_gems"}]}}})"});
    Start();
    // Alternates first and then repeats: 7 gems, 300 and 300 again. An entry left over from the
    // round before would pay the wrong amount, for instance 7 gems for the first small pack.
    for (const auto& [etid, gems] : {std::pair{Etid("e_gems_again"), 7}, {SmallGems, 300}, {SmallGems, 300}}) {
        SCOPED_TRACE(etid);
        const int before = Gems();
        BuyCutOffByAKill(etid);
        EXPECT_EQ(Gems(), before + gems);
    }
    EXPECT_TRUE(Record().pending_deeds().empty()) << "what each purchase asked for was let go with its booking";

    // A cancelled purchase lets it go too.
    EXPECT_FALSE(Buy(Etid("e_gems_again"), {Answer::Cancel}).Successful);
    // An entry that outlived its cancelled purchase could later be taken for the reason of another
    // payment with the same store id.
    EXPECT_TRUE(Record().pending_deeds().empty());
}

TEST_F(Store, WhatTheDesktopStoreHeldWhenTheGameWasKilledIsReadBackFromItsFileAndGrantedOnce) {
    // This pack pays 650 gems and books 999 cents, different from the small pack, so the sums
    // below show which of the two was granted.
    constexpr int MediumGems = 600002;
    Start();
    const int gems = Gems();
    Desk().ScriptedAnswers = {Answer::Lose};
    const Task<PurchaseResult> lost = ServiceLocator::IapManager->PurchaseConsumable(Template(SmallGems), "shop");
    // Takes the first purchase past the store's handling before Buy overwrites the script with the
    // deferred answer.
    RunFor(1s);
    EXPECT_EQ(Buy(MediumGems, {Answer::Defer}).ErrorReason, "PurchaseDeferred");
    EXPECT_EQ(Gems(), gems);

    KillAndStart();
    // Only the lost payment is granted by this start. The deferred one was never paid and still
    // waits for approval, though it must also have survived in the store's file.
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);
    EXPECT_TRUE(Desk().Open().empty());
    Desk().ApproveDeferred();
    RunFor(1s);
    // The approval comes after the kill and still pays: 300 + 650 = 950 gems and 499 + 999 = 1498
    // cents.
    EXPECT_EQ(Gems(), gems + 300 + 650);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499 + 999);

    KillAndStart();
    RunFor(1s);
    EXPECT_EQ(Gems(), gems + 300 + 650);
    EXPECT_TRUE(Desk().Open().empty());
    Desk().ApproveDeferred();
    // Paid began empty in the store made after the second kill. An approval that still found
    // something waiting would put an entry here.
    EXPECT_TRUE(Desk().Paid.empty());

    // A file that is not the store's is left as it is, and the store starts empty.
    Restart();
    StandIns::Reset();
    // JSON that breaks off in the middle. It is written after the old store is dropped and before
    // the new one starts, so the new store is the first to meet it.
    GameFile::WriteAllText(DesktopStore::File(), "{\"open\": [");
    Start();
    EXPECT_TRUE(Desk().Open().empty());
    // The unreadable text must come through the start unchanged, so loading may not replace it
    // with an empty store's data.
    EXPECT_EQ(GameFile::ReadAllText(DesktopStore::File()), "{\"open\": [");
    // The purchases already granted live in the player's record and don't depend on the store's
    // file.
    EXPECT_EQ(Gems(), gems + 300 + 650);
}

TEST_F(Store, ADeferredPaymentIsGrantedWhenItGoesThrough) {
    Start();
    const int gems = Gems();
    const PurchaseResult waiting = Buy(SmallGems, {Answer::Defer});
    // A deferred payment ends the purchase task with a reason of its own, so the caller is not
    // left waiting for an approval that may come much later.
    EXPECT_EQ(waiting.ErrorReason, "PurchaseDeferred");
    EXPECT_EQ(Gems(), gems);

    Desk().ApproveDeferred();
    RunFor(1s);
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_TRUE(Desk().Open().empty());
    // Recovery succeeds with nothing left to recover, and the unchanged balance shows that it
    // doesn't grant the approved payment a second time.
    EXPECT_TRUE(Await(ServiceLocator::IapManager->RecoverPurchases()));
    EXPECT_EQ(Gems(), gems + 300);
}

TEST_F(Store, ASecondTapWhileThePurchaseIsOpenBuysNothing) {
    Start();
    // A lost answer keeps the first purchase open for as long as the test needs it.
    Desk().ScriptedAnswers = {Answer::Lose};
    const Task<PurchaseResult> first = ServiceLocator::IapManager->PurchaseConsumable(Template(SmallGems), "shop");
    RunFor(1s);
    const PurchaseResult second = Buy(SmallGems, {Answer::Succeed});
    // The success scripted for the second tap is never used. The store has still seen a single
    // purchase, and the first task goes on waiting.
    EXPECT_EQ(second.ErrorReason, "ExistingPurchasePending");
    EXPECT_TRUE(TookError("duplicate native purchase task"));
    EXPECT_EQ(Desk().Purchases.size(), 1);
    EXPECT_FALSE(first.IsCompleted());
}

TEST_F(Store, AStoreThatFailsToStartAnswersAsItsReasonSays) {
    // Only Google Play's manager tries again.
    const std::tuple<StoreInitFailure, int, bool, bool, int> cases[] = {
        {StoreInitFailure::NoProductsAvailable, 0, false, true, 1},
        {StoreInitFailure::PurchasingUnavailable, 0, false, false, 1},
        {StoreInitFailure::PurchasingUnavailable, 1, false, false, 1 + StoreIAPManager::MaxInitRetries},
        {StoreInitFailure::PurchasingUnavailable, 1, true, false, 1},
        {StoreInitFailure::NoProductsAvailable, 1, true, true, 1},
    };
    // Each row gives the reason, the retry variant, the platform, the answer of Init and the
    // number of attempts. Missing products answer true, an unavailable store false. Retrying needs
    // both the variant and Android: the third row makes the first attempt plus MaxInitRetries,
    // while the same reason with the variant on iOS stays at 1.
    for (const auto& [reason, retry, isAppStore, answer, initializations] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", NameOf(reason), isAppStore ? "iOS" : "Android"));
        SetVariant("iap_init_retry", retry);
        // The store object is shared by the rows, so its count has to start over before each
        // manager.
        Desk().Initializations = 0;
        Desk().InitFailure = reason;
        // The cast gives both branches the common base type; two different derived types alone
        // would not form one conditional expression.
        StoreIAPManager& manager =
            isAppStore ? static_cast<StoreIAPManager&>(ServiceLocator::IapManager.Emplace<IOSIAPManager>())
                       : ServiceLocator::IapManager.Emplace<AndroidIAPManager>();
        EXPECT_EQ(Await(manager.Init()), answer);
        // Holds in the rows where Init answered true as well. A true answer therefore doesn't mean
        // that there are products to sell; callers have to ask HasCompletedLoading.
        EXPECT_FALSE(manager.HasCompletedLoading());
        EXPECT_EQ(Desk().Initializations, initializations);
        EXPECT_TRUE(TookError(isAppStore ? "Failed to init iOS IAP Manager" : "Failed to init Android IAP Manager"));
    }

    // The configured failure is cleared so that the exception is what ends this start.
    Desk().InitFailure.reset();
    Desk().InitException = "The store library is missing";
    const Task<bool> loaded = ServiceLocator::IapManager.Emplace<AndroidIAPManager>().Init();
    // Complete before any time has been stepped. The retry variant is still 1 from the last row,
    // yet an exception is neither waited out nor tried again.
    ASSERT_TRUE(loaded.IsCompleted());
    EXPECT_FALSE(Await(loaded));
    EXPECT_TRUE(TookError("Caught exception initializing runtime purchasing"));
}

TEST_F(Store, TheAppStoresManagerSellsWhatIsBoundForItAndRenewsNoPeriodThatHasEnded) {
    UseContent({
        R"({"entityTemplateId": "e_ios_gems", "tags": ["IAP"], "components": {"iap": {"msrpPennies": 199,
            "nativeBindings": {"IPhonePlayer": "gems_tiny"},
            "grants": [{"grantType": "ResourceGrant", "grantAmount": 9, "grantSubjectId": "e_resource_gems"}]}}})",
        R"({"entityTemplateId": "e_ios_weekly", "tags": ["IAP"], "components": {"iap": {"msrpPennies": 299,
            "subscriptionDurationDays": 7, "subscriptionGroupId": "VipSubscription",
            "nativeBindings": {"IPhonePlayer": "vip_weekly"}}}})",
    });
    // Copies the current settings and changes one field, so the rest stay as they were. This has
    // to happen before the manager loads, because the bundle name becomes the front part of its
    // store ids.
    DeploymentSettings settings = DeploymentSettings::Current();
    settings.IOSBundleName = "example.quillfen.glimmerhop.ios";
    DeploymentSettings::SetCurrent(settings);
    IOSIAPManager& manager = ServiceLocator::IapManager.Emplace<IOSIAPManager>();
    ASSERT_TRUE(Await(manager.Init()));

    // The small pack has an Android binding and none for the iPhone, so this manager leaves it out
    // and logs why.
    EXPECT_EQ(manager.GetPurchaseableItem(SmallGems), nullptr);
    EXPECT_TRUE(Logged("Was not native for platform IPhonePlayer"));
    const int gems = Etid("e_ios_gems");
    ASSERT_NE(manager.GetPurchaseableItem(gems), nullptr);
    EXPECT_EQ(StoreFields(Template(gems)).NativeProductId, "example.quillfen.glimmerhop.ios.gems_tiny");
    const int before = Gems();
    EXPECT_TRUE(Buy(gems, {Answer::Succeed}).Successful);
    EXPECT_EQ(Gems(), before + 9);
    EXPECT_TRUE(TookError("Purchase processed successfully!"));

    const int weekly = Etid("e_ios_weekly");
    Desk().ScriptedAnswers = {Answer::Succeed};
    ASSERT_TRUE(Await(manager.PurchaseSubscription(Template(weekly), "shop")));
    EXPECT_TRUE(TookError("Purchase processed successfully!"));
    EXPECT_EQ(Record().subscriptions().active_subscriptions(0).subscription_id(), Desk().Paid.back().SubscriptionId);

    // A store that still reports the period of a cancelled plan once it has ended renews nothing.
    Desk().ReportsEndedPeriods = true;
    Desk().CancelSubscription(Desk().Paid.back().StoreId);
    // Eight days, one more than the plan's seven, so its period is over by a day.
    PassTime(8 * 24h);
    const std::int64_t periodEnd = Desk().ActiveSubscriptions().front().PeriodEnd;
    const std::int64_t expiresBefore = Record().subscriptions().active_subscriptions(0).expires_on().seconds();
    EXPECT_FALSE(Await(manager.RenewSubscription(Record().subscriptions().active_subscriptions(0))));
    EXPECT_TRUE(TookError(fmt::format("example.quillfen.glimmerhop.ios.vip_weekly has expired, expiry date is {}Z",
                                      FromUnixTime(periodEnd).ToString())));
    // The refused renewal must leave the record's end date as it was, and no renewal may be
    // counted.
    EXPECT_EQ(Record().subscriptions().active_subscriptions(0).expires_on().seconds(), expiresBefore);
    EXPECT_TRUE(_stats.Of(StatsAction::subscription_renewal).empty());

    // What it cannot look up is an error in its log.
    game::Subscription notAPlan;
    notAPlan.set_entity_template_id(gems);
    EXPECT_FALSE(Await(manager.RenewSubscription(notAPlan)));
    EXPECT_TRUE(TookError("Failed to get active subscription - product wasn't a description"));
    notAPlan.set_entity_template_id(SmallGems);
    EXPECT_FALSE(Await(manager.RenewSubscription(notAPlan)));
    EXPECT_TRUE(TookError(fmt::format("Failed to get active subscription by entity template id {}", SmallGems)));
}

TEST_F(Store, APurchaseIsBookedOnceForEachTransaction) {
    // Applies the command directly, without a manager or the store, so what is tested is the
    // booking's own check for repeated transactions.
    const auto purchase = [](std::string transaction) {
        return Run(ApplyTrustedPurchaseCommand::Create({.EntityTemplateId = SmallGems, .TransactionId = transaction}));
    };
    const int gems = Gems();
    purchase("GPA.1");
    purchase("GPA.1");
    purchase("GPA.2");
    // Three commands with two different ids: GPA.1 counts once and GPA.2 once. That makes 2 x 300
    // = 600 gems, a counter of 2 and 2 x 499 = 998 cents.
    EXPECT_EQ(Gems(), gems + 600);
    EXPECT_EQ(Player().GetCounterValue("purchased_e_iap_gems_small"), 2);
    EXPECT_EQ(Record().lifetime_spend_cents(), 998);
    // Two refusals with different causes: no template has the id 4, while the gems' template
    // exists but is not a product.
    EXPECT_EQ(Refusal(ApplyTrustedPurchaseCommand::Create({.EntityTemplateId = 4})),
              "Failed to find a purchase to apply 4");
    EXPECT_TRUE(TookError("Failed to find entity template by id 4"));
    EXPECT_EQ(Refusal(ApplyTrustedPurchaseCommand::Create({.EntityTemplateId = KnownETs::PremiumCurrency})),
              "Provided ET had no IAP 92653");
}

TEST_F(Store, TheDevelopmentStoreSellsEveryProductAtItsListPriceWithoutACharge) {
    EditorIAPManager& manager = ServiceLocator::IapManager.Emplace<EditorIAPManager>();
    const Task<bool> loaded = manager.Init();
    // The development manager pretends to load for a while. At 2.4 seconds it must still be
    // loading, and awaiting the task then runs out the rest.
    RunFor(2.4s);
    EXPECT_FALSE(manager.HasCompletedLoading());
    EXPECT_TRUE(Await(loaded));
    EXPECT_TRUE(manager.HasCompletedLoading());
    EXPECT_EQ(StoreFields(Template(SmallGems)).LocalizedPrice, "$4.99");
    EXPECT_EQ(manager.GetPurchaseableSubscriptions("VipSubscription").size(), 3);

    const int gems = Gems();
    EXPECT_TRUE(Await(manager.PurchaseConsumable(Template(SmallGems), "shop")).Successful);
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_TRUE(Await(manager.PurchaseSubscription(Template(KnownETs::IapVipMonthly01), "shop")));
    EXPECT_TRUE(Player().IsSubscriptionActive());
    // The whole test passes the desktop store by: the goods are granted without a purchase ever
    // being recorded there.
    EXPECT_TRUE(Desk().Purchases.empty());
}

/// What a product pays beyond its own grants, live and when a kill cut the purchase off.
class Payouts : public Store {
protected:
    Payouts() {
        // The features offer what their products pay.
        Registry::InstallFeatures();
        // Content and player are in place before the manager starts, since it binds its products
        // while loading. The ten games played stay just under the eleven that one of the follow-up
        // offers asks for.
        UseContent({FeatureGate("e_feature_piggy_bank", true)});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}})");
        Start();
    }

    /// Buys live, or cut off by a kill.
    void Purchase(int etid, bool killed) {
        if (!killed) {
            // A fatal failure returns from this helper only, and the test goes on with its
            // remaining checks.
            ASSERT_TRUE(Buy(etid, {Answer::Succeed}).Successful);
            return;
        }
        BuyCutOffByAKill(etid);
    }

    // The live delivery comes first, so entry 0 of a test's results is the reference and entry 1,
    // after the kill, has to equal it.
    static constexpr std::array Deliveries{false, true};
    static const char* NameOf(bool killed) { return killed ? "cut off by a kill" : "live"; }
};

TEST_F(Payouts, TheBankPaysItsSavingsMovesToTheNextTierAndEmptiesHoweverItIsDelivered) {
    const int bank = Etid("e_iap_piggy_bank_tier1");
    // Gems gained, the tier counter, a bank kept, the spend booked.
    std::vector<std::tuple<int, int, bool, std::int64_t>> paid;
    // A copy of the live round's transaction. The kill in the second round replaces the store, and
    // its Paid list goes with it.
    std::optional<StoreTransaction> live;
    for (const bool killed : Deliveries) {
        SCOPED_TRACE(NameOf(killed));
        // Puts the player back on the first tier. Without this the second round would begin with a
        // counter of 1 and the two rounds could not be compared.
        Player().SetCounter(PiggyBankManager::PurchaseCounter, 0);
        Run(FillPiggyBankCommand::Create({.Amount = 315}));
        const int gems = Gems();
        const std::int64_t spent = Record().lifetime_spend_cents();
        Purchase(bank, killed);
        if (!killed) {
            live = Desk().Paid.back();
        }
        paid.emplace_back(Gems() - gems, Player().GetCounterValue(PiggyBankManager::PurchaseCounter),
                          Record().has_piggy_bank_state(), Record().lifetime_spend_cents() - spent);
    }
    // The live round pays 300 gems, moves the counter from 0 to 1, leaves no bank in the record
    // and books 299 cents.
    EXPECT_EQ(paid[0], std::tuple(300, 1, false, 299));
    EXPECT_EQ(paid[1], paid[0]);

    // A delivery of a booked purchase again pays nothing.
    const int gems = Gems();
    // Sends the live round's payment again after the kill of the second round. The counter would
    // read 2 if it were taken for a new purchase.
    Desk().DeliverAgain(*live);
    RunFor(1s);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Player().GetCounterValue(PiggyBankManager::PurchaseCounter), 1);
}

TEST_F(Payouts, AnOffersProductCompletesItsRunHoweverItIsDelivered) {
    const int offer = Etid("e_lto_weekend_gems");
    // Gems gained, purchases counted, this run bought, the run finished.
    std::vector<std::tuple<int, int, bool, bool>> paid;
    for (const bool killed : Deliveries) {
        SCOPED_TRACE(NameOf(killed));
        // Each round needs a run of its own, because the purchase finishes the one it belongs to.
        Run(StartLTOCommand::Create({.LtoEntityTemplateId = offer}));
        const int gems = Gems();
        // The count keeps growing over the rounds, so what is compared is the difference made by
        // this round.
        const int completions = Record().lto_state().at(offer).completion_count();
        Purchase(Etid("e_iap_lto_gems_weekend"), killed);
        const game::LTOState& state = Record().lto_state().at(offer);
        paid.emplace_back(Gems() - gems, state.completion_count() - completions, state.current_is_completed(),
                          state.marked_finished());
    }
    EXPECT_EQ(paid[0], std::tuple(500, 1, true, true));
    EXPECT_EQ(paid[1], paid[0]);

    // Bought again with the run over, from elsewhere: the offer counts nothing more.
    Buy(Etid("e_iap_lto_gems_weekend"), {Answer::Succeed});
    // The two rounds make 2. The third purchase succeeds in no open run, so it must not raise the
    // number.
    EXPECT_EQ(Record().lto_state().at(offer).completion_count(), 2);
}

TEST_F(Payouts, AnOfferOfSeveralProductsRecordsEachAndCompletesWithTheLastHoweverItIsDelivered) {
    const int offer = Etid("e_lto_triple_pack");
    Run(StartLTOCommand::Create({.LtoEntityTemplateId = offer}));
    Purchase(Etid("e_iap_lto_pack_small"), false);
    Purchase(Etid("e_iap_lto_pack_medium"), true);
    // Fetched after the second purchase, because its kill loads the record anew. The same applies
    // to the third one, which is why the checks after it look the state up again.
    const game::LTOState& state = Record().lto_state().at(offer);
    // One product was bought live and the other was cut off, yet both are listed, in the order of
    // purchase. The run's progress has therefore survived a kill.
    EXPECT_THAT(state.purchased_etids(),
                testing::ElementsAre(Etid("e_iap_lto_pack_small"), Etid("e_iap_lto_pack_medium")));
    EXPECT_FALSE(state.current_is_completed());

    Purchase(Etid("e_iap_lto_pack_large"), true);
    EXPECT_EQ(Record().lto_state().at(offer).completion_count(), 1);
    EXPECT_TRUE(Record().lto_state().at(offer).marked_finished());
}

TEST_F(Payouts, TheProgressiveOffersSoldStepIsTakenByItsPurchaseOnlyHoweverItIsDelivered) {
    ServiceLocator::ProgressiveIap.Emplace();
    // The list has two sold steps and a last one without a product. It starts at the current time
    // and lasts a day, 86400 seconds, so the offer is running throughout the test.
    UseContent({fmt::format(R"({{"entityTemplateId": "e_feature_progressive_iap", "components": {{"progressiveIap":
        {{"startTimestamp": {}, "duration": 86400, "cooldown": 86400, "itemLists": [{{"items": [
        {{"iapEtid": "e_iap_progressive_step_1"}}, {{"iapEtid": "e_iap_progressive_step_2"}}, {{}}]}}]}}}}}})",
                            ToUnixSeconds(Now()))});
    // A product that is not the step's takes nothing.
    Buy(SmallGems, {Answer::Succeed});
    EXPECT_EQ(ServiceLocator::ProgressiveIap->GetState().index(), 0);
    // The second step's product, bought while the first step is still open, must not skip ahead:
    // the index stays 0.
    Purchase(Etid("e_iap_progressive_step_2"), false);
    EXPECT_EQ(ServiceLocator::ProgressiveIap->GetState().index(), 0);

    // The rounds continue one offer: the live purchase takes the index from 0 to 1, and the one
    // cut off by a kill takes it from 1 to 2. The product is chosen from the index at the start of
    // each round.
    for (const bool killed : Deliveries) {
        SCOPED_TRACE(NameOf(killed));
        const int step = ServiceLocator::ProgressiveIap->GetState().index();
        const int gems = Gems();
        Purchase(Etid(step == 0 ? "e_iap_progressive_step_1" : "e_iap_progressive_step_2"), killed);
        EXPECT_EQ(ServiceLocator::ProgressiveIap->GetState().index(), step + 1);
        // The gems gained are exactly the product's own grant, so taking the step adds nothing to
        // them.
        EXPECT_EQ(Gems() - gems, Template(Etid(step == 0 ? "e_iap_progressive_step_1" : "e_iap_progressive_step_2"))
                                     .components()
                                     .iap()
                                     .grants(0)
                                     .grant_amount());
    }
}

TEST_F(Payouts, ABoughtSpinOfThePurchaseWheelPaysOnePrizeOfItsWheelHoweverItIsDelivered) {
    // Every prize on the wheel's tables as a pair of subject and amount. The spin is random to
    // this test, so its result is checked against this set and not against one fixed prize.
    std::set<std::pair<int, int>> prizes;
    for (const game::PrizeWheelTable& table :
         Template(KnownETs::PrizeWheelIapNonPayer).components().prize_wheel().tables()) {
        for (const game::PrizeWheelItem& item : table.items()) {
            prizes.emplace(item.grant().grant_subject_id(), item.grant().grant_amount());
        }
    }
    const auto balances = [&prizes] {
        // Keyed by subject, so prizes of the same resource in different amounts share one balance.
        std::map<int, int> held;
        for (const auto& [subject, amount] : prizes) {
            held[subject] = Player().GetResourceValue(subject, Now());
        }
        return held;
    };
    for (const bool killed : Deliveries) {
        SCOPED_TRACE(NameOf(killed));
        const std::map<int, int> before = balances();
        Purchase(KnownETs::IapPrizeWheelNonPayer, killed);
        std::vector<std::pair<int, int>> gained;
        for (const auto& [subject, amount] : balances()) {
            if (amount != before.at(subject)) {
                gained.emplace_back(subject, amount - before.at(subject));
            }
        }
        // Exactly one balance may have changed: none would mean that the spin was lost, two that
        // it was paid more than once. Subject and amount then have to match a prize together.
        ASSERT_EQ(gained.size(), 1u);
        EXPECT_TRUE(prizes.contains(gained[0]));
    }
}

/// An offer whose purchase starts another: its follow-up, that ends with the year, and two that may not start.
class FollowUps : public Payouts {
protected:
    // Three offers each start another when bought: Sold starts Thanks, SoldToAGroup starts
    // Grouped, and SoldToFew starts Gated. Rival is started by the test itself to occupy the group
    // that Grouped belongs to.
    static constexpr int Sold = 606951, Thanks = 606952, SoldToAGroup = 606953, Grouped = 606954, Rival = 606955,
                         SoldToFew = 606956, Gated = 606957;

    FollowUps() {
        const auto offer = [](int id, std::string_view lto) {
            return fmt::format(R"({{"entityTemplateId": {}, "name": "e_lto_offer_{}", "tags": ["LTO"],
                "components": {{"lto": {}}}}})",
                               id, id, lto);
        };
        // All three sell the small pack, so the product alone doesn't tell which offer was bought;
        // the running one does. They may recur after a success, which lets the same offer be sold
        // in the live round and again in the one with a kill.
        const auto sold = [&offer](int id, int followUp) {
            return offer(id, fmt::format(R"({{"iapEntityTemplateId": {}, "durationSeconds": 3600, "canRecur": true,
                "canRecurSuccess": true, "startLtoOnPurchase": {}}})",
                                         SmallGems, followUp));
        };
        UseContent({
            sold(Sold, Thanks),
            offer(Thanks,
                  fmt::format(R"({{"endCalendarDate": {{"year": {}, "month": 1, "day": 1}}, "canRecur": true}})",
                              YearsEnd.Year())),
            sold(SoldToAGroup, Grouped),
            offer(Grouped, R"({"durationSeconds": 600, "groupId": "g", "canRecur": true})"),
            offer(Rival, R"({"durationSeconds": 3600, "groupId": "g", "canRecur": true})"),
            sold(SoldToFew, Gated),
            offer(Gated, R"({"durationSeconds": 600, "canRecur": true, "requirements": {"unlock": [
                {"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo",
                 "checkAmount": 11}]}})"),
        });
    }

    /// The offers' manager of a start, with the remote configuration there.
    static LTOManager& Offers() {
        // The configuration arrives before Init, so the manager finds it in place from its first
        // look at the offers.
        Player().Experiments()->ReceiveRemoteConfig({});
        ServiceLocator::LTO.Emplace().Init();
        return *ServiceLocator::LTO;
    }
    static void RunOnePass() { RunFor(0.5s + 2 * FrameLength); }

    /// Buys the offer's product, live as its prompt does, or cut off by a kill, and lets the manager look twice.
    void BuyOffer(int offer, bool killed) {
        // The offer has to be running before its product is bought, or the purchase would not
        // count for it.
        Run(StartLTOCommand::Create({.LtoEntityTemplateId = offer}));
        Purchase(SmallGems, killed);
        // After a kill there is no prompt left to report the purchase, so just a new offers'
        // manager is made and has to work from the record. Live, the call that the prompt makes
        // completes the purchase.
        if (killed) {
            Offers();
        } else {
            Await(ServiceLocator::LTO->MarkLtoPurchaseComplete(offer));
        }
        RunOnePass();
        // The second pass shows whether a follow-up is started twice. By then the offer must owe
        // none, whether its follow-up was started or turned down.
        RunOnePass();
        ASSERT_TRUE(FindLtoState(Player(), offer)->current_is_completed());
        EXPECT_FALSE(FindLtoState(Player(), offer)->owes_follow_up());
    }

    static bool Runs(int offer) {
        // The state is null for an offer that the player has never had, which counts as not
        // running.
        const game::LTOState* state = FindLtoState(Player(), offer);
        return state && !state->marked_finished();
    }
    static int Offered(int offer) { return Player().GetCounterValue(fmt::format("lto_offer_{}_offered", offer)); }
    static void End(int offer) { Run(MarkLTOCompleteCommand::Create({.LtoEntityTemplateId = offer})); }

    // Declared after the constructor but initialised before its body runs, so the content built
    // there can use it. It is January 1 of next year, a fixed date, which gives the follow-up the
    // same end whenever it starts.
    const DateTime YearsEnd = DateTime::Utc(Now().Year() + 1, 1, 1);
};

TEST_F(FollowUps, AnOffersPurchaseStartsItsFollowUpOnceWithTheSameEndHoweverItIsDelivered) {
    // Running, its end, times it was offered.
    std::vector<std::tuple<bool, DateTime, int>> started;
    for (const bool killed : Deliveries) {
        SCOPED_TRACE(NameOf(killed));
        // A new manager for each round, as the one from the previous round belongs to a game that
        // may have been killed since.
        Offers();
        // The offered counter is not reset between the rounds, so each round compares it with its
        // own starting value.
        const int offered = Offered(Thanks);
        BuyOffer(Sold, killed);
        const game::LTOState* thanks = FindLtoState(Player(), Thanks);
        // A follow-up that never started yields a default DateTime, so the comparison below fails
        // with a readable value instead of following a null pointer.
        started.emplace_back(Runs(Thanks), thanks ? ToDateTime(thanks->expires_on()) : DateTime(),
                             Offered(Thanks) - offered);
        // As for a player who never had it: a run that has ended recurs only after its end.
        Record().mutable_lto_state()->erase(Thanks);
    }
    // Running, ending at the new year and offered once, although the manager has looked twice.
    EXPECT_EQ(started[0], std::tuple(true, YearsEnd, 1));
    EXPECT_EQ(started[1], started[0]);
}

TEST_F(FollowUps, AFollowUpThatMayNotStartAfterThePurchaseIsNotStartedLaterEither) {
    for (const bool killed : Deliveries) {
        SCOPED_TRACE(NameOf(killed));
        Offers();
        // Its group is taken.
        Run(StartLTOCommand::Create({.LtoEntityTemplateId = Rival}));
        // The purchase itself completes as usual. Just the follow-up is turned down, because Rival
        // is running in the same group.
        BuyOffer(SoldToAGroup, killed);
        EXPECT_FALSE(Runs(Grouped));
        // Frees the group, so nothing but the earlier refusal can keep Grouped from starting at
        // the next pass.
        End(Rival);
        RunOnePass();
        EXPECT_FALSE(Runs(Grouped));

        // Its requirements fail: a player of ten games.
        Record().mutable_player_stats()->set_games_played(10);
        // Gated asks for at least 11 games and the player has 10, so it may not start with this
        // purchase.
        BuyOffer(SoldToFew, killed);
        EXPECT_FALSE(Runs(Gated));
        // Now the requirement is met. A follow-up merely postponed would start in this pass.
        Record().mutable_player_stats()->set_games_played(11);
        RunOnePass();
        EXPECT_FALSE(Runs(Gated));
    }
    EXPECT_EQ(Offered(Grouped) + Offered(Gated), 0);
}

// Tests of plans and of the packages they pay. Many apply the activation command directly, without
// a store, where the record alone is in question.
class Subscriptions : public Store {
protected:
    Subscriptions() { StartTileCollection(); }

    static constexpr int Weekly = KnownETs::IapVipWeekly01;

    // The number of periods whose package hasn't been claimed yet, or 0 when the check finds
    // nothing due.
    static int Due() {
        const auto due = Player().CheckForSubscriberGrants(Now());
        return due ? due->GrantCount : 0;
    }

    // Claims all the periods that are due at this moment with a single command and returns what
    // they paid together.
    static GrantLines Claim() {
        return Lines(Run(ClaimSubscriberRewardsCommand::Create(Due())).generic_grants_command_result().grants());
    }
};

TEST_F(Subscriptions, ABoughtPlanPaysAPackageEachPeriodUntilItEnds) {
    AndroidIAPManager& manager = Start();
    Desk().ScriptedAnswers = {Answer::Succeed};
    ASSERT_TRUE(Await(manager.PurchaseSubscription(Template(Weekly), "shop")));

    const game::Subscription& bought = Record().subscriptions().active_subscriptions(0);
    EXPECT_EQ(bought.expires_on().seconds(), ToUnixSeconds(Now().AddDays(7)));
    EXPECT_EQ(bought.subscription_id(), Desk().Paid.back().SubscriptionId);
    EXPECT_TRUE(Desk().Open().empty());
    EXPECT_EQ(Due(), 1);
    EXPECT_FALSE(Claim().empty());
    EXPECT_EQ(Due(), 0);

    PassTime(3.5 * 24h);
    // A package falls due every 24 hours. After 3.5 days the periods that began on days 1, 2 and 3
    // are waiting; the one of day 0 was claimed at once.
    EXPECT_EQ(Due(), 3);
    Claim();
    EXPECT_EQ(Due(), 0);
    PassTime(12h);
    // Half a day later it is day 4 and the next package is due. The periods therefore keep
    // counting from the purchase: had the claim on day 3.5 restarted them, this one would come on
    // day 4.5.
    EXPECT_EQ(Due(), 1);
    Claim();

    // The store renews it: the record follows the store's new period.
    PassTime(4 * 24h);
    // It is now day 8, past the first week's end on day 7, so the record has to take over the end
    // of the store's second period.
    ASSERT_TRUE(Await(manager.RenewSubscription(Record().subscriptions().active_subscriptions(0))));
    EXPECT_TRUE(Logged("Renewed subscription successfully"));
    EXPECT_EQ(Record().subscriptions().active_subscriptions(0).expires_on().seconds(),
              Desk().ActiveSubscriptions().front().PeriodEnd);

    // Cancelled, it ends with its period, and pays nothing after.
    Desk().CancelSubscription(Desk().Paid.back().StoreId);
    PassTime(8 * 24h);
    // Another eight days make it day 16, beyond the second period's end on day 14. The store has
    // nothing to renew after the cancellation.
    EXPECT_FALSE(Await(manager.RenewSubscription(Record().subscriptions().active_subscriptions(0))));
    // Retiring is a step of its own: it moves the plan from the active list to the inactive one,
    // where it is kept.
    Run(RetireExpiredSubscriptionsCommand::Create());
    EXPECT_FALSE(Player().IsSubscriptionActive());
    EXPECT_EQ(Record().subscriptions().inactive_subscriptions_size(), 1);
    EXPECT_EQ(Due(), 0);
}

TEST_F(Subscriptions, ARestoreGivesBackWhatTheStoreHoldsAndEndsWhatItDoesNot) {
    AndroidIAPManager& manager = Start();
    Desk().ScriptedAnswers = {Answer::Succeed};
    ASSERT_TRUE(Await(manager.PurchaseSubscription(Template(Weekly), "shop")));
    // Wipes the plan from the record while the store still holds it, so the restore has something
    // to bring back.
    Record().clear_subscriptions();
    // A record of an earlier build, without the store's id, whose period has ended.
    Run(ActivateSubscriptionCommand::Create({.EntityTemplateId = Weekly, .ExpiresDate = Now().AddDays(-1)}));

    EXPECT_TRUE(Await(manager.RecoverPurchases()));
    EXPECT_TRUE(Logged("Renewed subscription successfully"));
    // The expired entry without an id is matched to the store's plan and renewed. A size of 2
    // would mean that the restore had added the plan beside it.
    ASSERT_EQ(Record().subscriptions().active_subscriptions_size(), 1);
    EXPECT_EQ(Record().subscriptions().active_subscriptions(0).subscription_id(), Desk().Paid.back().SubscriptionId);
    EXPECT_EQ(Record().subscriptions().active_subscriptions(0).expires_on().seconds(),
              Desk().ActiveSubscriptions().front().PeriodEnd);

    Desk().Unreachable = true;
    // A restore that can't reach the store reports failure, so that it isn't taken for one that
    // found nothing.
    EXPECT_FALSE(Await(manager.RecoverPurchases()));
}

TEST_F(Subscriptions, TheDesktopStoreStillRenewsOrEndsAPlanAfterTheGameIsKilled) {
    Start();
    Desk().ScriptedAnswers = {Answer::Succeed, Answer::Succeed};
    ASSERT_TRUE(Await(ServiceLocator::IapManager->PurchaseSubscription(Template(Weekly), "shop")));
    ASSERT_TRUE(Await(ServiceLocator::IapManager->PurchaseSubscription(Template(KnownETs::IapVipMonthly01), "shop")));
    // Copied because the kill below replaces the store, and with it the list of payments that the
    // later checks compare with.
    const std::vector<StoreTransaction> paid = Desk().Paid;
    // The last payment is the monthly plan's, so the weekly one goes on renewing.
    Desk().CancelSubscription(paid.back().StoreId);

    KillAndStart();
    PassTime(8 * 24h);
    // The weekly plan renews; the cancelled monthly one still runs to the end of its month.
    const std::vector<StoreSubscriptionPeriod> held = Desk().ActiveSubscriptions();
    ASSERT_EQ(held.size(), 2);
    EXPECT_EQ(held[0].SubscriptionId, paid[0].SubscriptionId);
    // On day 8 the weekly plan is in its second period, which ends on day 14: 14 - 8 = 6 days
    // ahead.
    EXPECT_EQ(held[0].PeriodEnd, ToUnixSeconds(Now().AddDays(6)));
    // The monthly plan lasts 30 days, and 30 - 8 leaves 22. Cancelling stops the renewal and
    // doesn't shorten the period already paid for.
    EXPECT_EQ(held[1].PeriodEnd, ToUnixSeconds(Now().AddDays(22)));
    PassTime(30 * 24h);
    // Day 38 is past the monthly plan's end on day 30, so the weekly plan alone is left.
    ASSERT_EQ(Desk().ActiveSubscriptions().size(), 1);
    EXPECT_EQ(Desk().ActiveSubscriptions().front().StoreId, paid[0].StoreId);
}

TEST_F(Subscriptions, APlanBoughtJustBeforeAKillStartsAtTheNextStartWithItsFirstPackageDue) {
    Start();
    CutOffByAKill([] { return ServiceLocator::IapManager->PurchaseSubscription(Template(Weekly), "shop"); });

    EXPECT_TRUE(Player().IsSubscriptionActive());
    // One entry and one package due, just as after a live purchase. A plan booked both by the
    // recovery and by a repeated delivery would show as more.
    EXPECT_EQ(Record().subscriptions().active_subscriptions_size(), 1);
    EXPECT_EQ(Due(), 1);
    EXPECT_FALSE(Claim().empty());
    EXPECT_TRUE(Desk().Open().empty());
}

// A command that a build before the trial's field queued has none: its renewal reports the product's own trial.
TEST_F(Subscriptions, ARenewalReportsTheTrialItWasSentWithOrElseTheProducts) {
    UseContent({R"({"entityTemplateId": "e_trial", "components": {"iap": {"subscriptionGroupId": "VipSubscription",
        "msrpPennies": 499, "subscriptionDurationDays": 30, "freePromotionDurationDays": 7}}})"});
    const auto activate = [](int days, std::optional<int> trialDays) {
        // The same subscription id each time, so the first call activates the plan and the later
        // ones count as its renewals.
        Run(ActivateSubscriptionCommand::Create({.EntityTemplateId = Etid("e_trial"),
                                                 .ExpiresDate = Now().AddDays(days),
                                                 .SubscriptionId = "store-1",
                                                 .TrialDurationDays = trialDays}));
    };
    activate(7, 7);
    ASSERT_THAT(_stats.Of(StatsAction::subscription_estimated_spend), IsEmpty()) << "a trial is counted when renewed";

    // Sent without a trial, so the stat falls back on the product's own 7 days.
    activate(37, std::nullopt);
    // Sent with a trial of 3 days, which takes precedence over the product's 7.
    activate(67, 3);

    EXPECT_TRUE(Logged("Renewed subscription successfully"));
    const std::vector<StatsProperties>& renewals = _stats.Of(StatsAction::subscription_estimated_spend);
    ASSERT_THAT(renewals, SizeIs(2));
    EXPECT_THAT(renewals[0], Contains(Pair(StatsProp::trial_duration_days, StatValue(7))));
    EXPECT_THAT(renewals[1], Contains(Pair(StatsProp::trial_duration_days, StatValue(3))));
}

TEST_F(Subscriptions, APlanThatTheStoreDeliversTwiceIsBookedOnceAndTheNewestTransactionsAreKept) {
    const auto activate = [](std::string transaction) {
        Run(ActivateSubscriptionCommand::Create(
            {.EntityTemplateId = Weekly, .ExpiresDate = Now().AddDays(7), .TransactionId = std::move(transaction)}));
        return Record().subscriptions().active_subscriptions_size();
    };
    EXPECT_EQ(activate("GPA.1"), 1);
    // Still one plan: the repeated id is recognised and nothing is added.
    EXPECT_EQ(activate("GPA.1"), 1);

    // Purchases and plans share the record, which forgets the oldest once it is full.
    for (int transaction = 2; transaction <= 200; ++transaction) {
        // Together with GPA.1 this makes 200 remembered ids, the most that the record holds, so
        // GPA.1 is still known right after the loop.
        GrantedStoreTransactions::RememberGranted(Record(), fmt::format("GPA.{}", transaction));
    }
    EXPECT_TRUE(GrantedStoreTransactions::WasGranted(Record(), "GPA.1"));
    // The 201st id pushes out the oldest, GPA.1, and no more than that: GPA.2 remains.
    GrantedStoreTransactions::RememberGranted(Record(), "GPA.201");
    EXPECT_FALSE(GrantedStoreTransactions::WasGranted(Record(), "GPA.1"));
    EXPECT_TRUE(GrantedStoreTransactions::WasGranted(Record(), "GPA.2"));
    EXPECT_FALSE(GrantedStoreTransactions::WasGranted(Record(), ""));
    EXPECT_EQ(activate(""), 2) << "a delivery without the store's id is booked each time";
}

TEST_F(Subscriptions, APackageThatTheCheckFindsDueIsPaidByTheClaimUntilTheStoreEndsThePlan) {
    Run(ActivateSubscriptionCommand::Create({.EntityTemplateId = Weekly, .ExpiresDate = Now().AddDays(7)}));
    ASSERT_FALSE(Claim().empty());
    // The period is over, and the store has not been asked about it yet.
    PassTime(8 * 24h);
    // Day 8 of a seven-day plan. It counts as active until it is retired, so the packages of its
    // last periods can still be claimed.
    ASSERT_GT(Due(), 0);
    EXPECT_FALSE(Claim().empty()) << "a package that the chest offers is one that the claim pays";
    EXPECT_EQ(Due(), 0);
    EXPECT_TRUE(Player().IsSubscriptionActive());

    // This is what ends the plan in the record. The eight days that follow would otherwise have
    // made more packages due.
    Run(RetireExpiredSubscriptionsCommand::Create());
    EXPECT_FALSE(Player().IsSubscriptionActive());
    PassTime(8 * 24h);
    EXPECT_EQ(Due(), 0) << "a plan that the store has ended pays nothing more";
}

// Until the store has loaded, nothing retires a plan that it has ended; its end bounds what it pays all the same.
class EndedPlans : public Subscriptions {
protected:
    void StartSixtyDaysAfterTheEndOfAPlan(bool isCancelled) {
        Start();
        Desk().ScriptedAnswers = {Answer::Succeed};
        ASSERT_TRUE(Await(ServiceLocator::IapManager->PurchaseSubscription(Template(Weekly), "shop")));
        ASSERT_FALSE(Claim().empty());
        if (isCancelled) {
            Desk().CancelSubscription(Desk().Paid.back().StoreId);
        }

        // The store does not answer yet.
        Restart();
        // The store is dropped and no manager is started, so during the time that passes next
        // nothing can renew or retire the plan.
        StandIns::Reset();
        // The plan's 7 days and 60 more, counted from the purchase.
        PassTime(67 * 24h);
        ASSERT_TRUE(Player().IsSubscriptionActive());
        // Day 0 was claimed at the start, which leaves the periods that began on days 1 to 6. Day
        // 7 is the plan's end and isn't paid for yet.
        EXPECT_EQ(Due(), 6) << "the periods that began within the plan's week, after the one paid at once";
        EXPECT_FALSE(Claim().empty());
        EXPECT_EQ(Due(), 0);
        PassTime(24h);
        // One more day adds nothing, because the recorded end still bounds what is due.
        EXPECT_EQ(Due(), 0);

        Start();
        // Loading the store settles the plan: it renews one that still runs there and retires one
        // that was cancelled.
        EXPECT_EQ(Player().IsSubscriptionActive(), !isCancelled);
    }
};

TEST_F(EndedPlans, RenewedByTheStoreAfterwardsAPlanPaysThePeriodsSinceItsEndAsOnePackage) {
    StartSixtyDaysAfterTheEndOfAPlan(/*isCancelled=*/false);
    // Now it is day 68. With the end moved forward by the renewal, the periods that began on days
    // 7 to 68 are due: 68 - 7 + 1 = 62. The claim made on day 67 has not used them up.
    EXPECT_EQ(Due(), 62) << "from the period that began at the week's end on";
    EXPECT_FALSE(Claim().empty());
    EXPECT_EQ(Due(), 0);
}

TEST_F(EndedPlans, EndedByTheStoreAPlanPaysNothingMore) {
    StartSixtyDaysAfterTheEndOfAPlan(/*isCancelled=*/true);
    EXPECT_EQ(Due(), 0);
    // Passing another day shows that the plan isn't merely between two periods but pays nothing
    // from here on.
    PassTime(24h);
    EXPECT_EQ(Due(), 0);
}

TEST_F(Subscriptions, APeriodOfNothingPaysNothing) {
    UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {
        "subscriberRewardGrantFrequencySeconds": 0}}})"});
    Run(ActivateSubscriptionCommand::Create({.EntityTemplateId = Weekly, .ExpiresDate = Now().AddDays(7)}));
    PassTime(48h);
    // With a frequency of 0 seconds there is no number of periods to work out from the 48 hours,
    // so the check has to answer that nothing is due, even though the plan is active.
    EXPECT_EQ(Due(), 0);
}

} // namespace
} // namespace glimmer::test
