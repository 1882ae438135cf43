/*
 * Plays the owed achievement notices as a chain of cards in one dialog. TryDisplayNextNotif takes
 * the first pending notice, and DisplayNotif marks it seen, fills the card, slides it in and out
 * and calls TryDisplayNextNotif again, until nothing is pending and the dialog closes. The pending
 * list is fetched anew for each card, so an achievement that becomes due during the run joins it.
 * The same card is reused throughout, so each pass has to reset what the last one left.
 */
#include "ui/achievements/AchievementsNotificationDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/animation/Tween.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "game/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

/// The dialog that is showing, so that a second report while it runs does not start a second sequence.
Ref<AchievementsNotificationDialog> Showing;

// Variant 0 is off, 1 and above are on. It decides both whether cards wait for a tutorial and how
// a daily task is described.
bool UnlocksFeaturesAfterFtue() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::UnlockFeaturesAfterFtue) >= 1;
}

} // namespace

bool AchievementsNotificationDialog::ShouldDisplay() {
    return ServiceLocator::Achievements && !ServiceLocator::Achievements->GetAchievementNotifications().empty();
}

void AchievementsNotificationDialog::Display() {
    if (!Showing.Get()) {
        WrapErrors(Open({.AssetName = Layout, .IsSystemDialog = true}));
    }
}

void AchievementsNotificationDialog::Show() {
    Showing = Ref(this);
    // Keeps the empty card invisible while DisplayNotif waits for the first notice to be marked
    // seen.
    NotifContainer->SetAlpha(0);
    TryDisplayNextNotif();
}

void AchievementsNotificationDialog::Close() {
    // Clears the mark only if it is this dialog's own, so that a late close cannot wipe the mark
    // of another one.
    if (Showing.Get() == this) {
        Showing = {};
    }
    Dialog::Close();
}

void AchievementsNotificationDialog::OnEscapePressed() {
    // Closes first, so that the key press passed on below is not meant for this dialog again.
    Close();
    ServiceLocator::UI->OnEscapePressed();
}

void AchievementsNotificationDialog::TryDisplayNextNotif() {
    const std::vector<const game::EntityTemplate*> pending =
        ServiceLocator::Achievements->GetAchievementNotifications();
    if (pending.empty()) {
        Close();
        return;
    }
    // Passes the id instead of the pointer, because DisplayNotif waits before it uses the template
    // and looks it up afresh afterwards.
    WrapErrors(DisplayNotif(pending.front()->entity_template_id()));
}

