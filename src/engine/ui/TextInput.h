#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

/// The kit's `TextField`.
class TextInput : public Behaviour {
public:
    /// The text changed, by typing or through `SetText`.
    Event<std::string> ValueChanged;
    /// The field took the keyboard.
    Event<> BeginEdit;
    /// The field lost the keyboard, or the player pressed the done key.
    Event<std::string> EndEdit;
    /// The player pressed the done key.
    Event<> OnKeyboardSubmit;

    std::string Text() const { return _input->Get<std::string>("text"); }
    void SetText(const std::string& text) { _input->Set("text", text); }
    void SetPlaceholder(const std::string& text) { Set("placeholder", text); }
    /// In UTF-16 units; 0 for no limit.
    void SetCharacterLimit(int limit) { Set("limit", limit); }

    /// Takes the keyboard.
    void Activate();
    bool IsFocused() const { return _input->Get<bool>("activeFocus"); }

protected:
    void OnLayoutEvent(const std::string& name) override;

private:
    Element<> _input{this, "input"};
};

} // namespace glimmer
