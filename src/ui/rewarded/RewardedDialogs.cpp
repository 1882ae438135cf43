/*
 * Fills in and runs four dialogs of the rewarded programme: the celebration of a completed offer,
 * the introduction, the progress notice and the progressive reward. Each Show copies its
 * parameters, or what the active user and catalog say at that moment, into labels and rows. Offer
 * listing and the earnings sum apply the same test: an offer counts while it is not hidden, not
 * completed and visible by its requirements, inside a visible app. The notice alone runs as a
 * timed coroutine that ends by closing its dialog, while the reward dialog moves on with the claim
 * tap.
 */
#include "ui/rewarded/RewardedDialogs.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "engine/core/Waits.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/rewarded/RewardedTab.h"
#include "ui/rewarded/RewardedWallet.h"

namespace glimmer {
namespace {

/// What the tutorial promises to the players whose payouts follow what they are worth to the game.
constexpr int64_t LtvPayoutDollars = 50;

/// A row outside a list. `endsItsList` hides its connector, which would otherwise run into what follows it.
std::shared_ptr<RewardedOfferCellData> RowOf(std::shared_ptr<const RewardedAppOffer> offer, bool endsItsList = false) {
    auto row = std::make_shared<RewardedOfferCellData>();
    row->Offer = std::move(offer);
    row->IsLastInList = endsItsList;
    return row;
}

/// Whole milliseconds, as the waits of the notice are.
Seconds Truncated(float seconds) {
    // The fraction of a millisecond is dropped: 0.0625 seconds gives 62.5 and waits 62 ms.
    return std::chrono::milliseconds(TruncateToLong(seconds * 1000.0f));
}

} // namespace

GLIMMER_SCRIPT(RewardedAppOfferCelebrateDialog);
GLIMMER_SCRIPT(RewardedAppTutorialDialog);
GLIMMER_SCRIPT(RewardedProgressiveLtvNotificationDialog);
GLIMMER_SCRIPT(RewardedProgressiveLtvRewardDialog);

// The celebration

std::pair<std::shared_ptr<const RewardedAppOffer>, std::shared_ptr<const RewardedAppOffer>>
RewardedAppOfferCelebrateDialog::GetNextTwoOffers(const RewardedAppOffer& offer) {
    // Both start null, and second is filled only after first, so a caller can take a null first to
    // mean that there is no offer at all.
    std::pair<std::shared_ptr<const RewardedAppOffer>, std::shared_ptr<const RewardedAppOffer>> next;
    const auto own = offer.RewardedApp();
    const auto catalog = RewardedPlayManager::ActiveCatalog();
    const auto user = RewardedPlayManager::ActiveUser();
    if (!own || !catalog) {
        return next;
    }
    for (const std::shared_ptr<RewardedApp>& app : catalog->Apps) {
        if (app->RewardedAppId != own->RewardedAppId || !IsRewardedVisible(app->Requirements)) {
            continue;
        }
        const RewardedUserProgressionState* progress = user ? user->ProgressionOf(app->RewardedAppId) : nullptr;
        for (const std::shared_ptr<RewardedAppOffer>& candidate : app->AppOffers) {
            // The celebrated offer is not skipped by its own id: it drops out once the user's
            // CompletedOffers holds it. Offers come in catalog order, so with A completed, B
            // hidden and C, D and E open, the pair is C and D.
            if (candidate->Hidden || (progress && progress->CompletedOffers.contains(candidate->OfferId)) ||
                !IsRewardedVisible(candidate->Requirements)) {
                continue;
            }
            if (!next.first) {
                next.first = candidate;
            } else {
                next.second = candidate;
                return next;
            }
        }
    }
    return next;
}

void RewardedAppOfferCelebrateDialog::Show() {
    const std::shared_ptr<const RewardedAppOffer> offer = Parameters().Offer;
    if (!offer) {
        return;
    }
    const int pennies = RewardedOfferPennies(*offer).value_or(0);
    Stats::Count(StatsAction::gp_claim_milestone,
                 {{StatsProp::usd_pennies, pennies}, {StatsProp::level, offer->Description}});
    OfferTitle->SetText(offer->Description);
    OfferValueUsd->SetText(FormatUsdPennies(pennies));
    CompletedOffer->Setup(RowOf(offer, /*endsItsList=*/true));

    const auto [first, second] = GetNextTwoOffers(*offer);
    // These objects go together with the next rows, so an app with nothing left shows the
    // completed offer alone.
    for (GameObject* other : OtherOfferObjects) {
        other->SetActive(first != nullptr);
    }
    NextOffer01->SetActive(first != nullptr);
    NextOffer02->SetActive(second != nullptr);
    if (!first) {
        return;
    }
    NextOffer01->Setup(RowOf(first));
    if (second) {
        NextOffer02->Setup(RowOf(second, /*endsItsList=*/true));
    } else {
        // With no second row below it, the first one ends the list and must not draw its
        // connector.
        NextOffer01->HideLeftLine();
    }
}

// The introduction

bool RewardedAppTutorialDialog::ShouldDisplay() {
    return Feature::IsUnlocked(KnownETs::FeatureRewardedApp) && RewardedPlayManager::ActiveUser() &&
           GameState::Player->GetFlag(kRewardedAppTutorialSeen) == 0;
}

std::optional<int> RewardedAppTutorialDialog::EarnablePennies() {
    const auto user = RewardedPlayManager::ActiveUser();
    const auto catalog = RewardedPlayManager::ActiveCatalog();
    const auto& config = ServiceLocator::RewardedPlay ? ServiceLocator::RewardedPlay->Config() : nullptr;
    if (!catalog || !config) {
        // Without a catalog there are no coins to count, and without a config there is no rate
        // either, so 1 stands in for it. Zero still goes through the usual conversion.
        return OfferPennies(0, config ? config->CoinsPerPenny : 1);
    }
    int64_t sum = 0;
    for (const std::shared_ptr<RewardedApp>& app : catalog->Apps) {
        if (!IsRewardedVisible(app->Requirements)) {
            continue;
        }
        const RewardedUserProgressionState* progress = user ? user->ProgressionOf(app->RewardedAppId) : nullptr;
        for (const std::shared_ptr<RewardedAppOffer>& offer : app->AppOffers) {
            if (!offer->Hidden && !(progress && progress->CompletedOffers.contains(offer->OfferId)) &&
                IsRewardedVisible(offer->Requirements)) {
                // Coins are added up in 64 bits and turned into pennies once, from the total, not
                // offer by offer.
                sum += offer->GrantAmount;
            }
        }
    }
    return OfferPennies(WrapToInt(sum), config->CoinsPerPenny);
}

void RewardedAppTutorialDialog::Show() {
    Stats::Count(StatsAction::gp_intro_dialog);
    const auto user = RewardedPlayManager::ActiveUser();
    // A nonzero variant gets the fixed promise, whatever the catalog's offers add up to.
    if (user && user->GetExperimentVariant(KnownRewardedExperiments::LTVPayouts, 0) != 0) {
        UsdValue->SetText(FormatWholeUsd(LtvPayoutDollars));
        return;
    }
    UsdValue->SetText(FormatUsdPennies(EarnablePennies().value_or(0)));
}

void RewardedAppTutorialDialog::Close() {
    BaseDialog::Close();
    // The flag is written on closing, not on showing: until this command has run, ShouldDisplay
    // can still answer true.
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = kRewardedAppTutorialSeen, .FlagValue = 1})));
}

