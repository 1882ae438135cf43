/*
 * Cuts a flat run of entries into rows and scrolls these in a recycling list, so the list's
 * indices count rows, not entries. `Reload` fills `_rows`, then the list asks for a view by row
 * index. The row view passes its entries on to its cells, and each cell stores its entry before it
 * calls its hook.
 */
#include "ui/widgets/lists/ScrollingGridView.h"

namespace glimmer {

GLIMMER_SCRIPT(GridRowItem);
GLIMMER_SCRIPT(ScrollingGridView);

void GridCellItem::SetData(std::shared_ptr<GridCellData> data, int row, int cellIndex, GridRowItem& containingRow,
                           ScrollingGridView& containingView) {
    Data = std::move(data);
    RowIndex = row;
    CellIndex = cellIndex;
    ContainingRow = &containingRow;
    ContainingView = &containingView;
    OnNewDataReceived();
}

void GridRowItem::SpawnItems(int count) {
    for (int column = 0; column < count; ++column) {
        // The middle of each column: four columns give 0.125, 0.375, 0.625 and 0.875.
        const Vector2 middle{(static_cast<float>(column) + 0.5f) / static_cast<float>(count), 0.5f};
        SpawnedItems.emplace_back(CanonicalItem.Instantiate<GridCellItem>(*this))->SetAnchors(middle, middle);
    }
}

void GridRowItem::SetData(const GridRowData& rowData, ScrollingGridView& containingView) {
    const int columns = containingView.CellsPerRow();
    // Cells are made at the first use and kept, so `cellsPerRow` must not grow afterwards: `at`
    // below throws for a missing cell.
    if (SpawnedItems.empty()) {
        SpawnItems(columns);
    }
    for (int column = 0; column < columns; ++column) {
        GridCellItem& item = *SpawnedItems.at(column);
        // With two entries for four cells, the last two are hidden and keep their old data.
        item.SetActive(column < std::ssize(rowData.CellData));
        if (item.ActiveSelf()) {
            // Row 2, column 1 of a grid with four columns is entry 9.
            const int cellIndex = rowData.RowIndex * columns + column;
            item.SetData(rowData.CellData[column], rowData.RowIndex, cellIndex, *this, containingView);
        }
    }
}

void ScrollingGridView::Reload(const std::vector<std::shared_ptr<GridCellData>>& cells) {
    Init();
    _rows.clear();
    const int columns = CellsPerRow();
    for (const auto& cell : cells) {
        if (_rows.empty() || std::ssize(_rows.back().CellData) == columns) {
            // The count is read before the push, so the first row gets 0.
            _rows.push_back({.RowIndex = GetNumberOfCells()});
        }
        _rows.back().CellData.push_back(cell);
    }
    Scroller->ReloadData();
}

Ref<ListCell> ScrollingGridView::GetCellView(RecyclingList& list, int dataIndex) {
    const auto row = list.GetCellView<GridRowItem>(RowPrefab);
    row->SetData(_rows.at(dataIndex), *this);
    return row;
}

} // namespace glimmer
