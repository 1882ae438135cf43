/*
 * Turns the rows that a tool describes into labels and buttons. AddRow places a row above the list
 * and SetList fills the scrolling list; both reach ToolRowView::Fill, which hands each Tool to a
 * reused button. Labels and enabled states are read again in every Update, so a tool can change a
 * value without redrawing.
 */
#include "ui/developer/ToolDialog.h"

#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "ui/dialogs/FullScreenKeyboardDialog.h"
#include "ui/framework/AboveLessons.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DeveloperTools"};

struct ToolRowData final : ListCellData {
    explicit ToolRowData(ToolRow row) : Row(std::move(row)) {}

    ToolRow Row;
};

// Never returns 0, because Measure divides by it: three tools with Columns 0 give 3, and no tools
// give 1.
int ColumnsOf(const ToolRow& row) {
    return row.Columns > 0 ? row.Columns : std::max(1, static_cast<int>(row.Tools.size()));
}

} // namespace

GLIMMER_SCRIPT(DeveloperSettingsButton);
GLIMMER_SCRIPT(ToolRowView);

void DeveloperSettingsButton::Awake() {
    GetComponent<Button>()->Clicked.Subscribe(this, &DeveloperSettingsButton::OnTap);
}

// Runs again whenever the row is refilled. Calling Update here shows the new label at once, not a
// frame later.
void DeveloperSettingsButton::Init(Tool tool) {
    _tool = std::move(tool);
    SetName(_tool.Label.Read());
    Set("dangerous", _tool.IsDangerous);
    Update();
}

void DeveloperSettingsButton::Update() {
    Set("text", _tool.Label.Read());
    Set("interactable", !_tool.IsEnabled || _tool.IsEnabled());
}

void DeveloperSettingsButton::OnTap() {
    Log.Info("Tapped on button {}", _tool.Label.Read());
    // A copy, because the action may fill this very button anew.
    if (const auto action = _tool.Action) {
        action();
    }
}

// Buttons are added but never removed. A view that had five and now gets two tools hides the other
// three and gives them an empty Tool, which also drops the actions they held.
void ToolRowView::Fill(const ToolRow& row) {
    _text = row.Text;
    Update();
    Set("columns", ColumnsOf(row));
    while (_buttons.size() < row.Tools.size()) {
        _buttons.push_back(_buttonTemplate.Instantiate<DeveloperSettingsButton>(Buttons));
    }
    for (std::size_t index = 0; index < _buttons.size(); ++index) {
        const bool isUsed = index < row.Tools.size();
        _buttons[index]->SetActive(isUsed);
        _buttons[index]->Init(isUsed ? row.Tools[index] : Tool{});
    }
}

// Rounds the button lines up: five tools in two columns give (5 + 2 - 1) / 2 = 3, and no tools
// give 0. It overwrites the label to read the text height, so SetList calls it on a separate view.
float ToolRowView::Measure(const ToolRow& row) {
    _label->SetText(row.Text.Read());
    const int lines = (static_cast<int>(row.Tools.size()) + ColumnsOf(row) - 1) / ColumnsOf(row);
    return Get<float>("textHeight") + static_cast<float>(lines) * Get<float>("buttonLineHeight");
}

void ToolRowView::OnNewDataReceived() {
    if (const auto* data = DataAs<ToolRowData>()) {
        Set("odd", data->CellIndex % 2 == 1);
        Fill(data->Row);
    }
}

void ToolDialog::Awake() {
    AboveLessons::Add(*this);
}

void ToolDialog::OnDestroy() {
    AboveLessons::Remove(*this);
}

Task<bool> ToolDialog::OpenTool(std::string assetName, bool isSystemDialog) {
    return Open({std::move(assetName), isSystemDialog}, {}, true);
}

Ref<ToolRowView> ToolDialog::AddRow(const ToolRow& row) {
    const auto view = _rowTemplate.Instantiate<ToolRowView>(_rows);
    view->Fill(row);
    return view;
}

// Callers may get here after a co_await, when the dialog has already closed; the rows are then
// dropped.
void ToolDialog::SetList(std::vector<ToolRow> rows) {
    if (IsClosed()) {
        return;
    }
    std::vector<std::shared_ptr<ToolRowData>> entries;
    for (ToolRow& row : rows) {
        entries.push_back(std::make_shared<ToolRowData>(std::move(row)));
    }
    _list->SetActive(true);
    _list->CellHeightCallback = [this](const ListCellData& entry) {
        return _measurer->Measure(static_cast<const ToolRowData&>(entry).Row);
    };
    _list->Populate(entries);
    // A short list takes only the room it needs, so that the frame does not stand half empty.
    float length = 0;
    // Spacing counts between cells only: three cells of 10 with a spacing of 2 give 34.
    for (int index = 0; index < _list->GetNumberOfCells(); ++index) {
        length += _list->GetCellViewSize(index) + (index > 0 ? _list->Get<float>("spacing") : 0);
    }
    _list->Set("length", static_cast<double>(length));
}

Task<> ToolDialog::JumpToEndOfList() {
    // The list has its height only once the rows above it are laid out.
    co_await Delay(100ms);
    _list->Scroller->SetNormalizedPosition(1);
}

// The tool keeps a reference to the switch and the bare name pointers, so all of them must outlive
// the button.
Tool Toggle(const char* name, bool& value, const char* on, const char* off) {
    return {[=, &value] { return std::string(name) + (value ? on : off); }, [&value] { value = !value; }};
}

Task<std::string> AskForNumber() {
    const KeyboardEntryResult entry = co_await FullScreenKeyboardDialog::Display({}, KeyboardType::NumberPad, 0);
    co_return entry.TextEntry;
}

} // namespace glimmer