// The progress notice

void RewardedProgressiveLtvNotificationDialog::Show() {
    WrapErrors(DisplayNotif());
}

Task<> RewardedProgressiveLtvNotificationDialog::DisplayNotif() {
    // The dialog can go away during a wait, so self is tested after each one before any member or
    // the container is touched again.
    const Ref<RewardedProgressiveLtvNotificationDialog> self = this;
    const float slide = Setting<float>("notifAnimDuration", 0.3f);
    const float stay = Setting<float>("notifStayDuration", 2.0f);
    const float startY = Setting<float>("notifStartY", 0.0f);
    const float offsetY = Setting<float>("notifOffsetY", 0.0f);
    const game::RewardedProgressiveLtvIncrementedModelEvent event = Parameters();

    FinalRewardText->SetText(FormatUsdPennies(TruncateToInt(static_cast<float>(event.reward_usd_pennies()))));
    ProgressFill->SetValue(event.progress_fill_before());
    GameObject& container = *NotifContainer;
    container.SetAlpha(0);
    Tweens::Fade(container, 1, slide).SetEase(Ease::OutCubic);
    container.SetAnchoredPosition({container.AnchoredPosition().X, startY});
    Tweens::AnchoredY(container, startY + offsetY, slide).SetEase(Ease::OutCubic);
    co_await Delay(Truncated(slide));
    if (!self) {
        co_return;
    }
    // The fill takes the first half of the stay and nothing waits for it: with the default of 2
    // seconds it moves for 1 and rests at its new value for the other.
    _fill = Tweens::Value(*this, event.progress_fill_before(), event.progress_fill_now(), stay / 2, [this](float fill) {
                ProgressFill->SetValue(fill);
            }).SetEase(Ease::InSine);
    co_await Delay(Truncated(stay));
    if (!self) {
        co_return;
    }
    // Sets full opacity first, so that the fade out starts from 1 even if the fade in has not made
    // its last step.
    container.SetAlpha(1);
    Tweens::Fade(container, 0, slide).SetEase(Ease::OutCubic);
    Tweens::AnchoredY(container, startY, slide).SetEase(Ease::OutCubic);
    co_await Delay(Truncated(slide));
    if (self) {
        Close();
    }
}

// The progressive reward

void RewardedProgressiveLtvRewardDialog::Show() {
    RewardState.Set(Stage::Current);
    CurrentRewardText->SetText(FormatUsdPennies(Parameters().UsdPenniesRewarded));
    NextRewardText->SetText(FormatUsdPennies(Parameters().UsdPenniesNextReward));
    // The balance already holds this reward and the later ones, so both are taken off for the
    // start. With a balance of 500, a reward of 100 and 150 paid later, the wallet opens at 250
    // and the claim counts it to 350, which is where a following dialog for those 150 starts.
    WalletWidget->SetValueManual(RewardedBalance() - Parameters().UsdPenniesPaidLater -
                                 Parameters().UsdPenniesRewarded);
}

void RewardedProgressiveLtvRewardDialog::OnClaimClicked() {
    RewardState.Set(Stage::Next);
    WalletWidget->TweenToValue(RewardedBalance() - Parameters().UsdPenniesPaidLater, 0.5f);
}

} // namespace glimmer
