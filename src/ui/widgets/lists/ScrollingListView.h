#pragma once

#include "ui/widgets/lists/BaseScrollerCellView.h"

namespace glimmer {

class ScrollingListView;

struct ListCellData : BaseScrollerCellData {
    /// Its place in the list, which `Populate` writes.
    int CellIndex = 0;
};

/// The script on the root of a `ScrollingListView`'s cell.
class ListCellItem : public ListCell {
public:
    virtual void SetData(std::shared_ptr<ListCellData> data, ScrollingListView& containingView);
    /// Reads again whatever changes while the entry stays the same.
    virtual void Refresh() {}

    Ref<ScrollingListView> ContainingView;
    std::shared_ptr<ListCellData> Data;
    int CellIndex = 0;

protected:
    /// Not called for the entry that the cell holds already.
    virtual void OnNewDataReceived() {}

    /// Null for an entry of another kind.
    template <class T>
    T* DataAs() const {
        return dynamic_cast<T*>(Data.get());
    }
};

/// A list with one cell for each entry, as high as the cell's layout makes it.
///
///     ScrollingListView { id: friends; cell: FriendRow {} }
class ScrollingListView final : public Behaviour, public IListSource {
public:
    /// A height of its own for an entry. Zero or less leaves it the layout's.
    std::function<float(const ListCellData&)> CellHeightCallback;
    Element<RecyclingList> Scroller{this, "scroller"};

    /// `Populate` does this if need be.
    void Init();

    /// Replaces the entries, and goes to the start.
    template <std::derived_from<ListCellData> T = ListCellData>
    void Populate(const std::vector<std::shared_ptr<T>>& cellData) {
        _entries.assign(cellData.begin(), cellData.end());
        Reload();
    }

    /// Refreshes the cells that are in sight.
    void Refresh();
    Task<> SnapToCell(int index, const ListJump& jump = {}) { return Scroller->JumpToDataIndex(index, jump); }

    int GetNumberOfCells() override { return static_cast<int>(_entries.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

private:
    void Reload();

    Template Cell{this, "cell"};
    std::optional<float> _cellHeight;
    std::vector<std::shared_ptr<ListCellData>> _entries;
};

} // namespace glimmer
