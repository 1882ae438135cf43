#pragma once

#include "engine/ui/TextInput.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

enum class KeyboardType { Default, NumberPad };

struct KeyboardEntryResult {
    bool DidSubmit = false;
    /// What was typed, also after a cancel.
    std::string TextEntry;
};

struct FullScreenKeyboardDialogParams {
    std::string InitialText;
    glimmer::KeyboardType KeyboardType = KeyboardType::Default;
    int MaxLength = 0;
};

/// Asks for one text, above everything else. A keyboard that goes away by itself counts as a submit, so the caller
/// must validate the text.
class FullScreenKeyboardDialog final : public Dialog<FullScreenKeyboardDialogParams, KeyboardEntryResult> {
public:
    /// A `maxLength` of 0 is no limit.
    static Task<KeyboardEntryResult> Display(std::string initialText, KeyboardType keyboardType, int maxLength);

    void Close() override;
    void OnEscapePressed() override { OnCloseClicked(); }

private:
    void Show() override;
    void Update() override;
    void OnCloseClicked() override;
    void OnUnderlayClicked() { OnCloseClicked(); }
    void OnSubmitClicked() { Close(); }
    void OnKeyboardDone() { _isKeyboardActive = false; }

    Element<TextInput> Text{this, "textField"};
    Tap _submit{this, "submitButton", &FullScreenKeyboardDialog::OnSubmitClicked};
    Tap _underlay{this, "underlay", &FullScreenKeyboardDialog::OnUnderlayClicked};
    bool DidCancel = false;
    bool _isKeyboardActive = true;
};

} // namespace glimmer
