#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/lists/ScrollingListView.h"

#include <functional>
#include <string>
#include <vector>

namespace glimmer {

/// A fixed text, or a function that is asked for it every frame.
class LiveText {
public:
    LiveText(std::string text = {}) : _read([text = std::move(text)] { return text; }) {}
    LiveText(const char* text) : LiveText(std::string(text)) {}
    LiveText(std::invocable auto read) : _read(std::move(read)) {}

    std::string Read() const { return _read(); }

private:
    std::function<std::string()> _read;
};

/// One button of a developer tool.
struct Tool {
    LiveText Label;
    std::function<void()> Action;
    bool IsDangerous = false;
    /// Asked every frame, if there is one.
    std::function<bool()> IsEnabled = {};
    /// Set, the developer hub closes before the action, since it would cover whatever the action opens.
    bool LeavesHub = false;
};

/// An action that starts a task and does not wait for it: a failure goes to `WrapErrors`.
std::function<void()> Starts(std::invocable auto start) {
    return [start] { WrapErrors(start()); };
}

/// A button that flips a switch, its label naming the switch's state after each tap.
Tool Toggle(const char* name, bool& value, const char* on, const char* off);

/// A text above some buttons. Either may be missing.
struct ToolRow {
    LiveText Text = {};
    std::vector<Tool> Tools = {};
    /// 0 puts all the buttons on one line.
    int Columns = 0;
};

class DeveloperSettingsButton final : public Behaviour {
public:
    void Init(Tool tool);

private:
    void Awake() override;
    void Update() override;
    void OnTap();

    Tool _tool;
};

/// Shows a `ToolRow`, on its own or as the cell of a list.
class ToolRowView final : public ListCellItem {
public:
    void Fill(const ToolRow& row);
    /// The height that the row would have at this view's width.
    float Measure(const ToolRow& row);

private:
    void OnNewDataReceived() override;
    void Update() override { _label->SetText(_text.Read()); }

    Element<TextLabel> _label{this, "label"};
    Element<> Buttons{this, "buttons"};
    Template _buttonTemplate{this, "buttonTemplate"};
    LiveText _text;
    std::vector<Ref<DeveloperSettingsButton>> _buttons;
};

/// The base of the developer tools, each of which describes itself as rows. Their texts are not localised.
class ToolDialog : public Dialog<NoDialogParams, bool> {
protected:
    /// A running lesson stands aside for a tool, and leaves it the back key.
    void Awake() override;
    void OnDestroy() override;

    /// The task answers true once the tool has closed. One that is to cover the hub must be a system dialog like it.
    static Task<bool> OpenTool(std::string assetName, bool isSystemDialog = false);

    void SetTitle(const std::string& title) { _title->SetText(title); }
    Ref<ToolRowView> AddRow(const ToolRow& row);
    /// Replaces the long list below the rows. Its entries keep the heights that they have now.
    void SetList(std::vector<ToolRow> rows);
    Task<> JumpToEndOfList();

    /// An action that calls a member function. A task that it returns goes to `WrapErrors`.
    template <class Self, class Result, class... Parameters, class... Arguments>
    std::function<void()> Call(Result (Self::*method)(Parameters...), Arguments... arguments) {
        auto* const self = static_cast<Self*>(this);
        return Guarded(self, [=] { return (self->*method)(arguments...); });
    }

private:
    Element<TextLabel> _title{this, "titleLabel"};
    Element<> _rows{this, "rows"};
    Element<ScrollingListView> _list{this, "list"};
    Element<ToolRowView> _measurer{this, "measurer"};
    Template _rowTemplate{this, "rowTemplate"};
};

/// Opens the number pad, and gives what was typed, submitted or not.
Task<std::string> AskForNumber();

constexpr const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace glimmer
