/*
 * Drives two wheel dialogs tied to matches, both of which aim spins by counters kept for the
 * player. The first takes a video, steers the early spins along a fixed sequence, highlights the
 * prize, grants it and closes. The second fills in the hooks of SpinAndClaimWheel: AimSpin picks
 * the prize to force, OnSpun and OnPaymentRefused bring back the close button, and OnClaimed sets
 * the flag that ends the forcing. Both load their wheel with Setup first in Show, since the later
 * steps rely on its prizes.
 */
#include "ui/prizewheel/MatchWheels.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "commands/account/InterstitialCommands.h"
#include "content/KnownETs.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "game/prizewheel/PrizeWheels.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/helpers/SafeSet.h"

#include <climits>

namespace glimmer {
namespace {

constexpr Logger Log{"MatchWheels"};
constexpr float HighlightFadeSeconds = 0.5F;
constexpr auto PauseAfterHighlight = 500ms;
constexpr auto CloseButtonDelay = 3s;
constexpr float CloseButtonFadeSeconds = 0.35F;

// Either kind of ad will do, so a missing rewarded video does not by itself hold the wheel back.
// Without an ad manager the answer is no.
bool AdReady() {
    const AdMediationManager* ads = ServiceLocator::Ads.Get();
    return ads && (ads->IsRewardedVideoAvailable() || ads->IsInterstitialReady());
}

int Variant() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::GameFinishedRoulette);
}

} // namespace

GLIMMER_SCRIPT(GameFinishedPrizeWheelDialog);
GLIMMER_SCRIPT(GameWonPrizeWheel);

// The game-finished wheel

bool GameFinishedPrizeWheelDialog::ShouldShow() {
    // Variants below 1 get no wheel, variant 1 is capped, and higher variants depend on a ready ad
    // alone. The cap compares showings already counted: at 11 the twelfth may still open, at 12 no
    // more do.
    const int variant = Variant();
    if (variant < 1) {
        return false;
    }
    if (variant == 1 && GameState::Player->GetCounterValue(SeenCounter) >= Variant1Showings) {
        return false;
    }
    return AdReady();
}

Task<bool> GameFinishedPrizeWheelDialog::DisplayIfShould() {
    if (!ShouldShow()) {
        co_return false;
    }
    co_return co_await DisplayGameFinished();
}

// Opens without asking ShouldShow, so neither the variant, the cap nor a ready ad is checked on
// this path.
Task<bool> GameFinishedPrizeWheelDialog::DisplayGameFinished() {
    return OpenWheel(Layout, /*isSystemDialog=*/true, {.PrizeWheelEtid = KnownETs::PrizeWheelGameFinished});
}

void GameFinishedPrizeWheelDialog::Show() {
    Wheel().Setup(Parameters().PrizeWheelEtid);
    SafeSetActive(TestSpinButton.Get(), false);
    Wheel().OnGrantPicked = Guarded(
        this, [this](const game::Grant& grant, const std::string& chestType) { OnGrantPicked(grant, chestType); });
    // The highlight stays active but transparent, because the fade after the spin brings its alpha
    // to 1; the dots are simply switched on.
    ItemHighlight->SetAlpha(0);
    ItemHighlightDots->SetActive(false);
    // The showing is saved before it is counted: the count numbers the showings, and a crash a moment later neither
    // gives the same number to the next nor leaves a showing uncounted towards the wheel's limit.
    const int seen = GameState::Player->GetCounterValue(SeenCounter) + 1;
    WrapErrors(MarkThenReport(SetCounterCommand::IncrementCounter(SeenCounter), [seen] {
        Stats::Count(StatsAction::game_finished_roulette_view, StatsProp::trigger, seen);
    }));
    WrapErrors(
        Enqueue(RecordForcedInterstitialViewedCommand::Create({.EntityTemplateId = KnownETs::FeaturePrizeWheel})));
}

