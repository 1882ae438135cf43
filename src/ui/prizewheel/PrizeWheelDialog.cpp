/*
 * Runs the prize wheel dialogs from opening to payment, spin, grant and close. The static entry
 * points choose a wheel and a layout, then a tap starts a coroutine that takes payment, turns the
 * embedded `PrizeWheel` and shows the prize. `_busy` is held across each such coroutine so that
 * taps and `Close` are turned away, while the coroutines themselves end through `CloseNow`.
 * `_didSpin` records a paid spin or claim and becomes the dialog's answer. On the wheels with a
 * claim, `_grant` carries the picked prize from one step to the next: it decides which buttons
 * show, what a claim pays and what the next spin avoids.
 */
#include "ui/prizewheel/PrizeWheelDialog.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/economy/RewardCommands.h"
#include "commands/economy/ShopCommands.h"
#include "commands/prizewheel/PrizeWheelCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/helpers/SafeSet.h"
#include "ui/prompts/PromptPurchase.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PrizeWheelDialog"};
constexpr auto PauseBeforeCelebration = 1000ms;
// Compared with a strict "greater than" in `CanShow`: a wheel seen exactly two hours ago is still
// held back.
constexpr double IapWheelSpacingHours = 2.0;
constexpr float HighlightFadeSeconds = 0.5F;

// An interstitial counts as well as a rewarded video. Without an ad manager the answer is false,
// which makes the claim wheels offer gems.
bool AdReady() {
    const AdMediationManager* ads = ServiceLocator::Ads.Get();
    return ads && (ads->IsRewardedVideoAvailable() || ads->IsInterstitialReady());
}

} // namespace

GLIMMER_SCRIPT(PrizeWheelDialog);
GLIMMER_SCRIPT(IapPrizeWheelDialog);
GLIMMER_SCRIPT(InfinitePrizeWheelDialog);

Task<bool> PrizeWheelDialog::OpenWheel(const char* layout, bool isSystemDialog, PrizeWheelDialogParams parameters) {
    return Open({layout, isSystemDialog}, std::move(parameters), false);
}

// The high-CPM slot is asked once, so the wheel, the warning and the deluxe layout agree even if
// the slot changes meanwhile. Without such a slot the deluxe experiment has no effect.
Task<bool> PrizeWheelDialog::Display(bool isShopWheel) {
    const Player& player = *GameState::Player;
    const AdMediationManager* ads = ServiceLocator::Ads.Get();
    const bool highCpm = ads && ads->IsHighCPMRewardedAdSlotReady();
    const bool endless = player.GetExperimentVariant(ExperimentNames::RouletteV2) == 1;
    const bool deluxe = highCpm && player.GetExperimentVariant(ExperimentNames::HighCpmDeluxe) == 1;
    return Display(highCpm ? KnownETs::FeaturePrizeWheel : KnownETs::DefaultPrizeWheel,
                   /*shouldShowAbandonWarning=*/highCpm, /*infinite=*/endless, deluxe, /*iap=*/false, isShopWheel);
}

Task<bool> PrizeWheelDialog::Display(int prizeWheelEtid, bool shouldShowAbandonWarning, bool infinite, bool deluxe,
                                     bool iap, bool isShopWheel) {
    // The flags can overlap, and the order settles it: a player in both the deluxe and the endless
    // experiment, with a high-CPM video ready, gets the deluxe layout.
    const char* layout = deluxe ? DeluxeLayout : infinite ? InfiniteLayout : iap ? IapLayout : StandardLayout;
    return OpenWheel(layout, /*isSystemDialog=*/true,
                     {.PrizeWheelEtid = prizeWheelEtid,
                      .ShouldShowAbandonWarning = shouldShowAbandonWarning,
                      .IsShopPrizeWheel = isShopWheel});
}

