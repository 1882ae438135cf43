/*
 * Opens four small dialogs and runs what follows them. The feature dialog takes its layout from
 * the prompt, and its Close informs the feature manager and then raises a view event. The chest
 * overlay starts OpenChest from Show, waits for the chest display and closes without a tap. The
 * sign-up dialog shows a reward read from the tuning and closes once the sign-up flow has
 * returned. The decorating dialog is only opened here, and its button closes it.
 */
#include "ui/dialogs/prompts/AnnouncementDialogs.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "events/ViewEventBus.h"
#include "meta/tutorial/FtueUnlockingFeaturesManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "ui/framework/UIManager.h"
#include "ui/freecash/Freecash.h"

namespace glimmer {

GLIMMER_SCRIPT(FeatureUnlockedDialog);
GLIMMER_SCRIPT(EventChestOverlayDialog);
GLIMMER_SCRIPT(FreecashSignUpDialog);
GLIMMER_SCRIPT(DecorateTutorialDialog);

void FeatureUnlockedDialog::Display(int featureEtid, const game::FeatureUnlockedPrompt& prompt) {
    WrapErrors(Open({prompt.dialog_asset().path()}, {featureEtid}));
}

void FeatureUnlockedDialog::Show() {
    StateSwitch.Set(IsNewToPlayer() ? Novelty::New : Novelty::Unlocked);
}

bool FeatureUnlockedDialog::IsNewToPlayer() const {
    const Player& player = *GameState::Player;
    const auto& feature = player.RequireEntityTemplate(Parameters().FeatureEtid).components().feature();
    return player.Record().install_date().seconds() >= feature.release_timestamp();
}

void FeatureUnlockedDialog::Close() {
    // A second Close would otherwise pop the context and raise the event again.
    if (IsClosed()) {
        return;
    }
    // Read before Dialog::Close, so that the steps after it do not depend on the dialog's
    // parameters.
    const int featureEtid = Parameters().FeatureEtid;
    Dialog::Close();
    // The context is popped before the event is raised. Without a manager the event still goes
    // out.
    if (ServiceLocator::FtueUnlockingFeaturesManager) {
        ServiceLocator::FtueUnlockingFeaturesManager->PopFeatureContext(featureEtid);
    }
    ServiceLocator::ViewEvents->Raise(game::NewFeatureDialogClosedViewEvent());
}

Task<bool> EventChestOverlayDialog::Display(std::string chestType, std::vector<game::Grant> grants, int rank,
                                            std::string eventType) {
    return Open({"UI/Dialogs/EventChestOverlayDialog"},
                {std::move(chestType), std::move(grants), rank, std::move(eventType)}, true);
}

void EventChestOverlayDialog::Show() {
    // Kept in a member because it has to last beyond Show, while the chest opens; Close releases
    // it.
    _noBanner = MainAdBanner::Suppressed();
    WrapErrors(OpenChest());
}

Task<> EventChestOverlayDialog::OpenChest() {
    const auto& [chestType, grants, rank, eventType] = Parameters();
    EventHeader->SetActive(true);
    // The event's type is itself the name of the state, so a new type needs a state of the same
    // name in the layout.
    EventTypeSwitch->SetState(eventType);
    RankLabel->SetText(Loc::alize("event_reward_claim", {{"rank", StringUtils::GetOrdinal(rank)}}));
    co_await ChestOverlay->DisplayCollectionReward(chestType, grants, /*isSystemDialog=*/false);
    Close();
}

void EventChestOverlayDialog::Close() {
    _noBanner.Release();
    Dialog::Close();
}

Task<> FreecashSignUpDialog::Display(std::string source) {
    return Open({.AssetName = "UI/Dialogs/FreecashSignUpDialog", .IsSystemDialog = true}, {std::move(source)});
}

void FreecashSignUpDialog::Show() {
    Stats::Count(StatsAction::freecash_view_popup, StatsProp::type, "cash");
    const Player& player = *GameState::Player;
    const game::Grant& reward = player.Tuning().freecash_sign_up_dialog_reward();
    const game::EntityTemplate& subject = player.RequireEntityTemplate(reward.grant_subject_id());
    UIManager::SetIcon(RewardIcon, subject);
    RewardLabel->SetText(
        Loc::alize("freecash_reward_dialog", {{"amt", FormatGrouped(reward.grant_amount())},
                                              {"name", Loc::NameInSentence(subject, reward.grant_amount())}}));
}

Task<> FreecashSignUpDialog::OnSignUpClicked() {
    if (_isSigningUp) {
        co_return;
    }
    // Held until the flow has returned and Close has run, so more taps in the meantime start no
    // second flow.
    const ScopeGuard signingUp = HoldFlag(_isSigningUp);
    co_await FreecashSignUpFlow(Parameters().Source);
    Close();
}

void DecorateTutorialDialog::Display() {
    WrapErrors(Open({"UI/Dialogs/DecorateTutorialDialog"}));
}

} // namespace glimmer
