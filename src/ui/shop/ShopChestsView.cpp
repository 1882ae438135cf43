#include "ui/shop/ShopChestsView.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/ShopCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "game/rules/MatchTunings.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/helpers/SafeSet.h"
#include "ui/prizewheel/PrizeWheelDialog.h"

namespace glimmer {
namespace {

constexpr double TimerPassSeconds = 0.05;

} // namespace

GLIMMER_SCRIPT(ShopChestsView);

void ShopChestsView::Render(ShopViewItem item) {
    ViewItem = std::move(item);
    _isClicking = false;
    _rvChestReset.reset();
    _rvRouletteReset.reset();
    const Player& player = *GameState::Player;
    const int variant = player.GetExperimentVariant(ExperimentNames::RouletteInShop);
    const bool hasPaid = player.Record().lifetime_spend_cents() != 0;
    const int buttons = RenderChests(variant, hasPaid) + RenderRoulette(variant, hasPaid);
    TickTimer(RvCooldownLabel.Get(), _rvChestReset);
    TickTimer(RvRouletteCooldownLabel.Get(), _rvRouletteReset);
    const float width = buttons == 3 ? Setting<float>("buttonWidth3") : Setting<float>("buttonWidth2");
    for (GameObject* rect : ButtonRects) {
        rect->SetWidth(width);
    }
}

int ShopChestsView::RenderChests(int variant, bool hasPaid) {
    const game::TurnProgressChestComponent& chests = GetTurnProgressChestComponent();
    const Player& player = *GameState::Player;
    const DateTime now = GameTime::Now();
    RvChestTypeSwitch->SetState(chests.shop_rv_chest().chest_type());
    _rvChestReset = ShopChestCommand::RvChestCooldownEnd(player, now);
    RvChestTimerSwitch.Set(_rvChestReset ? Timer::Cooldown : Timer::Active);

    const bool showPaid = variant != 1 || hasPaid;
    PaidChestContainer->SetActive(showPaid);
    const game::TurnProgressChestTuning& paid = chests.shop_paid_chest();
    PaidChestTypeSwitch->SetState(paid.chest_type());
    PaidChestCostLabel->SetText(FormatGrouped(paid.shop_cost()));
    PaidChestButton->SetInteractable(player.GetResourceValue(KnownETs::Coins, now) >= paid.shop_cost());
    return showPaid ? 2 : 1;
}

int ShopChestsView::RenderRoulette(int variant, bool hasPaid) {
    const bool shown = variant >= 2 || (variant == 1 && !hasPaid);
    RvRouletteContainer->SetActive(shown);
    if (!shown) {
        _rvRouletteReset.reset();
        return 0;
    }
    _rvRouletteReset = ShopChestCommand::RouletteCooldownEnd(*GameState::Player, GameTime::Now());
    RvRouletteTimerSwitch.Set(_rvRouletteReset ? Timer::Cooldown : Timer::Active);
    return 1;
}

bool ShopChestsView::TickTimer(TextLabel* label, std::optional<DateTime>& reset) {
    if (!label || !label->ActiveInHierarchy() || !reset) {
        return false;
    }
    const DateTime now = GameTime::Now();
    if (now >= *reset) {
        return true;
    }
    label->SetText(StringUtils::FormatTime(*reset - now, 2));
    return false;
}

void ShopChestsView::Update() {
    const double now = Clock::Realtime();
    if (_lastTick >= 0 && now - _lastTick <= TimerPassSeconds) {
        return;
    }
    _lastTick = now;
    const bool chestReady = TickTimer(RvCooldownLabel.Get(), _rvChestReset);
    const bool spinReady = TickTimer(RvRouletteCooldownLabel.Get(), _rvRouletteReset);
    if (chestReady || spinReady) {
        Render(ViewItem);
    }
}

Task<> ShopChestsView::ChestClickedAsync(bool isRv) {
    if (_isClicking) {
        co_return;
    }
    // Released on every way out, so that a video not watched or too few gems never leave the row dead.
    const ScopeGuard clicking = HoldFlag(_isClicking);
    const game::TurnProgressChestComponent& chests = GetTurnProgressChestComponent();
    const std::string chestType = isRv ? RvChestTypeSwitch->State() : PaidChestTypeSwitch->State();
    if (isRv) {
        // The chest as the player holds it decides, not this row's last drawing: another shop view may have opened
        // it meanwhile, and then this row shows its cool-down instead of spending a video on it.
        if (ShopChestCommand::RvChestCooldownEnd(*GameState::Player, GameTime::Now())) {
            Render(ViewItem);
            co_return;
        }
        // A tap that no video can pay for yet is told so, over the shop, which stays.
        if (!IsVideoReadyElseSaySo()) {
            co_return;
        }
        const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(
            {true, "shop_chest"}, "shop_chest", std::nullopt, SpawnRewardedVideo::NoAmount, /*tryUseSkipIts=*/true);
        if (!video.ShouldReward) {
            co_return;
        }
    } else if (GameState::Player->GetResourceValue(KnownETs::Coins, GameTime::Now()) <
               chests.shop_paid_chest().shop_cost()) {
        co_return;
    }
    // Either chest is saved as it is paid, before it is counted or shown: a crash a moment later neither takes back
    // the gems' chest nor has it counted a second time.
    game::PlayerCommand open = ShopChestCommand::Create({.IsRv = isRv, .IsRoulette = false});
    const game::PlayerCommandResult result =
        co_await (isRv ? SpawnRewardedVideo::Pay(std::move(open)) : EnqueueAndSave(std::move(open)));
    if (ShopChestCommand::WasRefused(result)) {
        // Opened by another claim while the video played: the video pays nothing more, and says why.
        const std::optional<DateTime> ready = ShopChestCommand::RvChestCooldownEnd(*GameState::Player, GameTime::Now());
        const std::string wait = StringUtils::FormatTime(ready ? *ready - GameTime::Now() : TimeSpan::Zero(), 2);
        Render(ViewItem);
        co_await AlertDialog::Display(Loc::alize("shop_chest_opened_header"),
                                      Loc::alize("shop_chest_opened_body", {{"time", wait}}), {},
                                      /*systemLayer=*/true);
        co_return;
    }
    if (result.successful()) {
        Stats::Count(StatsAction::shop_chest_claimed, StatsProp::type, isRv ? "rv" : "paid");
        if (isRv) {
            WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = "shop_badge_clear", .FlagValue = 0})));
        }
        const auto& grants = result.generic_grants_command_result().grants();
        co_await ChestOverlayDialog::Display(chestType, {grants.begin(), grants.end()});
    }
    Render(ViewItem);
}

Task<> ShopChestsView::RvRouletteAsync() {
    // A wheel in its cool-down, as the player holds it and not as this row last drew it, shows its timer, not a spin;
    // and one tap opens one wheel.
    if (_isWheelOpen) {
        co_return;
    }
    if (ShopChestCommand::RouletteCooldownEnd(*GameState::Player, GameTime::Now())) {
        Render(ViewItem);
        co_return;
    }
    {
        const ScopeGuard open = HoldFlag(_isWheelOpen);
        co_await PrizeWheelDialog::Display(/*isShopWheel=*/true);
    }
    Render(ViewItem);
}

} // namespace glimmer
