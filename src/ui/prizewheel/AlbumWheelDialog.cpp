/*
 * Runs the wheel dialog of the active album event: a video pays for a spin, commands book the
 * prize, and the dialog then goes back to its countdown. Show remembers the event's id, by which
 * NextSpinTime finds the due time in the player's record. Refresh derives the availability flag
 * and the visible buttons from that time, and Update counts down to it. During a spin, _busy spans
 * payment, spin, pause and claim, and until it is released both a second spin and Close are turned
 * away.
 */
#include "ui/prizewheel/AlbumWheelDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/album/AlbumCommands.h"
#include "commands/economy/RewardCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "game/album/AlbumEventManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/album/AlbumCardPackOffers.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AlbumCardPackPrizeWheel"};
constexpr auto PauseBeforeClaim = 1000ms;

} // namespace

GLIMMER_SCRIPT(AlbumCardPackPrizeWheel);

Task<bool> AlbumCardPackPrizeWheel::DisplayAlbumCardPackPrizeWheel() {
    return OpenWheel(Layout, /*isSystemDialog=*/false, {.PrizeWheelEtid = KnownETs::AlbumCardPackPrizeWheel});
}

void AlbumCardPackPrizeWheel::Show() {
    Wheel().Setup(KnownETs::AlbumCardPackPrizeWheel);
    SafeSetActive(TestSpinButton.Get(), false);
    const game::AlbumEventComponent* event =
        ServiceLocator::AlbumEventManager ? ServiceLocator::AlbumEventManager->GetActiveAlbumEvent() : nullptr;
    if (!event) {
        Log.Info("No album event runs: the wheel closes");
        Close();
        return;
    }
    // Has to be set before Refresh, because NextSpinTime looks up the event's state by this id.
    // The claim uses the same id, so a spin is booked on the event that the dialog was opened for.
    _albumEventEtid = event->event_etid();
    CardPackIapOffers->Display();
    Refresh();
    _bannerSuppression.emplace(MainAdBanner::Suppressed());
}

DateTime AlbumCardPackPrizeWheel::NextSpinTime() const {
    const auto& states = GameState::Player->Record().album_state().album_event_states();
    const auto found = states.find(_albumEventEtid);
    // No state for this event, or a state without a due time, counts as due now, so a first spin
    // has no wait.
    if (found == states.end() || !found->second.has_next_album_pack_wheel_spin_available_time()) {
        return GameTime::Now();
    }
    return ToDateTime(found->second.next_album_pack_wheel_spin_available_time());
}

void AlbumCardPackPrizeWheel::Refresh() {
    _isSpinAvailable = GameTime::Now() >= NextSpinTime();
    CooldownOverlay->SetActive(!_isSpinAvailable);
    CooldownCounter->SetActive(!_isSpinAvailable);
    SpinButton->SetActive(_isSpinAvailable);
    CloseButton->SetActive(true);
    CardPackIapOffers->SetActive(true);
    if (!_isSpinAvailable) {
        ShowTimeLeft(NextSpinTime() - GameTime::Now());
    }
}

void AlbumCardPackPrizeWheel::ShowTimeLeft(TimeSpan remaining) {
    CooldownCounter->SetText(
        Loc::alize("prize_wheel_album_spin_in", {{"time", StringUtils::FormatTime(remaining, 2)}}));
}

void AlbumCardPackPrizeWheel::Update() {
    // Once a spin is available there is nothing to count down, so the ticks do no work until a
    // claim and its Refresh start a new wait.
    if (!_ticker.Tick() || _albumEventEtid == 0 || _isSpinAvailable || _busy) {
        return;
    }
    const TimeSpan remaining = NextSpinTime() - GameTime::Now();
    if (remaining > TimeSpan::Zero()) {
        ShowTimeLeft(remaining);
    } else {
        Refresh();
    }
}

Task<> AlbumCardPackPrizeWheel::BeginSpinWheelAsync() {
    if (_busy || Wheel().IsSpinning() || !_isSpinAvailable || _albumEventEtid == 0) {
        co_return;
    }
    std::optional<game::PrizeWheelItem> item;
    {
        const ScopeGuard busy = HoldFlag(_busy);
        // A refusal returns before any button is hidden, so the dialog needs no repair; leaving
        // the scope releases _busy and the player can try again.
        if (!co_await ShowAdOrSpendCoins({.Placement = SOURCE}, /*coins=*/false)) {
            co_return;
        }
        CloseButton->SetActive(false);
        CardPackIapOffers->SetActive(false);
        SpinButton->SetActive(false);
        item = co_await Wheel().Spin();
        co_await Delay(PauseBeforeClaim);
        if (item) {
            co_await ClaimRewardAsync(item->grant());
        }
    }
    // Also reached when the wheel gave no prize: nothing was claimed then, and this brings back
    // the buttons that were hidden for the spin.
    Refresh();
}

Task<> AlbumCardPackPrizeWheel::ClaimRewardAsync(game::Grant grant) {
    const game::PlayerCommandResult result = co_await Enqueue(
        RewardGrantsCommand::Create({.Rewards = {grant}, .GrantContextType = GrantContextType::AlbumEventPrizeWheel}));
    // The spin was paid for by a video: its prize and the wheel's rest are saved at once.
    co_await EnqueueAndSave(AlbumEventAlbumPackPrizeWheelUsedCommand::Create({.AlbumEventEtid = _albumEventEtid}));
    const auto& granted = result.generic_grants_command_result().grants();
    co_await IAPCelebrationDialog::Display({granted.begin(), granted.end()}, /*isSystemDialog=*/true);
}

// IsSpinning alone would not do: the video, the pause after landing and the claim happen while the
// disc stands still, and _busy covers those.
void AlbumCardPackPrizeWheel::Close() {
    if (Wheel().IsSpinning() || _busy) {
        return;
    }
    CloseNow();
    _bannerSuppression.reset();
}

} // namespace glimmer
