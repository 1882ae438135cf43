#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// The line under a form's field that says what is wrong: `UI/Account/FieldError.qml`.
class FieldError {
public:
    FieldError(Behaviour* owner, const char* name) : _label(owner, name) {}

    void Show(const std::string& message) const {
        _label->SetText(message);
        _label->SetActive(!message.empty());
    }
    void Clear() const { Show({}); }

private:
    Element<TextLabel> _label;
};

} // namespace glimmer
