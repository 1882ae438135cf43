/*
 * Connects the layout's named events to the typed ones, reading the current text back from the
 * inner input item where an event carries it; other names are ignored.
 */
#include "engine/ui/TextInput.h"

#include "engine/internal/ItemNode.h"

namespace glimmer {

void TextInput::Activate() {
    _input->Node().Item().forceActiveFocus();
}

void TextInput::OnLayoutEvent(const std::string& name) {
    if (name == "changed") {
        ValueChanged.Raise(Text());
    } else if (name == "focused") {
        BeginEdit.Raise();
    } else if (name == "finished") {
        EndEdit.Raise(Text());
    } else if (name == "accepted") {
        OnKeyboardSubmit.Raise();
    }
}

} // namespace glimmer
