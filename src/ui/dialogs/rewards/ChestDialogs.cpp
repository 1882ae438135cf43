/*
 * Shows chests being opened, and a help dialog that explains how many turns they take. One chest
 * dialog hands its grants to an overlay component and closes when that finishes. The other builds
 * its own reward items in up to two rows, hides them, and throws them out of the chest on a timed
 * sequence before its buttons can be used. The help dialog records that it was seen as it opens,
 * and raises view events on opening and closing.
 */
#include "ui/dialogs/rewards/ChestDialogs.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "events/ViewEventBus.h"
#include "events/ViewEvents.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/RewardSteps.h"
#include "ui/matchend/TurnProgressChestOverlay.h"
#include "ui/matchend/TurnProgressChestView.h"

namespace glimmer {
namespace {

constexpr float ItemFlightSeconds = 0.75f;
constexpr float ItemFadeSeconds = 0.5f;
constexpr float ItemStaggerSeconds = 0.45f;
constexpr float ButtonsFadeSeconds = 0.6f;

/// Never leaves a single item for the second row.
int FirstRowLength(int itemCount) {
    // Four items split 2 and 2, five split 2 and 3, and six split 3 and 3. Three or fewer stay in
    // one row.
    return itemCount == 4 || itemCount == 5 ? 2 : 3;
}

void ThrowOut(GameObject& item, Vector2 from, float delay) {
    // The item starts at the chest and flies back to anchored position 0, its own place in the
    // row. Linear movement across with eased movement up or down bends the path into an arc.
    item.SetWorldPosition(from);
    Tweens::AnchoredX(item, 0, ItemFlightSeconds).SetEase(Ease::Linear).SetDelay(delay);
    Tweens::AnchoredY(item, 0, ItemFlightSeconds).SetEase(Ease::OutCubic).SetDelay(delay);
    Tweens::Fade(item, 1, ItemFadeSeconds).SetDelay(delay);
}

} // namespace

GLIMMER_SCRIPT(ChestOverlayDialog);

Task<> ChestOverlayDialog::Display(std::string chestType, std::vector<game::Grant> grants, bool systemDialog) {
    return Open({"UI/Dialogs/ChestOverlayDialog", systemDialog}, {std::move(chestType), std::move(grants)});
}

Task<> ChestOverlayDialog::OpenChest() {
    // The overlay's display is awaited, so the dialog closes by itself once that has finished.
    co_await ChestOverlay->GetComponent<TurnProgressChestOverlay>()->DisplayCollectionReward(
        Parameters().ChestType, Parameters().Grants, BaseParameters().IsSystemDialog);
    Close();
}

GLIMMER_SCRIPT(ChestOpenedDialog);

Task<> ChestOpenedDialog::Display(std::vector<game::Grant> resourceGrants) {
    return DisplayWithWatchAgain(std::move(resourceGrants), nullptr);
}

Task<> ChestOpenedDialog::DisplayWithWatchAgain(std::vector<game::Grant> resourceGrants,
                                                std::function<void()> onWatchAgain) {
    return Open({"UI/Dialogs/ChestOpenedDialog"}, {std::move(resourceGrants), std::move(onWatchAgain)});
}

void ChestOpenedDialog::Show() {
    // Bound by reference, so the reordering below changes the stored grants and the items are
    // filled in that same order.
    auto& [grants, onWatchAgain] = Parameters();
    MoveCoinsToFront(grants);
    // The items have to exist before they are filled from the grants and before PlayOpening throws
    // them out.
    CreateItems(static_cast<int>(grants.size()));
    ButtonLayouts.Set(onWatchAgain ? Buttons::WatchAgain : Buttons::Plain);
    ChestOpenedRewardItem::PopulateItemsFromGrants(_items, grants, /*includeAmtX=*/true);
    WrapErrors(PlayOpening());
}

void ChestOpenedDialog::CreateItems(int count) {
    const int firstRow = FirstRowLength(count);
    // Three items leave the second row off, and four turn it on.
    RewardItemContainer2->SetActive(count > firstRow);
    for (int index = 0; index < count; ++index) {
        const auto item = RewardItemTemplate.Instantiate<ChestOpenedRewardItem>(
            index < firstRow ? *RewardItemContainer : *RewardItemContainer2);
        // Invisible until ThrowOut fades it in.
        item->SetAlpha(0);
        _items.push_back(item.Get());
    }
}

Task<> ChestOpenedDialog::PlayOpening() {
    CloseContainer->SetAlpha(0);
    // Alpha alone would leave the unseen buttons open to taps.
    CloseContainer->SetInteractable(false);
    ChestAnimator->Play();
    co_await Delay(300ms);
    ServiceLocator::Sound->PlayClip("ChestOpen");
    co_await Delay(500ms);
    // The dialog can go away during the waits above, and _items holds plain pointers that must not
    // be used after that.
    if (IsClosed() || IsDestroyed()) {
        co_return;
    }
    float delay = 0;
    for (ChestOpenedRewardItem* item : _items) {
        ThrowOut(*item, Chest->WorldPosition(), delay);
        delay += ItemStaggerSeconds;
    }
    // A fixed wait, whatever the number of items. With four, the last sets off at 1.35 s, so the
    // buttons begin to appear before it does.
    co_await Delay(1s);
    CloseContainer->SetInteractable(true);
    Tweens::Fade(CloseContainer, 1, ButtonsFadeSeconds);
}

void ChestOpenedDialog::OnWatchAgainClicked() {
    // The callback is empty when the dialog was opened through Display, and calling an empty
    // std::function throws.
    if (const auto& onWatchAgain = Parameters().WatchAgainButtonCallback) {
        onWatchAgain();
    }
    Close();
}

GLIMMER_SCRIPT(ChestHelpDialog);

Task<> ChestHelpDialog::Display() {
    return Open({"UI/Dialogs/ChestHelpDialog"});
}

bool ChestHelpDialog::HasSeen() {
    // Tests that the flag is present, whatever its value.
    return GameState::Player->Record().flags().contains(kSeenFlag);
}

void ChestHelpDialog::Show() {
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = kSeenFlag, .FlagValue = 1})));
    ChestView->GetComponent<TurnProgressChestView>()->Render();
    ServiceLocator::ViewEvents->Raise(game::TurnChestHelpDialogOpenedViewEvent());

    const auto& chests = GetTurnProgressChestComponent().tuning();
    // Stops at the shorter of the two, so neither a spare label nor a spare chest reads past the
    // end.
    for (int index = 0; index < std::min(ChestLabels.Count(), chests.size()); ++index) {
        ChestLabels[index]->SetText(Loc::alize("chest_help_turns", {{"turns", FormatGrouped(chests[index].goal())}}));
    }
}

void ChestHelpDialog::Close() {
    // Keeps the closed event to one per dialog, even if Close is called again.
    if (!IsClosed()) {
        Dialog::Close();
        ServiceLocator::ViewEvents->Raise(game::TurnChestHelpDialogClosedViewEvent());
    }
}

} // namespace glimmer
