#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/Button.h"

namespace glimmer {

/// A button that shows one of several texts, and unfolds into all of them: `UI/Widgets/Dropdown.qml`.
class Dropdown final : public Behaviour {
public:
    /// The player chose an option, perhaps the one that was showing.
    Event<int> Chosen;

    void SetOptions(std::vector<std::string> options);
    const std::string& OptionText(int index) const;

    int Value() const { return _value; }
    void SetValue(int index);

private:
    void Choose(int index);

    Element<Button> _current{this, "current"};
    Element<> _list{this, "list"};
    Template _optionTemplate{this, "optionTemplate"};
    Tap _currentTap{this, "current", [this] { Set("open", true); }};
    Tap _outside{this, "outside", [this] { Set("open", false); }};

    std::vector<std::string> _options;
    int _value = 0;
};

} // namespace glimmer