// The first wheel is awaited until it closes, and its answer decides whether the purchase wheel
// follows. A free spin on the endless wheel does not set `_didSpin`, so a player who leaves after
// it can still be shown the purchase wheel.
Task<bool> PrizeWheelDialog::BeginDisplay() {
    if (co_await Display(/*isShopWheel=*/false)) {
        co_return true;
    }
    if (IapPrizeWheelDialog::CanShow()) {
        co_return co_await Display(IapPrizeWheelDialog::WheelEt(), /*shouldShowAbandonWarning=*/false,
                                   /*infinite=*/false, /*deluxe=*/false, /*iap=*/true, /*isShopWheel=*/false);
    }
    co_return false;
}

void PrizeWheelDialog::Show() {
    Wheel().Setup(Parameters().PrizeWheelEtid);
    SafeSetActive(TestSpinButton.Get(), false);
    const Player& player = *GameState::Player;
    // The offer shows only once the feature is unlocked and while the player holds none of the
    // resource; a balance of 1 hides it.
    SafeSetActive(SkipItsContent.Get(), Feature::IsUnlocked(KnownETs::FeatureSkipIts) &&
                                            player.GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now()) <= 0);
}

void PrizeWheelDialog::SpinWheel() {
    WrapErrors(BeginSpinWheel());
}

// `_didSpin` limits this dialog to one spin, and `_busy` covers the time in which the video plays
// and the disc does not turn yet.
Task<> PrizeWheelDialog::BeginSpinWheel() {
    if (_busy || Wheel().IsSpinning() || _didSpin) {
        co_return;
    }
    // Released on every way out, including the early returns, so a video that earned nothing
    // leaves the wheel open for another try.
    const ScopeGuard busy = HoldFlag(_busy);
    // The shop's wheel rests after a spin, whichever path spun it: no video is spent on a wheel at rest.
    if (Parameters().IsShopPrizeWheel && ShopChestCommand::RouletteCooldownEnd(*GameState::Player, GameTime::Now())) {
        co_await SayTheShopWheelRests();
        co_return;
    }
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn({true, SOURCE}, SOURCE, "wheel_spins", 1,
                                                                          /*tryUseSkipIts=*/true);
    if (!video.ShouldReward) {
        AlertIfVideoBrokeOff(video);
        co_return;
    }
    // The video paid for it: the shop's wheel rests from now on, and the prize is saved before the disc turns, in the
    // same save; the wheel grants it when it stops, or the next start does after a kill. A spin that another path
    // booked while the video played leaves this one unspun.
    if (Parameters().IsShopPrizeWheel &&
        ShopChestCommand::WasRefused(co_await Enqueue(ShopChestCommand::Create({.IsRv = true, .IsRoulette = true})))) {
        co_await SayTheShopWheelRests();
        co_return;
    }
    // The four zeros leave the draw free. The task resumes when the disc has stopped, or at once
    // without a prize.
    const std::optional<game::PrizeWheelItem> item = co_await Wheel().Spin(0, 0, 0, 0, /*keepPrize=*/true);
    // Set even when no item came back, since the video was watched; only the celebration below is
    // skipped then.
    _didSpin = true;
    co_await Delay(PauseBeforeCelebration);
    if (item) {
        co_await IAPCelebrationDialog::Display({item->grant()}, /*isSystemDialog=*/true);
    }
    // `Close` would refuse here, because `_busy` is still held.
    CloseNow();
}

Task<> PrizeWheelDialog::SayTheShopWheelRests() {
    const DateTime now = GameTime::Now();
    // Read again rather than passed in, because one caller gets here after a video, when the time
    // has moved on. If the rest has ended by now, the text shows a zero wait.
    const std::optional<DateTime> ready = ShopChestCommand::RouletteCooldownEnd(*GameState::Player, now);
    const std::string wait = StringUtils::FormatTime(ready ? *ready - now : TimeSpan::Zero(), 2);
    co_await AlertDialog::Display(Loc::alize("shop_wheel_spun_header"),
                                  Loc::alize("shop_wheel_spun_body", {{"time", wait}}), {}, /*systemLayer=*/true);
    CloseNow();
}