Task<> GameFinishedPrizeWheelDialog::BeginSpinThisWheel() {
    // One video, one spin: once paid, the button no longer answers.
    if (_busy || Wheel().IsSpinning() || _didSpin) {
        co_return;
    }
    {
        const ScopeGuard busy = HoldFlag(_busy);
        ItemHighlightDots->SetActive(false);
        ItemHighlight->SetAlpha(0);
        if (!co_await ShowAdOrSpendCoins({.Placement = SOURCE}, /*coins=*/false)) {
            co_return;
        }
        // Comes after the payment, so that a refused video leaves the button usable.
        SpinButton->SetInteractable(false);

        const Player& player = *GameState::Player;
        // The spins made so far pick the next entry: at 0 it is index 0, at 1 index 7, at 2 index
        // 3. Variant 1 has 13 entries; the others use the list of 5, so their sixth spin already
        // runs past it.
        const int spins = player.GetCounterValue(SpinsCounter);
        const std::span<const int> sequence =
            Variant() == 1 ? std::span<const int>(PrizeIndicesVar1) : std::span<const int>(PrizeIndicesVar2);
        const game::PrizeWheelComponent* wheel = PrizeWheels::Find(player, Parameters().PrizeWheelEtid);
        int forceEtid = 0;
        int forceAmount = 0;
        // Past the end of the sequence both force values stay 0 and the spin names no prize. The
        // same happens when the first table is too short for the index, though the statistic has
        // recorded that index by then.
        if (spins >= 0 && spins < static_cast<int>(sequence.size())) {
            const int index = sequence[static_cast<std::size_t>(spins)];
            Stats::Count(StatsAction::game_finished_roulette_spin, StatsProp::reward, index);
            if (wheel && wheel->tables_size() > 0 && index < wheel->tables(0).items_size()) {
                // The index counts items of the content table, while the disc may have swapped its
                // jackpot to the front. The prize is therefore named by subject and amount, which
                // do not depend on its slot.
                const game::Grant& grant = wheel->tables(0).items(index).grant();
                forceEtid = grant.grant_subject_id();
                forceAmount = grant.grant_amount();
            } else {
                Log.Error("Prize wheel {} has no item {} in its first table", Parameters().PrizeWheelEtid, index);
            }
        } else {
            Stats::Count(StatsAction::game_finished_roulette_spin);
        }
        // Counted before the disc turns, in the save that keeps the spin's prize: a kill during the spin pays this
        // prize at the next start, and the next spin takes the next one of the sequence.
        co_await Enqueue(SetCounterCommand::IncrementCounter(SpinsCounter));
        co_await Wheel().Spin(forceEtid, forceAmount, 0, 0, /*keepPrize=*/true);
        ItemHighlightDots->SetActive(true);
        co_await Tweens::Fade(*ItemHighlight, 1, HighlightFadeSeconds);
        co_await Delay(PauseAfterHighlight);
        co_await GrantPicked(GrantContextType::Roulette);
    }
    // Stands outside the block, so _busy is released before the dialog closes. A refused video
    // returns earlier and leaves the dialog open.
    CloseNow();
}

// The game-won wheel

bool GameWonPrizeWheel::ShouldShow() {
    return Feature::IsUnlocked(KnownETs::PrizeWheelGameWon);
}

Task<bool> GameWonPrizeWheel::DisplayGameWon() {
    return OpenWheel(Layout, /*isSystemDialog=*/true, {.PrizeWheelEtid = KnownETs::PrizeWheelGameWon});
}

Task<bool> GameWonPrizeWheel::DisplayIfShould() {
    if (!ShouldShow()) {
        co_return false;
    }
    co_return co_await DisplayGameWon();
}

// Finds both positions in one pass, looking at coin grants alone. A new best pushes the old one
// down to second; an equal amount does not replace the best but can become second. For coin
// amounts 20, 50, 50, 30 the pair goes from {0, -1} to {1, 0} to {1, 2} and stays there.
std::pair<int, int> GameWonPrizeWheel::FindBestRewardIndexes(const std::vector<game::PrizeWheelItem>& items) {
    int best = INT_MIN;
    int second = INT_MIN;
    std::pair<int, int> found{-1, -1};
    for (std::size_t position = 0; position < items.size(); ++position) {
        const game::Grant& grant = items[position].grant();
        if (grant.grant_subject_id() != KnownETs::Coins) {
            continue;
        }
        const int amount = grant.grant_amount();
        if (amount > best) {
            found.second = found.first;
            found.first = static_cast<int>(position);
            second = best;
            best = amount;
        } else if (amount > second) {
            found.second = static_cast<int>(position);
            second = amount;
        }
    }
    return found;
}

