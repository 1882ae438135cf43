/*
 * Shows a text field with its keyboard up and turns every way out into a submit or a cancel. The
 * keyboard's own submit only clears a flag, which the next Update turns into a Close, while the
 * submit button closes directly; both leave DidCancel false.
 */
#include "ui/dialogs/FullScreenKeyboardDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(FullScreenKeyboardDialog);

Task<KeyboardEntryResult> FullScreenKeyboardDialog::Display(std::string initialText, KeyboardType keyboardType,
                                                            int maxLength) {
    return Open({"UI/Dialogs/FullScreenKeyboardDialog", /*IsSystemDialog=*/true},
                {std::move(initialText), keyboardType, maxLength});
}

void FullScreenKeyboardDialog::Show() {
    Set("numberPad", Parameters().KeyboardType == KeyboardType::NumberPad);
    Text->SetCharacterLimit(Parameters().MaxLength);
    Text->SetText(Parameters().InitialText);
    Text->OnKeyboardSubmit.Subscribe(this, &FullScreenKeyboardDialog::OnKeyboardDone);
    Text->Activate();
}

void FullScreenKeyboardDialog::Update() {
    if (!_isKeyboardActive) {
        Close();
    }
}

void FullScreenKeyboardDialog::OnCloseClicked() {
    // Once the keyboard is done the text counts as submitted, so a cancel that comes before the
    // next Update is ignored.
    if (_isKeyboardActive) {
        DidCancel = true;
        Close();
    }
}

void FullScreenKeyboardDialog::Close() {
    // A repeated Close must not write the result again. DidCancel has to be set before the first
    // one, which reads it here.
    if (!IsClosed()) {
        Result() = {.DidSubmit = !DidCancel, .TextEntry = Text->Text()};
        Dialog::Close();
    }
}

} // namespace glimmer