Task<bool> PrizeWheelDialog::ShowAdOrSpendCoins(PrizeWheelPayment payment, bool coins) {
    Player& player = *GameState::Player;
    if (coins) {
        // A balance equal to the price is enough: with a price of 20, 19 is refused and 20 passes
        // and leaves 0. What the code calls coins is shown to the player as gems.
        if (player.GetResourceValue(KnownETs::Coins, GameTime::Now()) < payment.CoinPrice) {
            // Not awaited: the caller learns of the refusal at once and can release `_busy` while
            // the alert is still up.
            WrapErrors(AlertDialog::Display(Loc::alize("oor_header"), Loc::alize("oor_body"), {},
                                            /*systemLayer=*/true));
            co_return false;
        }
        // Spending is a grant of a negative amount. It is awaited before the mark is set, so no
        // spin or claim goes on ahead of the charge.
        co_await Enqueue(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::Coins, .Amount = -payment.CoinPrice, .Source = payment.CoinSource}));
        _didSpin = true;
        co_return true;
    }
    const bool paid = co_await ShowAdForReward(payment.Placement);
    if (paid) {
        _didSpin = true;
    }
    co_return paid;
}

// Each spin overwrites the prize before it, so a claim pays the latest one only. The wheel calls
// this while the disc still turns; `_busy` keeps a claim from starting before it stops.
void PrizeWheelDialog::OnGrantPicked(const game::Grant& grant, const std::string& chestType) {
    _grant = grant;
    _chestType = chestType;
}

Task<> PrizeWheelDialog::GrantPicked(GrantContextType context) {
    if (!_grant) {
        Log.Error("Prize wheel {} has no prize to grant", Parameters().PrizeWheelEtid);
        co_return;
    }
    // A paid spin saved its prize, which the settling grants and forgets in one step. Any other prize is paid for by
    // the claim, and saved at once: a crash before the next save would lose what the claim's video or gems bought.
    const game::PlayerCommandResult result =
        Wheel().HoldsSavedPrize()
            ? co_await Enqueue(SettlePrizeWheelPrizeCommand::Create({.Pay = true}))
            : co_await EnqueueAndSave(RewardGrantsCommand::Create({.Rewards = {*_grant}, .GrantContextType = context}));
    // The dialogs show what the command reports as granted, not `_grant`, so the player sees what
    // was booked.
    const auto& granted = result.generic_grants_command_result().grants();
    std::vector<game::Grant> grants(granted.begin(), granted.end());
    // An empty chest type means the prize has no chest to open, and the plain celebration shows
    // it.
    if (_chestType.empty()) {
        co_await IAPCelebrationDialog::Display(std::move(grants), /*isSystemDialog=*/true);
    } else {
        co_await ChestOverlayDialog::Display(_chestType, std::move(grants), /*systemDialog=*/true);
    }
}

// The way out for the player's own taps and the back key. Closing in the middle of a payment or a
// spin would lose the dialog that has to finish it, so such calls are dropped, not queued.
void PrizeWheelDialog::Close() {
    if (IsClosed() || Wheel().IsSpinning() || _busy || _isAskingToLeave) {
        return;
    }
    if (Parameters().ShouldShowAbandonWarning && !_didSpin) {
        _sawReminder = true;
        // The question does not block this method, so the flag stops a second back key from
        // stacking another one. The answer clears it, and a player who stays is asked again next
        // time.
        _isAskingToLeave = true;
        ConfirmDialog::Display(ConfirmDisposition::Warning, Loc::alize("prize_wheel_abandon_header"),
                               Loc::alize("prize_wheel_abandon_body"),
                               Guarded(this,
                                       [this](bool leave) {
                                           _isAskingToLeave = false;
                                           if (leave) {
                                               CloseNow();
                                           }
                                       }),
                               Loc::alize("prize_wheel_abandon_close"), Loc::alize("prize_wheel_abandon_cancel"),
                               /*systemLayer=*/true);
        return;
    }
    CloseNow();
}