void GameWonPrizeWheel::Show() {
    Wheel().Setup(Parameters().PrizeWheelEtid);
    SafeSetActive(TestSpinButton.Get(), false);
    Wheel().OnGrantPicked = Guarded(
        this, [this](const game::Grant& grant, const std::string& chestType) { OnGrantPicked(grant, chestType); });
    // The positions index Wheel().PrizeItems(), so this must follow Setup, which fills that list
    // and may reorder it. Another Setup of the wheel would make them stale.
    std::tie(_highestDiamondRewardIndex, _secondHighestDiamondRewardIndex) =
        FindBestRewardIndexes(Wheel().PrizeItems());
    if (_secondHighestDiamondRewardIndex < 0) {
        Log.Error("Prize wheel {} has fewer than two gem prizes: the spins it forces are drawn instead",
                  Parameters().PrizeWheelEtid);
    }
    ShowCoinPrice(CoinPrice);
    Setup();
    WrapErrors(ActivateCloseButtonAfterDelay());
}

Task<> GameWonPrizeWheel::ActivateCloseButtonAfterDelay() {
    CloseButton->SetActive(false);
    CloseButton->SetAlpha(0);
    co_await Delay(CloseButtonDelay);
    // If a spin or payment is under way when the delay ends, the button stays hidden and OnSpun or
    // OnPaymentRefused shows it later. Both set the alpha to 1 themselves, since this fade may not
    // have run.
    if (!Wheel().IsSpinning() && !_busy) {
        ShowCloseButton();
        Tweens::Fade(*CloseButton, 1, CloseButtonFadeSeconds);
    }
}

void GameWonPrizeWheel::ShowCloseButton() {
    CloseButton->SetActive(true);
}

// Even counts take the largest prize and odd counts the second: counter 0 gives the first, 1 the
// second, 2 the first again. With a single coin prize the second position is -1, so the odd spins
// are not forced while the even ones are.
std::optional<game::Grant> GameWonPrizeWheel::GetForcedReward() const {
    const Player& player = *GameState::Player;
    if (player.GetFlag(ClaimedFlag) != 0) {
        return std::nullopt;
    }
    const int spins = player.GetCounterValue(SpinCounter);
    const int position = spins % 2 == 0 ? _highestDiamondRewardIndex : _secondHighestDiamondRewardIndex;
    const std::vector<game::PrizeWheelItem>& items = Wheel().PrizeItems();
    if (position < 0 || position >= static_cast<int>(items.size())) {
        return std::nullopt;
    }
    return items[static_cast<std::size_t>(position)].grant();
}

SpinAndClaimWheel::SpinAim GameWonPrizeWheel::AimSpin(bool free) {
    // Read before the counter goes up; the other way round, a player's first spin would be aimed
    // at the second largest prize.
    const std::optional<game::Grant> forced = GetForcedReward();
    // Counted as it is aimed, in the save of the spin that follows at once: a kill while the disc turns does not have
    // the next spin forced onto the same prize.
    WrapErrors(Enqueue(SetCounterCommand::IncrementCounter(SpinCounter)));
    // A spin that was paid for keeps its prize until it is claimed, even past the end of the game; a free one does not.
    return {.ForcePrizeEtid = forced ? forced->grant_subject_id() : 0,
            .ForcePrizeAmount = forced ? forced->grant_amount() : 0,
            .KeepPrize = !free};
}

void GameWonPrizeWheel::OnPaymentRefused() {
    CloseButton->SetAlpha(1);
    ShowCloseButton();
}

Task<> GameWonPrizeWheel::OnSpun() {
    co_await Delay(PauseAfterHighlight);
    CloseButton->SetAlpha(1);
    ShowCloseButton();
}

Task<> GameWonPrizeWheel::OnClaimed() {
    // From here on GetForcedReward returns nothing, whatever the spin counter says.
    co_await Enqueue(SetFlagCommand::Create({.FlagName = ClaimedFlag, .FlagValue = 1}));
}

} // namespace glimmer
