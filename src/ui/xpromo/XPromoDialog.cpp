/*
 * Shows a promotion for another app, records that it was seen, and grants its rewards when the
 * player accepts. Display checks the design, Show records the impression and starts loading the
 * picture, and ShowDetails fills the dialog once the picture is there. Accepting goes through
 * OnOkClicked and any other end through Close, and _didClickOk keeps the two from being counted
 * together. Work that outlasts the dialog runs on copies of the promotion's data.
 */
#include "ui/xpromo/XPromoDialog.h"

#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "commands/account/AdCommands.h"
#include "commands/economy/RewardCommands.h"
#include "common/Culture.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "platform/UrlOpener.h"
#include "services/social/ImageCache.h"
#include "simulation/Enqueue.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/widgets/rewards/FlyUpText.h"

namespace glimmer {
namespace {

constexpr Logger Log{"XPromoDialog"};

constexpr Seconds FlyupDelay = 1s;
constexpr FlyUpText::Wait FlyupSpacing{500};

void SetTextOrHide(TextLabel& label, const std::string& text) {
    label.SetText(text);
    label.SetActive(!text.empty());
}

} // namespace

GLIMMER_SCRIPT(XPromoDialog);

// An unknown design is turned away before the dialog opens, so it records no impression.
Task<bool> XPromoDialog::Display(XPromo promotion) {
    const std::optional<std::string> design = XPromo::DesignAsset(promotion.Prefab);
    if (!design) {
        Log.Error("No packaged design {} for xpromo {}", promotion.Prefab, promotion.Id);
        return CompletedTask(false);
    }
    return Open({.AssetName = *design}, {std::move(promotion)}, false);
}

// The impression is recorded before the picture loads, so a promotion whose picture fails still
// counts as shown. The report holds copies of the ids, because the save may finish after the
// dialog has gone.
void XPromoDialog::Show() {
    const XPromo& promotion = Promotion();
    // Counted once the impression is saved: a crash a moment later neither loses the cooldown that it starts nor has
    // the promotion shown and counted again.
    WrapErrors(MarkThenReport(
        RecordXPromoImpressionCommand::Create({.XpromoId = promotion.Id}),
        [id = promotion.Id, app = promotion.ToAppId] { CountAction(StatsAction::xpromo_viewed, id, app); }));
    WrapErrors(LoadSplash());
}

// The dialog stays inactive behind the loading screen until the picture is in, so the player does
// not see it half filled.
Task<bool> XPromoDialog::LoadSplash() {
    SetActive(false);
    co_await LoadingScreen::Display();
    const Texture splash = co_await ServiceLocator::ImageCache->LoadImage(Promotion().SplashImage);
    co_await LoadingScreen::Hide();
    if (!splash) {
        Log.Error("Failed to load splash image for xpromo, auto closing");
        // This runs the override below, so a failed picture is also counted as a dismissal.
        // Returning here keeps an empty texture out of the division by its width.
        Close();
        co_return false;
    }
    SplashImage->SetTexture(splash);
    // The picture keeps its own shape, and never grows past its pixels or the dialog.
    const float width = std::min(static_cast<float>(splash.Width()), SplashImage->Size().X);
    // An 800 by 400 picture in a slot 600 wide becomes 600 by 300, while one that is 300 wide
    // stays at 300.
    SplashImage->SetSize({width, width * static_cast<float>(splash.Height()) / static_cast<float>(splash.Width())});
    ShowDetails();
    co_return true;
}

void XPromoDialog::ShowDetails() {
    SetActive(true);
    const XPromo& promotion = Promotion();
    TitleText->SetText(promotion.TitleText);
    SetTextOrHide(*HeaderText1, promotion.HeaderText1);
    SetTextOrHide(*HeaderText2, promotion.HeaderText2);
    SetTextOrHide(*RewardPrefix, promotion.RewardPrefix);
    SetTextOrHide(*RewardSuffix, promotion.RewardSuffix);
    SetTextOrHide(*RewardCTA, promotion.RewardCTA);
    // An empty button text keeps the design's own.
    if (!promotion.ButtonText.empty()) {
        OkButton->Set("text", promotion.ButtonText);
    }

    RewardGroup->SetActive(!promotion.Grants.empty());
    Badge->SetActive(!promotion.Grants.empty());
    // Reading the front grant needs a list that is not empty. The first grant alone is drawn,
    // inline and on the badge, while accepting claims the whole list.
    if (promotion.Grants.empty()) {
        return;
    }
    const game::Grant& first = promotion.Grants.front();
    const std::string amount = FormatGrouped(first.grant_amount());
    InlineRewardAmount->SetText(amount);
    BadgeRewardAmount->SetText(amount);
    UIManager::SetIcon(*InlineIconContainer, first.grant_subject_id());
    UIManager::SetIcon(*BadgeIconContainer, first.grant_subject_id());
}

void XPromoDialog::OnOkClicked() {
    if (_didClickOk) {
        return;
    }
    // Set before the claim, so that a second tap claims nothing and Close does not count a
    // dismissal.
    _didClickOk = true;
    const XPromo& promotion = Promotion();
    // Saved before the link takes the player out of the game, where a phone may drop it.
    WrapErrors(
        EnqueueAndSave(ClaimXPromoRewardCommand::Create({.XpromoId = promotion.Id, .Grants = promotion.Grants})));
    // The coroutine takes its own copy of the promotion, since it is still waiting when CloseWith
    // ends the dialog.
    WrapErrors(BeginFlyup(promotion));
    CountAction(StatsAction::xpromo_clicked);
    UrlOpener::Open(promotion.ActionUrl);
    CloseWith(true);
}

// After the delay the first resource is played with a wait of 0, the second with 500 and the third
// with 1000. Other kinds of grant are skipped and leave no gap, as they do not raise the count.
Task<bool> XPromoDialog::BeginFlyup(XPromo promotion) {
    co_await Delay(FlyupDelay);
    ServiceLocator::Sound->PlayClip("CashRegister");
    int shown = 0;
    for (const game::Grant& grant : promotion.Grants) {
        if (grant.grant_type() == game::ResourceGrant) {
            WrapErrors(FlyUpText::Play(grant.grant_subject_id(), grant.grant_amount(), FlyupSpacing * shown));
            ++shown;
        }
    }
    co_return true;
}

// A repeated call returns early, so a dismissal is counted once.
void XPromoDialog::Close() {
    if (IsClosed()) {
        return;
    }
    // Counted before the base answers the caller, which may go on at once.
    if (!_didClickOk) {
        CountAction(StatsAction::xpromo_dismissed);
    }
    Dialog::Close();
}

void XPromoDialog::CountAction(StatsAction action) const {
    CountAction(action, Promotion().Id, Promotion().ToAppId);
}

// Static, so that the report queued in Show can run without the dialog.
void XPromoDialog::CountAction(StatsAction action, std::int64_t id, std::int64_t toAppId) {
    Stats::Count(action, {{StatsProp::id, id}, {StatsProp::for_app_id, toAppId}});
}

} // namespace glimmer
