/*
 * Runs three dialogs around a turn: replaying it with a new rack, extending its time, and sending
 * a player who lacks a resource off to play. Show settles what is displayed and, for a replay, the
 * way of paying; the tap handlers then carry out that payment and close with the answer. In the
 * two paid dialogs a flag is held during payment, so a second tap cannot start another.
 */
#include "ui/game/parts/TurnDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/match/PowerUpCommands.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "game/rules/MatchTunings.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/game/board/ByLocale.h"
#include "ui/game/parts/Payments.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ReplayTurnDialog"};
constexpr int FallbackReplayCost = 20;
constexpr int FallbackReplayVideoDays = 3;
constexpr int DefaultExtensionCost = 5;
constexpr auto ReplaySource = "replay_turn";
constexpr auto ExtensionSource = "extend_turn_time";

game::ZorbickReplayTurnTuning GetReplayTuning() {
    // When no tuning passes for this player, the error is logged and the dialog still works with
    // the fallback: 20 gems, and 3 as the limit for videos.
    if (const auto* tuning = LastPassing(GameState::Player->Tuning().zorbick_replay_turn_tuning())) {
        return *tuning;
    }
    Log.Error("Failed to get replay turn tuning!");
    game::ZorbickReplayTurnTuning fallback;
    fallback.set_diamond_cost(FallbackReplayCost);
    fallback.set_rv_unlock_days_non_payers(FallbackReplayVideoDays);
    return fallback;
}

/// Offers gems to a player who cannot.
bool CanPay(int price, const char* source) {
    // Only compares the balance and takes nothing. A player who is short is shown the shop and
    // still gets false, so the dialog stays open for another tap.
    const bool canPay = GameState::Player->GetCoins(GameTime::Now()) >= price;
    if (!canPay) {
        OfferGems(source);
    }
    return canPay;
}

} // namespace

GLIMMER_SCRIPT(ReplayTurnDialog);
GLIMMER_SCRIPT(TurnTimerRanOutDialog);
GLIMMER_SCRIPT(TileOutOfResourceDialog);

Task<ReplayTurnPayment> ReplayTurnDialog::Display(ReplayTurnOffer offer) {
    return Open({"UI/Dialogs/ReplayTurnDialog"}, offer);
}

void ReplayTurnDialog::Show() {
    const Player& player = *GameState::Player;
    const game::ZorbickReplayTurnTuning tuning = GetReplayTuning();
    // A video is the price only when no swap covers the rack, the player has spent less than one
    // cent in all, and dau_count is above the limit: with a limit of 3, from 4 on.
    _payWithRv = !IsFree() && !TakesAHeldSwap() && player.Record().dau_count() > tuning.rv_unlock_days_non_payers() &&
                 player.GetTotalLifetimeSpendCents() < 1;
    // Stays 0 for every way but gems, so a cost above 0 is what marks a gem price in the display
    // below.
    _cost = _payWithRv || IsFree() || TakesAHeldSwap() ? 0 : tuning.diamond_cost();
    Set("payWithVideo", _payWithRv);
    Set("cost", IsFree() ? Loc::alize("free") : TakesAHeldSwap() ? Parameters().HeldSwap : FormatGrouped(_cost));
    Set("paysGems", _cost > 0);
    Set("zorbickFill", Parameters().ZorbickFillPct);
}