// Takes no notice of `_busy`, since the coroutines call it while they hold that flag. A second
// call returns at the top, so the analytics are counted once and the saved prize is settled once.
void PrizeWheelDialog::CloseNow() {
    if (IsClosed()) {
        return;
    }
    if (Wheel().HoldsSavedPrize()) {
        // Left unclaimed: the prize is given up, as the player chose.
        WrapErrors(Enqueue(SettlePrizeWheelPrizeCommand::Create({.Pay = false})));
    }
    const PrizeWheelDialogParams& parameters = Parameters();
    // A wheel that warns reports two events, this one and the popup event below; the others report
    // only the popup event.
    if (parameters.ShouldShowAbandonWarning) {
        Stats::Count(StatsAction::view_high_cpm_rv, {{StatsProp::type, "roulette"},
                                                     {StatsProp::accepted, _didSpin},
                                                     {StatsProp::could_show_reminder, true},
                                                     {StatsProp::saw_reminder, _sawReminder}});
    }
    Stats::Count(StatsAction::view_roulette_popup,
                 {{StatsProp::type, parameters.PrizeWheelEtid == KnownETs::FeaturePrizeWheel ? "highcpm" : "default"},
                  {StatsProp::accepted, _didSpin}});
    // Set before the base close, so that the answer is in place when the dialog ends.
    Result() = _didSpin;
    BaseDialog::Close();
}

// The labels are optional in the layouts, so a layout may have either, both or neither.
void PrizeWheelDialog::ShowCoinPrice(int price) {
    const std::string gems = FormatGrouped(price);
    SafeSetText(CoinSpinLabel.Get(), Loc::alize("prize_wheel_spin_again_gems", {{"gems", gems}}));
    SafeSetText(CoinClaimLabel.Get(), Loc::alize("prize_wheel_claim_gems", {{"gems", gems}}));
}

// The purchase wheel

bool IapPrizeWheelDialog::CanShow() {
    const Player& player = *GameState::Player;
    if (player.GetExperimentVariant(ExperimentNames::IapPrizeWheel) < 1) {
        return false;
    }
    // A player without the timer has never been shown this wheel and passes. The timer is set in
    // `Show`, so a wheel that was only looked at starts the spacing too.
    const std::optional<DateTime> seen = player.TryGetTimerDateTime(SeenTimer);
    return !seen || (GameTime::Now() - *seen).TotalHours() > IapWheelSpacingHours;
}

// Any lifetime spending, even one cent, makes a payer. `WheelEt` uses the same test, which pairs
// each product with its wheel; change both together.
int IapPrizeWheelDialog::IapEt() {
    return GameState::Player->GetTotalLifetimeSpendCents() > 0 ? KnownETs::IapPrizeWheelPayer
                                                               : KnownETs::IapPrizeWheelNonPayer;
}

int IapPrizeWheelDialog::WheelEt() {
    return GameState::Player->GetTotalLifetimeSpendCents() > 0 ? KnownETs::PrizeWheelIapPayer
                                                               : KnownETs::PrizeWheelIapNonPayer;
}

void IapPrizeWheelDialog::Show() {
    PrizeWheelDialog::Show();
    StateSwitch.Set(Buttons::Spin);
    DrawStorePrices(*this, [this] {
        // The product is looked up on each draw instead of being captured, and a missing one
        // leaves the price empty.
        const game::EntityTemplate* product = GameState::Player->GetEntityTemplateById(IapEt());
        SafeSetText(PriceLabel, product ? StoreFields(*product).LocalizedPrice : std::string());
    });
    WrapErrors(Enqueue(SetTimerCommand::Create(SeenTimer)));
}

void IapPrizeWheelDialog::SpinThisWheel() {
    WrapErrors(BeginSpinThisWheel());
}

