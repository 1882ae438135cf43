/*
 * Shows a scrolling list with cells only for the entries in sight. Measure asks the source for the
 * entries' sizes and lays them end to end in _cells. UpdateCells compares the slots in sight with
 * _active, moves cells that left to _spare, and has the source fill the new slots through
 * TakeCell. Drags, coasting, jumps and reloads all change the position through MoveTo, which ends
 * in UpdateCells. In a looping list slots run on past both ends, and DataIndexOf folds them back
 * to entries.
 */
#include "engine/ui/RecyclingList.h"

#include "engine/scene/Scene.h"

namespace glimmer {
namespace {

constexpr float SnapVelocity = 900;
constexpr float SnapSeconds = 0.25f;

// Rounds down where plain division rounds towards zero, so that slots before the start fall into
// lap -1: with 5 entries, -1 gives -1 and -5 gives -1, while -6 gives -2. The divisor must be
// positive.
int FloorDivide(int value, int divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

} // namespace

void RecyclingList::ReloadData(float scrollPositionFactor) {
    Measure();
    // Refills the cells that Measure took away even if the position stays the same, as MoveTo here
    // updates the cells either way.
    SetNormalizedPosition(scrollPositionFactor);
}

void RecyclingList::ReloadDataKeepingPosition() {
    // The position is not clamped: if the list got shorter than that, Coast springs it back over
    // the next frames.
    Measure();
    UpdateCells();
}

void RecyclingList::AppendData() {
    const int count = _sourceOwner ? _source->GetNumberOfCells() : 0;
    // Only growth at the end leaves the known spans and slots valid. A source that is gone counts
    // as 0 entries and so takes the reload as well.
    if (_cells.empty() || _loops || count < std::ssize(_cells)) {
        ReloadDataKeepingPosition();
        return;
    }
    const float spacing = Get<float>("spacing");
    const float padding = Get<float>("padding");
    // Where the next entry would begin: past the last one and the spacing after it.
    float position = _length - padding + spacing;
    for (auto index = static_cast<int>(_cells.size()); index < count; ++index) {
        position += _cells.emplace_back(position, _source->GetCellViewSize(index)).Size + spacing;
    }
    // With padding 10, spacing 5 and two entries of 100 the length is 225. A third begins at 225 -
    // 10 + 5 = 220, position ends at 325, and the length becomes 330.
    _length = position + padding - spacing;
    UpdateCells();
}

void RecyclingList::RemoveData(const std::vector<int>& removedIndices) {
    if (removedIndices.empty()) {
        return;
    }
    // The indices must ascend without duplicates: the last is taken for the largest here, and the
    // loop below matches them in one pass with a single cursor.
    if (_loops || _cells.empty() || removedIndices.back() >= std::ssize(_cells)) {
        ReloadDataKeepingPosition();
        return;
    }
    const float spacing = Get<float>("spacing");
    const float padding = Get<float>("padding");
    const float position = ScrollPosition();
    const int top = SlotAt(position);
    // Where each entry now is, or -1 for one that went.
    std::vector<int> moved(_cells.size());
    std::vector<Span> kept;
    kept.reserve(_cells.size() - removedIndices.size());
    float start = padding;
    for (std::size_t index = 0, next = 0; index < _cells.size(); ++index) {
        if (next < removedIndices.size() && removedIndices[next] == static_cast<int>(index)) {
            moved[index] = -1;
            ++next;
            continue;
        }
        moved[index] = static_cast<int>(kept.size());
        start += kept.emplace_back(start, _cells[index].Size).Size + spacing;
    }
    // The entry at the top keeps its place in the viewport; when it went itself, the one after it takes its place.
    float shifted = position;
    // With entries of 100, spacing 10 and no padding, position 250 is 30 into entry 2, which
    // starts at 220. If entry 0 goes, that entry starts at 110, so the position becomes 140. In
    // the padding before the first entry, or pulled past the start, nothing shifts.
    if (position >= _cells.front().Start) {
        const auto after = std::find_if(moved.begin() + top, moved.end(), [](int index) { return index >= 0; });
        if (after == moved.end()) {
            shifted = kept.empty() ? 0 : kept.back().Start + kept.back().Size;
        } else {
            const float within = moved[static_cast<std::size_t>(top)] >= 0 ? position - _cells[top].Start : 0;
            shifted = kept[static_cast<std::size_t>(*after)].Start + within;
        }
    }
    // Replaced before the cells are placed, as Place reads the new spans through SpanOf.
    _cells = std::move(kept);
    _length = _cells.empty() ? 0 : start + padding - spacing;
    std::map<int, Ref<ListCell>> active;
    for (auto& [slot, cell] : std::exchange(_active, {})) {
        if (const int index = moved[static_cast<std::size_t>(slot)]; index >= 0) {
            if (cell) {
                cell->_dataIndex = index;
            }
            // Slots and data indices are the same here, since a looping list was reloaded above. A
            // slot whose cell is null moves along too.
            active.emplace(index, std::move(cell));
        } else {
            Recycle(cell);
        }
    }
    _active = std::move(active);
    for (const auto& [slot, cell] : _active) {
        if (cell) {
            Place(*cell, slot);
        }
    }
    // Comes after _active has its new keys, because this goes through MoveTo into UpdateCells,
    // which would otherwise match old slots with new spans.
    ShiftContent(shifted - position);
    UpdateCells();
}

void RecyclingList::Measure() {
    for (const auto& [slot, cell] : std::exchange(_active, {})) {
        Recycle(cell);
    }
    const float spacing = Get<float>("spacing");
    // Read here, as the list's position is checked against its ends on every frame.
    _loops = Get<bool>("loop");
    const float padding = _loops ? 0 : Get<float>("padding");
    float position = padding;
    _cells.clear();
    for (int index = 0, count = _sourceOwner ? _source->GetNumberOfCells() : 0; index < count; ++index) {
        position += _cells.emplace_back(position, _source->GetCellViewSize(index)).Size + spacing;
    }
    // A loop keeps the spacing after its last entry, as the first one follows there: three entries
    // of 100 with spacing 10 make 330. Without a loop that spacing is taken off and the padding
    // added, so with padding 20 they make 360.
    _length = _cells.empty() ? 0 : position + (_loops ? 0 : padding - spacing);
}

void RecyclingList::RefreshActiveCellViews() {
    // Goes over a copy, so a cell's own code may change the active cells meanwhile.
    for (const Ref<ListCell>& cell : ActiveCellViews()) {
        cell->RefreshCellView();
    }
}

Ref<ListCell> RecyclingList::GetCellViewAtDataIndex(int dataIndex) const {
    const auto found =
        std::ranges::find_if(_active, [&](const auto& entry) { return DataIndexOf(entry.first) == dataIndex; });
    return found == _active.end() ? nullptr : found->second;
}

std::vector<Ref<ListCell>> RecyclingList::ActiveCellViews() const {
    std::vector<Ref<ListCell>> cells;
    for (const auto& [slot, cell] : _active) {
        if (cell) {
            cells.push_back(cell);
        }
    }
    return cells;
}

int RecyclingList::DataIndexAt(float scrollerOffset) const {
    return _cells.empty() ? -1 : DataIndexOf(SlotAt(ScrollPosition() + scrollerOffset * ViewportLength()));
}

Task<> RecyclingList::JumpToDataIndex(int dataIndex, const ListJump& jump) {
    if (_cells.empty()) {
        return CompletedTask();
    }
    const Span cell = SpanOf(Loops() ? dataIndex : std::clamp(dataIndex, 0, NumberOfCells() - 1));
    // To centre a cell of 100 at 600 in a viewport of 400, both offsets are 0.5: 600 + 50 - 200 =
    // 450.
    float target = cell.Start + cell.Size * jump.CellOffset - ViewportLength() * jump.ScrollerOffset;
    if (Loops()) {
        const float laps = (ScrollPosition() - target) / _length;
        // Picks the lap to land in. At position 1000 with target 450 and length 660, laps is 0.83:
        // forward and closest add one lap and go to 1110, backward stays at 450.
        target += _length * (jump.LoopDirection == ListJump::Direction::Forward    ? std::ceil(laps)
                             : jump.LoopDirection == ListJump::Direction::Backward ? std::floor(laps)
                                                                                   : std::round(laps));
    }
    // A snap still pending from a drag would otherwise pull the list away from the target.
    _snapWanted = false;
    if (jump.Duration > 0) {
        return ScrollTo(target, jump.Duration, jump.Easing).Finished();
    }
    SetScrollPosition(target);
    return CompletedTask();
}

float RecyclingList::MaxScrollPosition() const {
    // Uses the measured length and not the content object's size, so entries without a cell count
    // too.
    return std::max(_length - ViewportLength(), 0.f);
}

float RecyclingList::Clamped(float position) const {
    return Loops() ? position : ScrollView::Clamped(position);
}

void RecyclingList::MoveTo(float position) {
    ScrollView::MoveTo(position);
    UpdateCells();
}

void RecyclingList::OnBeginDrag() {
    ScrollView::OnBeginDrag();
    // Only a drag arms the snap; the snap itself or a jump disarms it.
    _snapWanted = Get<bool>("snap");
}

void RecyclingList::LateUpdate() {
    // A cell's size across the list comes from the list's own size, so the cells in sight are
    // placed again when that changes.
    if (std::exchange(_laidOutFor, Size()) != Size()) {
        for (const auto& [slot, cell] : _active) {
            if (cell) {
                Place(*cell, slot);
            }
        }
    }
    ScrollView::LateUpdate();
    SnapWhenSlow();
}

void RecyclingList::SnapWhenSlow() {
    if (_snapWanted && !IsDragging() && std::abs(Velocity()) < SnapVelocity && !_cells.empty()) {
        _snapWanted = false;
        const int slot = SlotAt(ScrollPosition() + ViewportLength() / 2);
        const Span cell = SpanOf(slot);
        // The glide is clamped, so an entry near an end may stop off the middle. Going by slot and
        // not by data index keeps a looping list in the lap it is in.
        ScrollTo(cell.Start + (cell.Size - ViewportLength()) / 2, SnapSeconds)
            .OnComplete([this, dataIndex = DataIndexOf(slot)] { Snapped.Raise(dataIndex); });
    }
}

int RecyclingList::DataIndexOf(int slot) const {
    // With 5 entries slot 7 gives 2 and slot -1 gives 4. The list must not be empty, as this
    // divides by the number of entries.
    return slot - FloorDivide(slot, NumberOfCells()) * NumberOfCells();
}

RecyclingList::Span RecyclingList::SpanOf(int slot) const {
    const Span& cell = _cells[static_cast<std::size_t>(DataIndexOf(slot))];
    return {cell.Start + static_cast<float>(FloorDivide(slot, NumberOfCells())) * _length, cell.Size};
}

int RecyclingList::SlotAt(float position) const {
    const float lap = Loops() ? std::floor(position / _length) : 0;
    // Finds the last entry that starts at or before the position, so the spacing after an entry
    // belongs to it. With starts 0, 110 and 220, position 105 gives slot 0; before the first start
    // it is slot 0 too. In a loop of length 330, position -20 is 310 in lap -1, which gives slot
    // -1.
    const auto next = std::ranges::upper_bound(_cells, position - lap * _length, {}, &Span::Start);
    return static_cast<int>(lap) * NumberOfCells() + std::max(static_cast<int>(next - _cells.begin()) - 1, 0);
}

void RecyclingList::UpdateCells() {
    if (_cells.empty() || !_sourceOwner || IsDestroyed()) {
        return;
    }
    const int first = SlotAt(ScrollPosition());
    const int last = SlotAt(ScrollPosition() + ViewportLength());
    while (!_active.empty() && (_active.begin()->first < first || _active.rbegin()->first > last)) {
        const auto gone = _active.begin()->first < first ? _active.begin() : std::prev(_active.end());
        // Taken out of the map before Recycle raises its event; the loop then looks at both ends
        // afresh.
        Recycle(_active.extract(gone).mapped());
    }
    // Filling a cell runs the game's code, which may reload the list; so nothing is assumed across that call.
    for (int slot = first; slot <= last && !_cells.empty() && (Loops() || slot < NumberOfCells()); ++slot) {
        if (_active.contains(slot)) {
            continue;
        }
        // While the source fills the cell, its DataIndex still has the former value, or -1 for a
        // new cell.
        const Ref<ListCell> cell = _source->GetCellView(*this, DataIndexOf(slot));
        // The call may have emptied the list or filled this slot already; then the cell goes back
        // to the spares. A null cell still takes the slot, so the source is not asked for it again
        // on every update.
        if (_cells.empty() || !_active.emplace(slot, cell).second) {
            Recycle(cell);
        } else if (cell) {
            cell->_dataIndex = DataIndexOf(slot);
            Place(*cell, slot);
            CellVisibilityChanged.Raise(cell, true);
        }
    }
}

void RecyclingList::Place(ListCell& cell, int slot) const {
    const Span span = SpanOf(slot);
    cell.Set(IsHorizontal() ? "x" : "y", span.Start);
    cell.SetSize(IsHorizontal() ? Vector2{span.Size, Size().Y} : Vector2{Size().X, span.Size});
}

void RecyclingList::Recycle(const Ref<ListCell>& cell) {
    if (cell) {
        // Filled again later, maybe with another entry: a finger on it now has not pressed that one.
        Input::ForgetTapWithin(*cell);
        _spare.push_back(cell);
        cell->SetActive(false);
        CellVisibilityChanged.Raise(cell, false);
    }
}

ListCell& RecyclingList::TakeCell(const Prefab& cellTemplate) {
    // Only a cell made from the same template can be used again; a new one remembers its template
    // below for this search.
    const auto spare =
        std::ranges::find_if(_spare, [&](const auto& cell) { return cell && cell->_template == cellTemplate; });
    if (spare != _spare.end()) {
        ListCell& cell = **spare;
        _spare.erase(spare);
        cell.SetActive(true);
        return cell;
    }
    const Ref<ListCell> cell = cellTemplate.Instantiate<ListCell>(Content());
    if (!cell) {
        throw LayoutError("The root of a list's cell needs a script that derives from ListCell");
    }
    cell->_template = cellTemplate;
    return *cell;
}

} // namespace glimmer