Task<> ReplayTurnDialog::OnPurchaseClicked() {
    if (_isPaying || IsClosed()) {
        co_return;
    }
    // A swap needs no payment here: no command is sent, and the answer tells the caller which kind
    // was used.
    if (IsFree() || TakesAHeldSwap()) {
        CloseWith(IsFree() ? ReplayTurnPayment::FreeSwap : ReplayTurnPayment::HeldSwap);
        co_return;
    }
    // Lives as long as the coroutine, so the flag stays held across the awaits and is let go on
    // every way out.
    const ScopeGuard paying = HoldFlag(_isPaying);
    const bool mayReplay = _payWithRv ? co_await WatchVideo(ReplaySource, false) : CanPay(_cost, ReplaySource);
    // The dialog may have been closed during the video, in which case no replay is activated.
    // Without payment it stays open.
    if (mayReplay && !IsClosed()) {
        game::PlayerCommand replay = MatchPlayerActivateReplayTurnCommand::Create({.Cost = _cost});
        const game::PlayerCommandResult result =
            co_await (_payWithRv ? SpawnRewardedVideo::Pay(std::move(replay)) : Enqueue(std::move(replay)));
        if (result.successful()) {
            CloseWith(_payWithRv ? ReplayTurnPayment::Video : ReplayTurnPayment::Gems);
        } else {
            Close();
        }
    }
}

const char* ReplayTurnDialog::PaymentName() const {
    return IsFree() ? "free" : TakesAHeldSwap() ? "swap_resource" : _payWithRv ? "rv" : "gems";
}

void ReplayTurnDialog::Close() {
    // Counted before the base class closes the dialog, and only while it is open, so a repeated
    // call adds no second count.
    if (!IsClosed()) {
        Stats::Count(StatsAction::view_replay_turn, {{StatsProp::accepted, Result() != ReplayTurnPayment::Declined},
                                                     {StatsProp::type, PaymentName()}});
    }
    Dialog::Close();
}

Task<bool> TurnTimerRanOutDialog::Display() {
    return Open({"UI/Dialogs/TurnTimerRanOutDialog"});
}

int TurnTimerRanOutDialog::DiamondCost() const {
    // The price comes from the dialog's own setting, with 5 as the default. The label, the balance
    // check and the charge all read it here, so they agree.
    return Setting("diamondCost", DefaultExtensionCost);
}

void TurnTimerRanOutDialog::Show() {
    const int seconds = GameState::Player->Tuning().turn_timer_seconds();
    TurnTimeBonusText->SetText(Loc::Count("plus_seconds", seconds, {{"amount", FormatGrouped(seconds)}}));
    GemsButton->SetText(FormatGrouped(DiamondCost()));
}

Task<> TurnTimerRanOutDialog::Extend(bool withVideo) {
    if (_isPaying || IsClosed()) {
        co_return;
    }
    const ScopeGuard paying = HoldFlag(_isPaying);
    if (withVideo) {
        // A video needs no command: earning its reward is enough to close with true. Otherwise the
        // dialog stays open and the gems can still be used.
        if (co_await WatchVideo(ExtensionSource, /*trySkipIts=*/false)) {
            CloseWith(true);
        }
    } else if (CanPay(DiamondCost(), ExtensionSource)) {
        // The charge is a grant of a negative amount: a cost of 5 is booked as -5 coins.
        co_await Enqueue(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::Coins, .Amount = -DiamondCost(), .Source = ExtensionSource}));
        CloseWith(true);
    }
}

Task<bool> TileOutOfResourceDialog::Display(Ref<BaseDialog> parentDialog) {
    return Open({"UI/Dialogs/NotEnoughDialog"}, std::move(parentDialog), /*defaultOutcome=*/true);
}

void TileOutOfResourceDialog::Show() {
    const auto letters =
        SplitLetters(InPlayersLanguage(DefaultBoardComponent().zorbick_how_to_words_by_locale()).word4());
    // Stops at the shorter of the two, so a word longer than the row is cut and a shorter one
    // leaves the last tiles untouched.
    for (std::size_t index = 0; index < std::min(letters.size(), FourLetterWord.size()); ++index) {
        FourLetterWord[index]->Set("letter", ToUpper(letters[index]));
    }
}

void TileOutOfResourceDialog::OnPlayClicked() {
    if (IsClosed()) {
        return;
    }
    // Copied before Close, so the parent can still be reached without this dialog's parameters.
    const Ref<BaseDialog> parent = Parameters();
    Close();
    if (parent) {
        parent->Close();
    }
    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, "tile_oor"));
}

} // namespace glimmer
