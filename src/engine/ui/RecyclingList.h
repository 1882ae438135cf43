#pragma once

#include "engine/ui/ScrollView.h"

#include <map>

namespace glimmer {

class RecyclingList;

/// The script on the root of a list's cell.
class ListCell : public Behaviour {
public:
    int DataIndex() const { return _dataIndex; }

    /// Shows its entry again, without being given a new one.
    virtual void RefreshCellView() {}

private:
    friend class RecyclingList;

    int _dataIndex = -1;
    Prefab _template;
};

/// What a list shows.
class IListSource {
public:
    virtual int GetNumberOfCells() = 0;
    /// Along the list.
    virtual float GetCellViewSize(int dataIndex) = 0;
    /// Takes a cell from `list.GetCellView` and fills it.
    virtual Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) = 0;

protected:
    ~IListSource() = default;
};

struct ListJump {
    /// Which point of the viewport, from 0 to 1, is to meet which point of the cell.
    float ScrollerOffset = 0;
    float CellOffset = 0;
    /// Zero jumps at once.
    float Duration = 0;
    Ease Easing = Ease::OutCubic;

    enum class Direction { Closest, Backward, Forward };
    /// The way round a list that loops.
    Direction LoopDirection = Direction::Closest;
};

/// The kit's `RecyclingList`: a scroll view that has cells only for the entries in sight. The layout sets `spacing`,
/// `padding`, `loop` and `snap`. The list sizes each cell.
class RecyclingList : public ScrollView {
public:
    /// A cell came into sight (true) or left it.
    Event<Ref<ListCell>, bool> CellVisibilityChanged;
    /// With `snap`: it came to rest with this entry in the middle.
    Event<int> Snapped;

    template <std::derived_from<IListSource> T>
    void SetSource(T* source) {
        _sourceOwner = source;
        _source = source;
    }

    /// Asks the source afresh, and goes to a position from 0 at the start to 1 at the end.
    void ReloadData(float scrollPositionFactor = 0);
    void ReloadDataKeepingPosition();
    /// Takes in the entries that the source added at its end since the list last asked it, and keeps the cells in
    /// sight as they are, where a reload would fill each of them again: for a list that only grows, such as a chat.
    void AppendData();
    /// Lets go of the entries that the source took out, given by the indices they had, in order: the entry at the top
    /// of the viewport stays where it shows, and the cells in sight of the others are kept as they are.
    void RemoveData(const std::vector<int>& removedIndices);
    void RefreshActiveCellViews();

    /// For the source: a spare cell of the template, or a new one.
    template <class T = ListCell>
    Ref<T> GetCellView(const Prefab& cellTemplate) {
        return TakeCell(cellTemplate).GetComponent<T>();
    }

    int NumberOfCells() const { return static_cast<int>(_cells.size()); }
    /// Every entry end to end, with the padding at both ends, as the list last asked its source; 0 when empty.
    float ContentLength() const { return _length; }
    /// Missing when the entry is out of sight.
    Ref<ListCell> GetCellViewAtDataIndex(int dataIndex) const;
    std::vector<Ref<ListCell>> ActiveCellViews() const;
    /// The entry at a point of the viewport, from 0 to 1; -1 for an empty list.
    int DataIndexAt(float scrollerOffset) const;

    /// The task ends on arrival, or when a touch interrupts the way there.
    Task<> JumpToDataIndex(int dataIndex, const ListJump& jump = {});

    /// As `loop` was when the list last asked its source.
    bool Loops() const { return _loops && _length > 0; }
    float MaxScrollPosition() const override;

protected:
    void LateUpdate() override;
    void OnBeginDrag() override;
    float Clamped(float position) const override;
    void MoveTo(float position) override;

private:
    struct Span {
        float Start;
        float Size;
    };

    // A slot is an entry's place along the list. In a list that loops, slots run on past both ends.
    int DataIndexOf(int slot) const;
    Span SpanOf(int slot) const;
    int SlotAt(float position) const;

    void Measure();
    void UpdateCells();
    void Place(ListCell& cell, int slot) const;
    void Recycle(const Ref<ListCell>& cell);
    ListCell& TakeCell(const Prefab& cellTemplate);
    void SnapWhenSlow();

    Ref<Object> _sourceOwner;
    IListSource* _source = nullptr;
    std::vector<Span> _cells;
    float _length = 0;
    bool _loops = false;
    std::map<int, Ref<ListCell>> _active;
    std::vector<Ref<ListCell>> _spare;
    Vector2 _laidOutFor;
    bool _snapWanted = false;
};

} // namespace glimmer
