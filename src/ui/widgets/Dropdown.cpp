/*
 * Builds one button per option and keeps the chosen index along with the text that shows it.
 * SetOptions comes before SetValue, which looks its text up in the list.
 */
#include "ui/widgets/Dropdown.h"

#include "common/Containers.h"

namespace glimmer {

GLIMMER_SCRIPT(Dropdown);

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    for (const Ref<GameObject>& old : _list->Children()) {
        old->DestroyImmediate();
    }
    for (int index = 0; index < std::ssize(_options); ++index) {
        const Ref<Button> option = _optionTemplate.Instantiate<Button>(_list);
        option->SetName(OptionText(index));
        option->SetText(OptionText(index));
        option->Clicked.Subscribe(this, [this, index] { Choose(index); });
    }
}

const std::string& Dropdown::OptionText(int index) const {
    return At(_options, index);
}

void Dropdown::SetValue(int index) {
    _current->SetText(OptionText(index));
    _value = index;
}

void Dropdown::Choose(int index) {
    Set("open", false);
    SetValue(index);
    // Raised last, so that a listener already reads the new Value. SetValue alone raises nothing.
    Chosen.Raise(index);
}

} // namespace glimmer
