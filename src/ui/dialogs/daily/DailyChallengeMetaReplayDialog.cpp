/*
 * Shows a past day's stars, date and price, and passes the player's acceptance to a callback. Show
 * picks the layout from the stored attempts and stars, and chooses between video and coins once
 * per showing. OnRvClicked accepts with 0 coins and OnPaidClicked with the price, both before
 * Close, which runs OnClose last. They share _isAccepting, so one blocks the other. Close sets the
 * result to true whatever led to it, so a caller learns of an acceptance from OnAccept and not
 * from the answer.
 */
#include "ui/dialogs/daily/DailyChallengeMetaReplayDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "game/daily/DailyChallengeManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "ui/shop/ShopDialog.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr auto ReplaySource = "daily_meta_replay";

/// A price below zero in the content is none, lest a replay pay the player.
int ReplayCost() {
    return std::max(
        DailyChallengeManager::DailyChallengeComponent(*GameState::Player).daily_meta_tuning().day_replay_coin_cost(),
        0);
}

} // namespace

GLIMMER_SCRIPT(DailyChallengeMetaReplayDialog);

Task<bool> DailyChallengeMetaReplayDialog::Display(int dayIndex, std::function<void(int coins)> onAccept,
                                                   std::function<void()> onClose) {
    return Open({"UI/Dialogs/DailyChallengeReplayDialog"}, {std::move(onAccept), std::move(onClose), dayIndex});
}

bool DailyChallengeMetaReplayDialog::IsAttemptLimitReached(int dayIndex) {
    const game::DailyChallengeState& state = GameState::Player->Record().daily_challenge_state();
    // Without calendar state, or without an entry for the day, this is null and the limit counts
    // as not reached. With a limit of 3, a stored count of 3 reaches it.
    const int* const attempts =
        state.has_meta_state() ? FindOrNull(state.meta_state().attempts_per_day(), dayIndex) : nullptr;
    return attempts && *attempts >= DailyChallengeManager::DayAttemptLimit(*GameState::Player);
}

void DailyChallengeMetaReplayDialog::Show() {
    _isAccepting = false;
    const int dayIndex = Parameters().DayIndex;
    const bool limitReached = IsAttemptLimitReached(dayIndex);
    const game::DailyChallengeState& state = GameState::Player->Record().daily_challenge_state();
    const game::DailyChallengeGameState* const day = FindOrNull(state.day_states(), dayIndex);
    const int stars = day ? day->stars_earned() : 0;
    // Two stars light the elements 0 and 1; a day with no stored state lights none.
    for (int index = 0; index < Stars.Count(); ++index) {
        Stars[index]->SetActive(index < stars);
    }
    ReplayStateSwitch.Set(limitReached ? Replay::Limit : Replay::Play);
    // The limit goes before the stars: a day with 2 stars and no attempts left shows the limit
    // text, not the replay one.
    TextSwitch.Set(limitReached ? Text::Limit : stars > 0 ? Text::Replay : Text::NoStars);

    const DateTime date = DailyChallengeManager::GetDateForDailyChallengeIndex(dayIndex);
    DayLabel->SetText(FormatGrouped(date.Day()));
    MonthLabel->SetText(DailyChallengeManager::PlayerCulture().MonthName(date.Month()));
    for (TextLabel* label : CoinCostLabel) {
        label->SetText(FormatGrouped(ReplayCost()));
    }
    ButtonSwitch.Set(ServiceLocator::Ads && ServiceLocator::Ads->IsRewardedVideoAvailable() ? Price::Video
                                                                                            : Price::Paid);
}

Task<> DailyChallengeMetaReplayDialog::OnRvClicked() {
    if (_isAccepting) {
        co_return;
    }
    // Held until the coroutine ends, so neither button can accept while the video runs. A video
    // that earns nothing still closes the dialog, but without calling OnAccept.
    const ScopeGuard accepting = HoldFlag(_isAccepting);
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn({true, ReplaySource}, ReplaySource,
                                                                          std::nullopt, SpawnRewardedVideo::NoAmount,
                                                                          /*tryUseSkipIts=*/true);
    if (video.FinishedSuccessfully && video.ShouldReward && Parameters().OnAccept) {
        Parameters().OnAccept(0);
    }
    Close();
}

void DailyChallengeMetaReplayDialog::OnPaidClicked() {
    if (_isAccepting) {
        return;
    }
    const int cost = ReplayCost();
    // A balance equal to the price is enough. This return comes before _isAccepting is set, so the
    // player can tap again after a visit to the shop.
    if (cost > GameState::Player->GetResourceValue(KnownETs::Coins, GameTime::Now())) {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, ReplaySource));
        return;
    }
    // Stays set until the next Show, so a further tap cannot accept, and charge, a second time.
    _isAccepting = true;
    if (Parameters().OnAccept) {
        Parameters().OnAccept(cost);
    }
    Close();
}

void DailyChallengeMetaReplayDialog::Close() {
    if (IsClosed()) {
        return;
    }
    // Copied before the dialog closes, so that the call below does not depend on its parameters
    // afterwards.
    std::function<void()> onClose = Parameters().OnClose;
    Result() = true;
    Dialog::Close();
    if (onClose) {
        onClose();
    }
}

} // namespace glimmer