Task<> AchievementsNotificationDialog::DisplayNotif(int achievementEtid) {
    // A card that fails closes the dialog rather than leave it open on nothing, above the dialogs beneath it.
    ScopeGuard closeOnError([this] { Close(); });
    AchievementsManager& achievements = *ServiceLocator::Achievements;
    // Seen must be recorded before the chain goes on: otherwise the same notice would head the
    // pending list again and the cards would repeat.
    co_await achievements.AchievementNotificationSeen(achievementEtid);
    const Player& player = *GameState::Player;
    const game::EntityTemplate* achievementEt = player.GetEntityTemplateById(achievementEtid);
    // The dialog may have been closed during the wait. Returning early still runs closeOnError, so
    // a missing template does not leave an empty dialog open.
    if (IsClosed() || !achievementEt) {
        co_return;
    }
    // Either tutorial is enough to let the cards through; they are held back only while both are
    // incomplete.
    if (UnlocksFeaturesAfterFtue() && !player.IsUXScriptComplete(KnownETs::FtueAchievementsLobby) &&
        !player.IsUXScriptComplete(KnownETs::FtueAchievementMatchEnd)) {
        Close(); // the rest stay owed until the tutorial has been
        co_return;
    }
    const game::EntityTemplate& et = *achievementEt;
    const game::AchievementComponent& achievement = et.components().achievement();
    const int groupEtid = achievement.achievement_group_etid();
    // The daily task group is tested first because its id is a group id too; any other nonzero
    // group counts as a daily goal, and 0 means no group.
    StateSwitch.Set(groupEtid == KnownETs::DailyTaskAchievementGroup ? Kind::DailyTask
                    : groupEtid != 0                                 ? Kind::DailyGoal
                                                                     : Kind::Achievement);

    const game::AchievementTierGoal* goal = achievements.GetCurrentTierGoal(et);
    if (NotifIcon) {
        const bool hasIcon = achievement.presentation().has_icon();
        NotifIcon->SetActive(hasIcon);
        if (hasIcon) {
            UIManager::SetIcon(*NotifIcon, achievement.presentation().icon());
        }
    }
    // Without a current goal the empty list hides every reward slot, including those filled by the
    // previous card.
    SetupRewardItems(goal ? goal->rewards() : google::protobuf::RepeatedPtrField<game::Grant>());
    if (achievement.presentation().has_description()) {
        const std::string description = GetNotificationDescription(et);
        for (TextLabel* label : NotifDesc) {
            label->SetText(description);
        }
    }

    const float slide = Setting<float>("notifAnimDuration");
    const float startY = Setting<float>("notifStartY");
    NotifContainer->SetAlpha(0);
    // With notifStartY at -200 and notifOffsetY at 150, the card moves from -200 to -50 and later
    // back to -200.
    NotifContainer->SetAnchoredPosition({NotifContainer->AnchoredPosition().X, startY});
    Tweens::Fade(*NotifContainer, 1, slide).SetEase(Ease::OutCubic);
    Tweens::AnchoredY(*NotifContainer, startY + Setting<float>("notifOffsetY"), slide).SetEase(Ease::OutCubic);
    // The tweens are not awaited, so these waits pace the card: 0.3 for the animation and 2 for
    // the stay make 2.6 seconds in all.
    co_await Wait("notifAnimDuration");
    co_await Wait("notifStayDuration");
    Tweens::Fade(*NotifContainer, 0, slide).SetEase(Ease::OutCubic);
    Tweens::AnchoredY(*NotifContainer, startY, slide).SetEase(Ease::OutCubic);
    co_await Wait("notifAnimDuration");
    // From here the next call decides whether to close. Left armed, the guard would close the
    // dialog as this coroutine ends, just after the next card has started.
    closeOnError.Dismiss();
    if (!IsClosed()) {
        TryDisplayNextNotif();
    }
}

Task<> AchievementsNotificationDialog::Wait(const char* setting) {
    // The settings are in seconds: 0.25 becomes 250 milliseconds, and any fraction of a
    // millisecond is cut off.
    return Delay(std::chrono::milliseconds(static_cast<int64_t>(Setting<float>(setting) * 1000)));
}

std::string
AchievementsNotificationDialog::GetNotificationDescription(const game::EntityTemplate& achievementEt) const {
    if (!UnlocksFeaturesAfterFtue() &&
        achievementEt.components().achievement().achievement_group_etid() == KnownETs::DailyTaskAchievementGroup) {
        return Loc::alize("task_complete_notifier");
    }
    return ServiceLocator::Achievements->GetDescriptionString(achievementEt);
}

void AchievementsNotificationDialog::SetupRewardItems(const google::protobuf::RepeatedPtrField<game::Grant>& grants) {
    // Moves on only when a slot is filled, so a grant that fails the test fails it for all later
    // slots too: with a resource, another kind and a resource, the first slot shows and the rest
    // are hidden.
    int next = 0;
    for (ShopBundleSingleItem* slot : RewardItems) {
        // A grant that is no resource hides its slot, and with it the rest.
        const bool shows = next < grants.size() && grants[next].grant_type() == game::ResourceGrant;
        slot->SetActive(shows);
        if (shows) {
            slot->Load(grants[next++]);
        }
    }
}

GLIMMER_SCRIPT(AchievementsNotificationDialog);

} // namespace glimmer
