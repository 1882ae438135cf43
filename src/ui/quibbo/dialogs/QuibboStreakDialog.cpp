#include "ui/quibbo/dialogs/QuibboStreakDialog.h"

#include "base/GameState.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/quibbo/QuibboCommands.h"
#include "common/Culture.h"
#include "engine/core/ScopeGuard.h"
#include "game/quibbo/QuibboManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/quibbo/QuibboOffers.h"

namespace glimmer {

namespace {

constexpr char Source[] = "quibbo_keep_streak";
constexpr int DefaultCoinCost = 10;

/// The first tier that covers the streak, or else the last.
game::QuibboStreakTuning TierOf(int streak) {
    game::QuibboStreakTuning found;
    found.set_coin_cost(DefaultCoinCost);
    for (const game::QuibboStreakTuning& tier : QuibboManager::Tuning().keep_streak_coin_costs()) {
        found = tier;
        if (tier.streak_limit() >= streak) {
            break;
        }
    }
    return found;
}

void CountAnswer(bool accepted) {
    Stats::Count(StatsAction::view_quibbo_streak_pop_up, StatsProp::accepted, accepted);
}

} // namespace

GLIMMER_SCRIPT(QuibboStreakDialog);

Task<bool> QuibboStreakDialog::Display() {
    return Open({"UI/Quibbo/QuibboStreakDialog"});
}

void QuibboStreakDialog::Show() {
    const game::QuibboStreakState& state = GameState::Player->Record().quibbo_streak_state();
    const int streak = state.current_streak() == 0 ? state.prev_streak() : state.current_streak();
    const Substitutions subs{{"streak", FormatGrouped(streak)}};
    KeepStreakLabel->SetText(Loc::alize("quibbo_streak_keep", subs));
    StreakAmountLabel->SetText(Loc::alize("quibbo_streak", subs));
    const game::QuibboStreakTuning tier = TierOf(streak);
    _coinCost = tier.coin_cost();
    CoinsButton->Set("text", FormatGrouped(_coinCost));
    ButtonSwitch.Set(tier.can_w2e() ? Price::Video : Price::Coins);
}

Task<> QuibboStreakDialog::Answer(bool accepted, int coinCost) {
    game::PlayerCommand answer = QuibboKeepStreakCommand::Create({.Accepted = accepted, .CoinCost = coinCost});
    // Kept for a video when accepted for nothing.
    co_await (accepted && coinCost == 0 ? SpawnRewardedVideo::Pay(std::move(answer)) : Enqueue(std::move(answer)));
    CountAnswer(accepted);
    CloseWith(accepted);
}

Task<> QuibboStreakDialog::OnAcceptCoins() {
    if (_isAccepting) {
        co_return;
    }
    const ScopeGuard accepting = HoldFlag(_isAccepting);
    if (!HasCoins(_coinCost)) {
        co_await OfferMoreCoins(Source);
    }
    if (HasCoins(_coinCost)) {
        co_await Answer(true, _coinCost);
    }
}

Task<> QuibboStreakDialog::OnAcceptW2E() {
    // A tap before any video is ready is told so and tries none: the dialog stays, its streak still to keep.
    if (_isAccepting || !IsVideoReadyElseSaySo()) {
        co_return;
    }
    const ScopeGuard accepting = HoldFlag(_isAccepting);
    if (co_await WatchQuibboVideo(Source)) {
        co_await Answer(true, 0);
    } else {
        // The player took the offer; the video that did not pay keeps nothing, and the offer comes again.
        CountAnswer(true);
        Close();
    }
}

Task<> QuibboStreakDialog::OnReject() {
    return _isAccepting ? CompletedTask() : Answer(false, 0);
}

} // namespace glimmer