Task<> IapPrizeWheelDialog::BeginSpinThisWheel() {
    // One purchase per dialog: once `_didSpin` is set, a further tap cannot reach the store.
    if (_busy || Wheel().IsSpinning() || _didSpin) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_busy);
    const game::EntityTemplate* product = GameState::Player->GetEntityTemplateById(IapEt());
    if (!product || !ServiceLocator::IapManager) {
        Log.Error("No store product {} for the prize wheel", IapEt());
        co_return;
    }
    // A store that has not loaded yet says so, and the wheel stays for another try.
    if (!co_await ShopDialog::CheckIAPNotLoaded()) {
        co_return;
    }
    // A copy, for content may be replaced while the store works.
    const game::EntityTemplate sold = *product;
    PurchaseResult purchase;
    {
        // The inner block ends the overlay's life before any alert or the turning wheel is shown.
        LoadingOverlay overlay(Loc::alize(LocalizationSheet::Shop, "processing_order"));
        co_await overlay.Shown();
        purchase = co_await ServiceLocator::IapManager->PurchaseConsumable(sold, SOURCE);
    }
    if (!purchase.Successful) {
        co_await ShopDialog::AlertUnlessBought(purchase.ErrorReason);
        co_return;
    }
    // Bought: the dialog's answer says so, as the video spin's does. The booking drew and paid the prize, after the
    // product's own grants; the disc only turns to it.
    _didSpin = true;
    if (purchase.Grants.empty()) {
        Log.Error("The bought spin of {} paid no prize", IapEt());
        CloseNow();
        co_return;
    }
    // The drawn prize comes last in the list. With grants of, say, 100 gems from the product and
    // then a chest from the wheel, the disc must turn to the chest.
    const game::Grant prize = purchase.Grants.back();
    StateSwitch.Set(Buttons::Spinning);
    // The purchase has already paid the prize, so the wheel must not grant it again when the disc
    // stops. This has to be set before the spin.
    Wheel().SkipAutoGrant = true;
    // Subject and amount together pick the wedge, since several wedges may carry the same subject
    // in different amounts.
    co_await Wheel().Spin(prize.grant_subject_id(), prize.grant_amount());
    co_await IAPCelebrationDialog::Display({prize}, /*isSystemDialog=*/true);
    CloseNow();
}

// The wheels that spin and claim

SpinAndClaimWheel::SpinAndClaimWheel(const char* buttonsSwitch, const char* source, int coinPrice, const char* bodyKey)
    : _source(source), _coinPrice(coinPrice), _bodyKey(bodyKey), _buttons(this, buttonsSwitch) {}

PrizeWheelPayment SpinAndClaimWheel::Payment() const {
    return {.Placement = _source, .CoinPrice = _coinPrice, .CoinSource = _source};
}

void SpinAndClaimWheel::ShowPayment() {
    _offersVideo = AdReady();
    RvButtons->SetActive(_offersVideo);
    CoinButton->SetActive(!_offersVideo);
    CoinContainer->SetActive(!_offersVideo);
    // The text key follows the offer: the endless wheel reads "prize_wheel_endless_body_video"
    // with an ad ready and "prize_wheel_endless_body_gems" without.
    SafeSetText(BodyLabel.Get(), Loc::alize(fmt::format("{}_{}", _bodyKey, _offersVideo ? "video" : "gems"),
                                            {{"gems", FormatGrouped(_coinPrice)}}));
}

void SpinAndClaimWheel::Update() {
    // The buttons are not exchanged while a payment or spin is under way; a change in that time is
    // picked up by a later tick, or by `Setup` after the spin. Comparing with `_offersVideo`
    // avoids a redraw when nothing changed.
    if (_videoTicker.Tick() && !_busy && !Wheel().IsSpinning() && AdReady() != _offersVideo) {
        ShowPayment();
    }
}

// Called when the wheel opens and after each spin. It first clears the highlight, then draws one
// of two states: without a prize the spin buttons, with one the claim, the disc turned to that
// prize and the highlight lit.
void SpinAndClaimWheel::Setup() {
    ItemHighlight->SetAlpha(0);
    ItemHighlightDots->SetActive(false);
    ShowPayment();
    if (!_grant) {
        _buttons.Set(Buttons::Default);
        return;
    }
    Wheel().SetArrowOnGrant(*_grant);
    _buttons.Set(Buttons::Claim);
    ItemHighlight->SetAlpha(1);
    ItemHighlightDots->SetActive(true);
}

