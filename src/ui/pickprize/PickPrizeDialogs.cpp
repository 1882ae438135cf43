/*
 * Drives the dialogs around the pick-a-prize board: when some of them may appear, what they show
 * and how a payment ends them. Run state and prices come from the manager, while the tutorial's
 * seen mark and the reminder's timer are player flags and timers written through commands. A
 * payment runs as a coroutine under its dialog's busy flag. When the manager refuses the price, a
 * purchase dialog opens and the paying one stays up for another try.
 */
#include "ui/pickprize/PickPrizeDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "common/Timestamps.h"
#include "engine/core/ScopeGuard.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/framework/UIManager.h"
#include "ui/shop/ShopDialog.h"
#include "ui/shop/TicketPurchaseDialog.h"

namespace glimmer {
namespace {

constexpr char PlayAgainSource[] = "pick_prize_play_again";
constexpr char LoseDialogSource[] = "pick_prize_lose_dialog";

// Dereferences the locator's entry unchecked, so a caller that can run without the service tests
// ServiceLocator::PickPrize first.
PickPrizeManager& Manager() {
    return *ServiceLocator::PickPrize;
}

// The command is started and not awaited: callers go on without knowing that the flag has been
// stored.
void SetFlag(const char* name, int value) {
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = name, .FlagValue = value})));
}

// Flags hold an int, so the run's id is narrowed. The reminder both stores and compares the
// narrowed value, so an id too wide for 32 bits still matches itself.
int32_t RunIdFlag() {
    return static_cast<int32_t>(Manager().GetState().id());
}

} // namespace

GLIMMER_SCRIPT(PickPrizeLandingDialog);
GLIMMER_SCRIPT(PickPrizeTutorialDialog);
GLIMMER_SCRIPT(PickPrizeExitDialog);
GLIMMER_SCRIPT(PickPrizeLoseDialog);
GLIMMER_SCRIPT(PickPrizeRewardsDialog);
GLIMMER_SCRIPT(PickPrizeNewFeatureDialog);
GLIMMER_SCRIPT(PickPrizeReminderDialog);

bool PickPrizeLandingDialog::ShouldDisplay() {
    return ServiceLocator::PickPrize && PickPrizeManager::IsUnlocked() && !HasSeen();
}

bool PickPrizeLandingDialog::HasSeen() {
    return Manager().HasSeenLanding();
}

void PickPrizeLandingDialog::SetSeen() {
    Manager().SetLandingSeen();
}

// Setup comes first, so that the first-play look is chosen from the flag as it stood when the
// dialog opened.
void PickPrizeLandingDialog::Show() {
    Setup();
    SetSeen();
}

void PickPrizeLandingDialog::Setup() {
    // Cleared before the state is read: without a cool-down the early return below then leaves
    // Update idle.
    _onCooldown = false;
    const game::PickPrizeState state = Manager().GetState();
    TimerContainer->SetActive(state.cooldown());
    if (!state.cooldown()) {
        // The default of -1 stands for a flag never written, so a stored 0 already counts as
        // played before.
        StateSwitch.Set(GameState::Player->GetFlag(FlagKey, -1) == -1 ? Look::PlayFirst : Look::Play);
        RewardPath->Setup(false);
        return;
    }
    StateSwitch.Set(state.completed_count() == 1 ? Look::PlayAgainRv : Look::PlayAgain);
    const std::string price = Culture::Current().Grouped(Manager().GetPlayAgainCoinCost());
    for (TextLabel* label : PlayAgainCostLabel) {
        label->SetText(price);
    }
    _cooldownTimestamp = ToDateTime(state.cooldown_timestamp());
    _onCooldown = true;
    RewardPath->Setup(true);
    // Fills the timer label at once instead of leaving the layout's text until the next tick.
    Update();
}

void PickPrizeLandingDialog::Update() {
    if (!_onCooldown) {
        return;
    }
    const DateTime now = GameTime::Now();
    // Once the time has passed, the state is read afresh and the whole dialog redrawn. At the
    // exact timestamp the label still shows zero left.
    if (now > _cooldownTimestamp) {
        Setup();
    } else {
        TimerLabel->SetText(StringUtils::FormatTimeShort(_cooldownTimestamp - now, true));
    }
}

void PickPrizeLandingDialog::OnPlayAgainClicked(bool watchRv) {
    if (!_isBusy) {
        WrapErrors(PlayAgainAsync(watchRv));
    }
}

Task<> PickPrizeLandingDialog::PlayAgainAsync(bool watchRv) {
    // Both play-again buttons share this flag. The guard lowers it on every way out, so a video
    // broken off leaves the buttons usable.
    const ScopeGuard busy = HoldFlag(_isBusy);
    if (watchRv) {
        // A tap that no video can pay for yet is told so, over the landing, which stays as it was.
        if (!IsVideoReadyElseSaySo()) {
            co_return;
        }
        const VideoAdDisplayResult video =
            co_await SpawnRewardedVideo::Spawn({.ShouldShow = true, .Reason = PlayAgainSource}, PlayAgainSource,
                                               std::nullopt, SpawnRewardedVideo::NoAmount, false);
        if (!video.ShouldReward) {
            AlertIfVideoBrokeOff(video);
            co_return;
        }
        // The video was the payment, hence a price of 0.
        co_await Manager().PlayAgain(0);
        Stats::Count(StatsAction::pap_play, {{StatsProp::type, "rv"}});
        CloseWith(true);
        co_return;
    }
    if (co_await Manager().PlayAgain(Manager().GetPlayAgainCoinCost())) {
        Stats::Count(StatsAction::pap_play, {{StatsProp::type, "gems"}});
        CloseWith(true);
    } else {
        WrapErrors(TicketPurchaseDialog::Display());
    }
}

