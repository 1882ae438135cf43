/*
 * Fills and runs the temple's three dialogs: buying a pickaxe, the reminder to come back, and the
 * tutorial. The purchase dialog draws itself from the temple's saved state, counts down the video
 * cooldown each update, and books a pickaxe by command once a video or enough coins cover it. The
 * reminder decides for itself whether it is due and restarts its own wait when it opens. All of
 * them read the player unchecked, so one must be loaded before they are used.
 */
#include "ui/temple/TempleDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "meta/temple/TempleCommands.h"
#include "meta/temple/TempleManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/shop/ShopDialog.h"

#include <array>

namespace glimmer {
namespace {

constexpr char PurchaseSource[] = "temple_purchase_pickaxe";
/// The shop's source as reports have always spelt it.
constexpr char ShopSource[] = "templ_purchase_pickaxe";

int Pickaxes() {
    return GameState::Player->GetResourceValue(KnownETs::ResourceTemplePickaxe, GameTime::Now());
}

// The same experiment test picks the text of the lesson on the temple screen, so the two must
// change together.
TempleTutorialDialog::Text::State TextVariant() {
    return GameState::Player->GetExperimentVariant(TempleManager::HiddenAddOnsExperiment) >= 1
               ? TempleTutorialDialog::Text::Variant
               : TempleTutorialDialog::Text::Normal;
}

} // namespace

GLIMMER_SCRIPT(TemplePurchasePickaxeDialog);
GLIMMER_SCRIPT(TempleReminderDialog);
GLIMMER_SCRIPT(TempleTutorialDialog);

// Runs on opening and again when the cooldown ends, so it must set both switches and all labels
// afresh each time. State and time are read once, which keeps the switch and the countdown in
// agreement.
void TemplePurchasePickaxeDialog::Setup() {
    const game::TempleState state = ServiceLocator::Temple->GetState();
    const DateTime now = GameTime::Now();
    _isRvCooldown = state.has_rv_cooldown_timestamp() && now < ToDateTime(state.rv_cooldown_timestamp());
    if (_isRvCooldown) {
        _rvTimestamp = ToDateTime(state.rv_cooldown_timestamp());
    }
    RvStateSwitch.Set(_isRvCooldown ? Offer::Disabled : Offer::Enabled);
    // With a limit of 5, the fourth purchase leaves the offer enabled and the fifth disables it.
    GemStateSwitch.Set(state.pickaxes_purchased() < TempleManager::GemPurchaseLimit ? Offer::Enabled : Offer::Disabled);
    const std::string cost = Culture::Current().Grouped(ServiceLocator::Temple->GetPickaxeCost());
    for (TextLabel* label : GemCostLabel) {
        label->SetText(cost);
    }
    GemsPurchasedLabel->SetText(fmt::format("{}/{}", Culture::Current().Grouped(state.pickaxes_purchased()),
                                            Culture::Current().Grouped(TempleManager::GemPurchaseLimit)));
    if (_isRvCooldown) {
        RvCooldownLabel->SetText(StringUtils::FormatTimeShort(_rvTimestamp - now, true));
    }
}

void TemplePurchasePickaxeDialog::Update() {
    if (!_isRvCooldown) {
        return;
    }
    const DateTime now = GameTime::Now();
    if (now >= _rvTimestamp) {
        // The stamp has now passed, so Setup clears the cooldown flag and enables the video offer,
        // and later updates return early.
        Setup();
    } else {
        RvCooldownLabel->SetText(StringUtils::FormatTimeShort(_rvTimestamp - now, true));
    }
}

void TemplePurchasePickaxeDialog::OnPurchaseClicked(bool rv) {
    // One purchase at a time: a second tap while a video plays or a command is being saved is
    // dropped.
    if (!_isBusy) {
        WrapErrors(BeginPurchase(rv));
    }
}

Task<> TemplePurchasePickaxeDialog::BeginPurchase(bool rv) {
    // The guard lets go of the flag on every way out, early returns included, so an abandoned
    // video or a lack of coins leaves the buttons usable.
    const ScopeGuard busy = HoldFlag(_isBusy);
    if (rv) {
        // A tap before any video is ready is told so, and neither tries one nor counts one as shown.
        if (!IsVideoReadyElseSaySo()) {
            co_return;
        }
        const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(
            {.ShouldShow = true, .Reason = PurchaseSource}, PurchaseSource, std::nullopt, SpawnRewardedVideo::NoAmount);
        if (!video.ShouldReward) {
            co_return;
        }
        co_await SpawnRewardedVideo::Pay(
            TemplePurchasePickaxeCommand::Create({.Rv = true, .ResourceEtid = 0, .Cost = 0, .Amount = 1}));
    } else {
        const int price = ServiceLocator::Temple->GetPickaxeCost();
        // Exactly the price is enough. With less, the shop opens without being waited for, and
        // this dialog stays open behind it for another try.
        if (GameState::Player->GetCoins(GameTime::Now()) < price) {
            WrapErrors(ShopDialog::Display(ShoppingContext::Coins, ShopSource));
            co_return;
        }
        // Saved as it is paid, before it is reported, as the video's pickaxe is.
        co_await EnqueueAndSave(TemplePurchasePickaxeCommand::Create(
            {.Rv = false, .ResourceEtid = KnownETs::Coins, .Cost = price, .Amount = 1}));
    }
    TempleManager::LogTempleMoreAxes(true, rv);
    // The dialog closes only after the celebration does, and stays busy until then.
    co_await IAPCelebrationDialog::Display(KnownETs::ResourceTemplePickaxe, 1, false);
    Close();
}

Task<bool> TempleReminderDialog::TryDisplay() {
    if (!ServiceLocator::Temple || !ServiceLocator::Temple->IsActive() || Pickaxes() <= 0) {
        co_return false;
    }
    const std::optional<DateTime> seen = GameState::Player->TryGetTimerDateTime(SeenKey);
    // A player with no stamp is reminded at once. After 7.9 hours it stays away, at 8.0 it is due.
    // A visit to the temple screen sets the same stamp, so it delays the reminder too.
    if (seen && (GameTime::Now() - *seen).TotalHours() < ReminderHours) {
        co_return false;
    }
    co_await Display();
    co_return true;
}

void TempleReminderDialog::SetSeen() {
    WrapErrors(Enqueue(SetTimerCommand::Create(SeenKey)));
}

void TempleReminderDialog::Show() {
    static constexpr std::array States{Doors::None, Doors::One, Doors::Two, Doors::Three, Doors::Four};
    const int doors = ServiceLocator::Temple->GetState().doors_completed();
    // The count of completed doors is the index: 2 gives Two. The clamp keeps a count of 5, with
    // all doors done, on Four, where at() would otherwise throw.
    StateSwitch.Set(States.at(static_cast<std::size_t>(std::clamp(doors, 0, static_cast<int>(States.size()) - 1))));
    PickaxeLabel->SetText(Culture::Current().Grouped(Pickaxes()));
    SetSeen();
}

void TempleTutorialDialog::Show() {
    _banner = MainAdBanner::Suppressed();
    TutorialStateSwitch.Set(TextVariant());
}

void TempleTutorialDialog::Close() {
    Dialog::Close();
    // Dropping the guard ends this dialog's hold on the banner.
    _banner = {};
}

} // namespace glimmer
