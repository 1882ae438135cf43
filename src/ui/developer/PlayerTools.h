#pragma once

#include "engine/ui/TextInput.h"
#include "ui/developer/ToolDialog.h"

#include <map>
#include <set>

// The developer tools that change the player's world: experiments, resources and the clock.
namespace glimmer {

struct OutsideExperimentState;

/// Forces variants of experiments. Closing it after a change saves them and restarts the game.
class ExperimentOverridesDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/ExperimentOverridesDialog"); }

private:
    void Show() override;
    void OnCloseClicked() override;
    ToolRow RowOf(const std::string& name);
    ToolRow OutsideRowOf(const std::string& name, const OutsideExperimentState& state);
    Task<> BeginEnterOverride(std::string name);
    void ClearOverride(const std::string& name);
    void OnClearClick();
    Task<> BeginSaveAndClose();

    std::map<std::string, int> Overrides;
    /// What other services held when the list was drawn: a save that clears them must tell those services so.
    std::set<std::string> OutsideOverridden;
    bool DidChange = false;
};

/// Lists every resource, with buttons that change the player's amount.
class InventoryDebugDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/InventoryDebugDialog"); }

private:
    void Show() override;
};

/// One unit of the time offset: a number to type, between buttons that step it.
class TimeOffsetSelector final : public Behaviour {
public:
    /// By the developer, not by `SetValue`.
    Event<> Changed;

    void Init(const std::string& unit, int outerStep);
    int Value() const { return _value; }
    void SetValue(int value);

private:
    void Change(int value);
    void OnTextInputValueChanged(const std::string& text);
    void BindStep(Button& button, int step);

    Element<TextLabel> _unit{this, "unit"};
    Element<TextInput> Input{this, "input"};
    Element<Button> _outerLeft{this, "outerLeft"};
    Element<Button> _innerLeft{this, "innerLeft"};
    Element<Button> _innerRight{this, "innerRight"};
    Element<Button> _outerRight{this, "outerRight"};
    int _value = 0;
};

/// Shifts the game's clock. The offset stays on the device until it is reset.
class TimeTestDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/TimeTestDialog"); }

private:
    void Show() override;
    void SaveTimeOffset();
    void UpdateTimeOffset();
    void PressResetOffsetButton();

    Element<TimeOffsetSelector> DaySelector{this, "daySelector"};
    Element<TimeOffsetSelector> HourSelector{this, "hourSelector"};
    Element<TimeOffsetSelector> MinuteSelector{this, "minuteSelector"};
    Element<TimeOffsetSelector> SecondSelector{this, "secondSelector"};
    std::string TimeOffset;
};

} // namespace glimmer