bool PickPrizeTutorialDialog::ShouldDisplay() {
    return PickPrizeManager::IsUnlocked() && GameState::Player->GetFlag(SeenFlag) == 0;
}

void PickPrizeTutorialDialog::SetSeen() {
    SetFlag(SeenFlag, 1);
}

void PickPrizeRewardRows::Fill(Behaviour& dialog, GameObject& container, const Prefab& rowTemplate,
                               const Prefab& itemTemplate, const std::vector<game::Grant>& rewards) {
    // At least 1, because a setting of 0 would make the remainder below divide by zero.
    const int perRow = std::max(1, dialog.Setting<int>("itemsPerRow", 3));
    Ref<GameObject> row;
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        // Starts a row at each multiple of perRow: 7 prizes at 3 a row open rows at 0, 3 and 6,
        // the last holding one prize.
        if (index % static_cast<std::size_t>(perRow) == 0) {
            row = rowTemplate.Instantiate(container);
            if (row) {
                row->SetActive(true);
            }
        }
        // If a row could not be made, its prizes are skipped until the next multiple tries a new
        // one.
        if (!row) {
            continue;
        }
        if (const Ref<ShopBundleSingleItem> cell = itemTemplate.Instantiate<ShopBundleSingleItem>(*row)) {
            cell->SetActive(true);
            cell->Load(rewards[index], {.IncludeX = false, .IncludeAdFree = true, .PreferHeroIcon = false});
        }
    }
}

void PickPrizeLoseDialog::Show() {
    PickPrizeRewardRows::Fill(*this, *RewardContainer, RewardRowTemplate, RewardItemTemplate, Parameters());
    CoinCostText->SetText(Culture::Current().Grouped(Manager().GetRetryCoinCost()));
}

void PickPrizeLoseDialog::OnContinueClicked() {
    if (!_isBusy) {
        WrapErrors(ContinueAsync());
    }
}

Task<> PickPrizeLoseDialog::ContinueAsync() {
    const ScopeGuard busy = HoldFlag(_isBusy);
    if (co_await Manager().Retry(Manager().GetRetryCoinCost())) {
        CloseWith(true);
    } else {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, LoseDialogSource, false));
    }
}

void PickPrizeLoseDialog::Close() {
    // The exchange raises _counted as it tests it, so repeated calls report the answer once. Stage
    // and result are read before the base class closes the dialog.
    if (!IsClosed() && !std::exchange(_counted, true)) {
        Stats::Count(StatsAction::pap_pay_to_continue,
                     {{StatsProp::level, Manager().GetState().stage()}, {StatsProp::accepted, Result()}});
    }
    Dialog::Close();
}

void PickPrizeRewardsDialog::Show() {
    PickPrizeRewardRows::Fill(*this, *RewardContainer, RewardRowTemplate, RewardItemTemplate, Parameters());
}

bool PickPrizeNewFeatureDialog::ShouldDisplay() {
    return PickPrizeManager::IsUnlocked() && GameState::Player->GetFlag(SeenFlag) == 0;
}

void PickPrizeNewFeatureDialog::SetSeen() {
    SetFlag(SeenFlag, 1);
}

// Asking can write: for a run not seen before it stores the run's id and starts the timer. The
// null test has to precede the calls to Manager().
bool PickPrizeReminderDialog::ShouldDisplay() {
    if ((ServiceLocator::UI && ServiceLocator::UI->IsDialogOpen()) || !ServiceLocator::PickPrize ||
        !PickPrizeManager::IsUnlocked()) {
        return false;
    }
    const game::PickPrizeState state = Manager().GetState();
    if (state.completed_count() >= 1) {
        return false;
    }
    // With 7 stored and run 8 open, this stores 8, sets the timer four hours ahead and answers
    // false; later calls find 8 and go on to the timer.
    if (GameState::Player->GetFlag(FlagKey, -1) != RunIdFlag()) {
        SetFlag(FlagKey, RunIdFlag());
        ResetTimer();
        return false;
    }
    return ToUnixSeconds(GameTime::Now()) >= GameState::Player->GetTimer(TimerKey);
}

void PickPrizeReminderDialog::ResetTimer() {
    // Goes through whole Unix seconds, the unit in which ShouldDisplay compares the timer.
    const DateTime due = FromUnixTime(ToUnixSeconds(GameTime::Now() + TimeSpan::FromHours(ReminderHours)));
    WrapErrors(Enqueue(SetTimerCommand::Create({.TimerName = TimerKey, .TimerValue = due})));
}

void PickPrizeReminderDialog::Show() {
    // Restarting the timer on showing is what spaces the reminders within one run.
    ResetTimer();
    Stats::Count(StatsAction::view_pap_reminder_pop_up);
}

} // namespace glimmer