Task<> SpinAndClaimWheel::BeginSpinWheel(bool free, bool coins) {
    if (_busy || Wheel().IsSpinning()) {
        co_return;
    }
    // Only the first spin is free: the layout offers it before any prize, and a stale tap after one pays nothing.
    if (free && _grant) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_busy);
    OnSpinStarting();
    ItemHighlightDots->SetActive(false);
    ItemHighlight->SetAlpha(0);
    // A free spin skips the payment call, and with it the setting of `_didSpin`: the dialog still
    // answers false, and still warns on leaving if it was opened to do so, until something is paid
    // for.
    if (!free && !co_await ShowAdOrSpendCoins(Payment(), coins)) {
        OnPaymentRefused();
        co_return;
    }
    OnSpinPaid();
    // Must run before the spin: the wheel replaces `_grant` as soon as the new result is known,
    // and the aim needs the prize before it.
    const SpinAim aim = AimSpin(free);
    co_await Wheel().Spin(aim.ForcePrizeEtid, aim.ForcePrizeAmount, aim.AvoidPrizeEtid, aim.AvoidPrizeAmount,
                          aim.KeepPrize);
    ItemHighlightDots->SetActive(true);
    co_await Tweens::Fade(*ItemHighlight, 1, HighlightFadeSeconds);
    co_await OnSpun();
    // `_grant` now holds the new prize, so this switches the buttons from the spin to the claim.
    Setup();
}

Task<> SpinAndClaimWheel::BeginClaim(bool coins) {
    if (_busy || Wheel().IsSpinning() || !_grant) {
        co_return;
    }
    {
        const ScopeGuard busy = HoldFlag(_busy);
        // A claim that is not paid for changes nothing: the prize stays on show and can be claimed
        // again.
        if (!co_await ShowAdOrSpendCoins(Payment(), coins)) {
            co_return;
        }
        // Marked before the prize is granted, whose save holds the mark with the prize.
        co_await OnClaimed();
        co_await GrantPicked(GrantContextType::Roulette);
    }
    CloseNow();
}

void SpinAndClaimWheel::Close() {
    if (Wheel().IsSpinning()) {
        return;
    }
    PrizeWheelDialog::Close();
}

// The endless wheel

void InfinitePrizeWheelDialog::Show() {
    Wheel().Setup(Parameters().PrizeWheelEtid);
    SafeSetActive(TestSpinButton.Get(), false);
    // Wired before any spin can start, because the claim buttons, the claim itself and the avoided
    // prize all depend on the `_grant` it stores.
    Wheel().OnGrantPicked = Guarded(
        this, [this](const game::Grant& grant, const std::string& chestType) { OnGrantPicked(grant, chestType); });
    _spins = 0;
    _highestCoin = 0;
    // Finds the largest gem amount among the wedges, for the forced spins: wedges of 5, 50 and 20
    // gems give 50. A wheel without gems leaves it at 0, which turns the forcing off.
    for (const game::PrizeWheelItem& item : Wheel().PrizeItems()) {
        if (item.grant().grant_subject_id() == KnownETs::Coins) {
            _highestCoin = std::max(_highestCoin, item.grant().grant_amount());
        }
    }
    ShowCoinPrice(CoinPrice);
    Setup();
}

SpinAndClaimWheel::SpinAim InfinitePrizeWheelDialog::AimSpin(bool /*free*/) {
    ++_spins;
    // The free spin counts too. The tenth call makes `_spins` 10, and 10 % 10 is 0, so that spin
    // is forced; the eleventh is drawn again. The counter starts anew each time the dialog is
    // shown.
    const bool forced = _spins % ForcedSpinInterval == 0 && _highestCoin > 0;
    // `KeepPrize` stays false, so these spins do not ask for their prize to be saved. On the first
    // spin there is no earlier prize, and the zeros mean nothing to avoid.
    return {.ForcePrizeEtid = forced ? KnownETs::Coins : 0,
            .ForcePrizeAmount = forced ? _highestCoin : 0,
            .AvoidPrizeEtid = _grant ? _grant->grant_subject_id() : 0,
            .AvoidPrizeAmount = _grant ? _grant->grant_amount() : 0};
}

} // namespace glimmer
