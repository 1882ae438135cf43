#pragma once

#include "engine/ui/RecyclingList.h"

namespace glimmer {

class GridRowItem;
class ScrollingGridView;

/// What one cell of a grid shows. Screens derive their own records from it.
struct GridCellData {
    virtual ~GridCellData() = default;
};

struct GridRowData {
    std::vector<std::shared_ptr<GridCellData>> CellData;
    int RowIndex = 0;
};

/// The script on the root of a `ScrollingGridView`'s cell.
class GridCellItem : public Behaviour {
public:
    virtual void SetData(std::shared_ptr<GridCellData> data, int row, int cellIndex, GridRowItem& containingRow,
                         ScrollingGridView& containingView);

    std::shared_ptr<GridCellData> Data;
    int RowIndex = 0;
    /// Its place in the whole grid.
    int CellIndex = 0;
    Ref<GridRowItem> ContainingRow;
    Ref<ScrollingGridView> ContainingView;

protected:
    virtual void OnNewDataReceived() {}

    /// Null for an entry of another kind.
    template <class T>
    T* DataAs() const {
        return dynamic_cast<T*>(Data.get());
    }
};

/// One row of a grid. It makes its cells once, and hides those that a short row does not need.
class GridRowItem final : public ListCell {
public:
    void SetData(const GridRowData& rowData, ScrollingGridView& containingView);

private:
    void SpawnItems(int count);

    Template CanonicalItem{this, "canonicalItem"};
    std::vector<Ref<GridCellItem>> SpawnedItems;
};

/// A list whose entries stand in rows, each centred in its column.
///
///     ScrollingGridView { id: avatars; cellsPerRow: 4; rowHeight: 200; cell: AvatarChoice {} }
class ScrollingGridView final : public Behaviour, public IListSource {
public:
    Element<RecyclingList> Scroller{this, "scroller"};

    /// `Populate` does this too.
    void Init() { Scroller->SetSource(this); }

    /// Replaces the entries, and goes to the start.
    template <std::derived_from<GridCellData> T = GridCellData>
    void Populate(const std::vector<std::shared_ptr<T>>& cellData) {
        Reload({cellData.begin(), cellData.end()});
    }

    /// The index counts rows.
    Task<> SnapToCell(int index) { return Scroller->JumpToDataIndex(index); }
    int CellsPerRow() const { return Get<int>("cellsPerRow"); }

    int GetNumberOfCells() override { return static_cast<int>(_rows.size()); }
    float GetCellViewSize(int /*dataIndex*/) override { return Get<float>("rowHeight"); }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

private:
    void Reload(const std::vector<std::shared_ptr<GridCellData>>& cells);

    Template RowPrefab{this, "rowPrefab"};
    std::vector<GridRowData> _rows;
};

} // namespace glimmer
