/*
 * Shows one recycled cell for each entry. `Populate` fills `_entries` and calls `Reload`, which
 * measures the cell template once, numbers the entries and has the list load again. The list then
 * asks back for sizes and views by index.
 */
#include "ui/widgets/lists/ScrollingListView.h"

namespace glimmer {

GLIMMER_SCRIPT(EmptyScrollerCellView);
GLIMMER_SCRIPT(ScrollingListView);

void ListCellItem::SetData(std::shared_ptr<ListCellData> data, ScrollingListView& containingView) {
    ContainingView = &containingView;
    CellIndex = data->CellIndex;
    // `Data` takes the new entry and the old one is compared with it, so a reload with the same
    // object skips the hook, though `CellIndex` has been brought up to date above.
    if (std::exchange(Data, data) != data) {
        OnNewDataReceived();
    }
}

void ScrollingListView::Init() {
    // A known height means that the source is set too, so later calls do nothing.
    if (_cellHeight || IsDestroyed()) {
        return;
    }
    // A template has no size until there is a copy of it.
    const Ref<GameObject> sample = Cell.Instantiate(*this);
    _cellHeight = Scroller->IsHorizontal() ? sample->Size().X : sample->Size().Y;
    sample->DestroyImmediate();
    Scroller->SetSource(this);
}

void ScrollingListView::Reload() {
    Init();
    for (int index = 0; const auto& entry : _entries) {
        // An object that is listed twice ends with its later index.
        entry->CellIndex = index++;
    }
    Scroller->ReloadData();
}

void ScrollingListView::Refresh() {
    for (const Ref<ListCell>& cell : Scroller->ActiveCellViews()) {
        cell->GetComponent<ListCellItem>()->Refresh();
    }
}

float ScrollingListView::GetCellViewSize(int dataIndex) {
    const float own = CellHeightCallback ? CellHeightCallback(*_entries.at(dataIndex)) : 0;
    return own > 0 ? own : _cellHeight.value();
}

Ref<ListCell> ScrollingListView::GetCellView(RecyclingList& list, int dataIndex) {
    const auto cell = list.GetCellView<ListCellItem>(Cell);
    cell->SetData(_entries.at(dataIndex), *this);
    return cell;
}

} // namespace glimmer
