/*
 * Shows why the game has stopped and offers what the player can do about it. Show and ShowAsError
 * fill in the texts and let ChooseActions turn the reason's solution into a primary and a
 * secondary action, from which the buttons' captions and visibility follow. Taps on them come back
 * through TakeAction, which restarts, opens the store, or deletes the local identity and quits.
 * The close button stands in for the action when there is exactly one, unless the popup was told
 * to close without acting.
 */
#include "ui/boot/PanicPopup.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameRoot.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/logging/LogSpooler.h"
#include "engine/core/Application.h"
#include "services/account/UserAccountManager.h"
#include "services/trace/Trace.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

using PanicAction = PanicPopup::PanicAction;

constexpr Logger Log{"PanicPopup"};

std::string Caption(PanicAction action) {
    switch (action) {
    case PanicAction::Restart:
        return Loc::alize(LocalizationSheet::System, "panic_restart");
    case PanicAction::GoToStore:
        return Loc::alize(LocalizationSheet::System, "panic_go_to_store");
    case PanicAction::DeleteUserBlob:
        return Loc::alize(LocalizationSheet::System, "delete_user_blob");
    default:
        return "";
    }
}

void SetButtonStatesFromAction(Button& button, PanicAction action) {
    // A button without an action is hidden, and its caption is then empty.
    button.SetActive(PanicPopup::IsActionSet(action));
    button.SetText(Caption(action));
}

/// A start-up may have failed before it made the account manager.
void DeleteLocalIdentity() {
    if (!ServiceLocator::UserAccountManager) {
        ServiceLocator::UserAccountManager.Emplace().Init("", "", GameConstants::AppId);
    }
    ServiceLocator::UserAccountManager->DangerFlushLocalIdentity();
}

// The identity goes first, so that it is already deleted when the restart begins. The secondary
// button's deletion quits the game instead.
void StartOverIf(bool confirmed) {
    if (confirmed) {
        DeleteLocalIdentity();
        GameRoot::Current->Restart();
    }
}

} // namespace

GLIMMER_SCRIPT(PanicPopup);

void PanicPopup::Show(const PanicReason& reason) {
    HeaderText->SetText(reason.Header);
    BodyText->SetText(reason.Message);
    ChooseActions(reason.Solution, PanicAction::Restart);
}

void PanicPopup::ShowAsError(const PanicReason& reason) {
    Log.Info("Panicking game for reason {}", reason.Message);
    // A panic may come before there is an environment. That counts as not being in production, so
    // the reason's message is shown and not its body.
    const bool isProduction = Environment::Current && Environment::Current->IsProduction();
    BodyText->SetText(isProduction && reason.Solution == PanicSolution::AppDown ? reason.Body : reason.Message);
    // A header "Timeout" becomes "Type:Timeout"; only a call for an update keeps its header as it
    // is.
    HeaderText->SetText(reason.Solution == PanicSolution::Update ? reason.Header : "Type:" + reason.Header);
    ChooseActions(reason.Solution, PanicAction::None);
    if (ResetButton) {
        ResetButton->SetActive(!GameConstants::IsReleaseBuild());
    }
}

// Outside release builds a Restart solution gives two actions, Restart and DeleteUserBlob, so the
// close button is hidden. AppDown gives Restart alone, so the close button shows. In a release
// build neither offers the deletion.
void PanicPopup::ChooseActions(PanicSolution solution, PanicAction withoutSolution) {
    const bool restarts = solution == PanicSolution::Restart || solution == PanicSolution::AppDown;
    PrimaryAction = solution == PanicSolution::Update ? PanicAction::GoToStore
                    : restarts                        ? PanicAction::Restart
                                                      : withoutSolution;
    const bool offersDeletion = solution == PanicSolution::Restart && !GameConstants::IsReleaseBuild();
    SecondaryAction = offersDeletion ? PanicAction::DeleteUserBlob : PanicAction::None;
    SetButtonStatesFromActions();
}

void PanicPopup::SetButtonStatesFromActions() {
    SetButtonStatesFromAction(ButtonGO, PrimaryAction);
    SetButtonStatesFromAction(SecondaryButtonGO, SecondaryAction);
    if (CloseButtonGO) {
        CloseButtonGO->SetActive(HasOnlyOneAction());
    }
}

PanicAction PanicPopup::GetOnlyPossibleAction() const {
    if (!HasOnlyOneAction()) {
        return PanicAction::None;
    }
    return IsActionSet(PrimaryAction) ? PrimaryAction : SecondaryAction;
}

void PanicPopup::TakeAction(PanicAction action) {
    switch (action) {
    case PanicAction::Restart:
        GameRoot::Current->Restart();
        break;
    case PanicAction::GoToStore:
        GameRoot::Current->GoToStore();
        break;
    case PanicAction::DeleteUserBlob:
        DeleteLocalIdentity();
        Application::Quit();
        break;
    default:
        Log.Error("Unhandled Panic Action Taken: {}", action == PanicAction::None ? "None" : "Unknown");
    }
}

void PanicPopup::OnCloseClicked() {
    if (_closesWithoutAction) {
        SetActive(false);
        return;
    }
    if (HasOnlyOneAction()) {
        TakeAction(GetOnlyPossibleAction());
    } else {
        Log.Error(
            "Clicked Panic Close when there is either no valid actions or more than one valid action, doing nothing");
    }
}

void PanicPopup::OnUploadLogsClicked() {
    // As errors, so that they reach the log service too: the count, and each line beside the upload.
    Log.Error("Upload 1");
    // The lines are held by value, so the errors logged in the loop below cannot grow the list
    // while it is being walked.
    const std::vector<std::string> lines = LogSpooler::GrabLogs();
    Log.Error("Got {} logs", lines.size());
    for (const std::string& line : lines) {
        // Empty lines are not logged one by one, but they still count in the total above and go
        // into the upload.
        if (!line.empty()) {
            Log.Error("{}", line);
        }
    }
    Trace::ManualWrite(lines);
}

void PanicPopup::OnResetButtonClicked() {
    // The popup covers the ordinary layers of dialogs, and a shown panic lies above the system's layer too: while the
    // question is asked, the popup goes down into that layer beneath it, and comes back on top if it is declined.
    const Ref<GameObject> place = Parent();
    if (ServiceLocator::UI && place && !place->IsSameObject(ServiceLocator::UI->SystemCanvas())) {
        SetParent(ServiceLocator::UI->SystemCanvas());
        SetAsFirstSibling();
    }
    ConfirmDialog::DisplayWarning(
        Loc::alize(LocalizationSheet::System, "start_over_body"),
        [popup = Ref<PanicPopup>(this), place](bool confirmed) {
            StartOverIf(confirmed);
            // The answer comes later, when the popup or its old parent may be gone, so both
            // references are tested. A popup that was never moved still has its old parent and
            // keeps its place among its siblings.
            if (!confirmed && popup && place && !popup->Parent()->IsSameObject(*place)) {
                popup->SetParent(*place);
                popup->SetAsLastSibling();
            }
        },
        true);
}

} // namespace glimmer
