#pragma once

#include "base/PanicSolution.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// Covers the screen when the game cannot go on. It is no dialog of the stack, so it works however little has started.
class PanicPopup final : public Behaviour {
public:
    enum class PanicAction { Unknown, None, Restart, GoToStore, DeleteUserBlob };

    void Show(const PanicReason& reason);
    /// As an error report: the header is marked as a type, and a failure without a solution gets no button.
    void ShowAsError(const PanicReason& reason);
    /// Its close button then closes it and does nothing more, where it would otherwise take the only action.
    void SetClosesWithoutAction(bool closes) { _closesWithoutAction = closes; }

    static void TakeAction(PanicAction action);
    static bool IsActionSet(PanicAction action) { return action > PanicAction::None; }
    bool HasOnlyOneAction() const { return IsActionSet(PrimaryAction) != IsActionSet(SecondaryAction); }
    PanicAction GetOnlyPossibleAction() const;

private:
    void ChooseActions(PanicSolution solution, PanicAction withoutSolution);
    void SetButtonStatesFromActions();

    void OnActionClicked() { TakeAction(PrimaryAction); }
    void OnSecondaryActionClicked() { TakeAction(SecondaryAction); }
    void OnCloseClicked();
    void OnUploadLogsClicked();
    void OnResetButtonClicked();

    Element<TextLabel> HeaderText{this, "headerText"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Element<Button> ButtonGO{this, "actionButton"};
    Element<Button> SecondaryButtonGO{this, "secondaryButton"};
    Element<> CloseButtonGO{this, "closeButton", Presence::Optional};
    Element<> ResetButton{this, "resetButton", Presence::Optional};
    bool _closesWithoutAction = false;
    Tap _action{this, "actionButton", &PanicPopup::OnActionClicked};
    Tap _secondary{this, "secondaryButton", &PanicPopup::OnSecondaryActionClicked};
    Tap _close{this, "closeButton", &PanicPopup::OnCloseClicked, Presence::Optional};
    Tap _uploadLogs{this, "uploadLogsButton", &PanicPopup::OnUploadLogsClicked, Presence::Optional};
    Tap _reset{this, "resetButton", &PanicPopup::OnResetButtonClicked, Presence::Optional};

    PanicAction PrimaryAction = PanicAction::None;
    PanicAction SecondaryAction = PanicAction::None;
};

} // namespace glimmer
