/*
 * Turns presses and drags into cleared flakes. Both pointer events end in EraseAt, which measures
 * the distance from the touch to each flake's computed centre and reports the new share once per
 * touch, however many flakes it cleared.
 */
#include "ui/scratchcard/ScratchSurface.h"

#include "engine/scene/PointerEvents.h"

#include <cmath>

namespace glimmer {

GLIMMER_SCRIPT(ScratchSurface);

void ScratchSurface::Awake() {
    Pointer().Pressed.Subscribe(this, &ScratchSurface::OnFinger);
    Pointer().DragMoved.Subscribe(this, &ScratchSurface::OnFinger);
}

void ScratchSurface::Start() {
    LayFlakes();
}

void ScratchSurface::LayFlakes() {
    // Start and EraseAt both call this, so an erase that comes before Start still finds its
    // flakes, and the grid is laid only once.
    if (_laid) {
        return;
    }
    _laid = true;
    // At least one column and one row, since EraseAt divides by both.
    _columns = std::max(1, Setting<int>("columns", 16));
    _rows = std::max(1, Setting<int>("rows", 12));
    for (int index = 0; index < _columns * _rows; ++index) {
        if (const Ref<GameObject> flake = FlakeTemplate.Instantiate(*Flakes)) {
            flake->SetActive(true);
            _flakes.push_back(flake);
        }
    }
    _cleared.assign(_flakes.size(), false);
}

float ScratchSurface::ErasedFraction() const {
    return _flakes.empty() ? 0.f : static_cast<float>(_erased) / static_cast<float>(_flakes.size());
}

void ScratchSurface::OnFinger(const PointerEvent& finger) {
    if (_inputEnabled) {
        EraseAt(finger.Position);
    }
}

void ScratchSurface::EraseAt(Vector2 worldPosition) {
    LayFlakes();
    // The flakes tile the surface row by row from its top left, so each one's centre follows from its place alone.
    const Rect area = WorldRect();
    const float radius = Setting<float>("brushRadius", 70) * WorldScale();
    const int before = _erased;
    for (std::size_t index = 0; index < _flakes.size(); ++index) {
        Ref<GameObject>& flake = _flakes[index];
        if (!flake || _cleared[index]) {
            continue;
        }
        // With 16 columns, index 17 gives column 1 and row 1: its centre lies 1.5 column widths
        // from the left edge and 1.5 row heights below the top. Y grows upwards, so rows are
        // subtracted from the top edge.
        const auto column = static_cast<float>(static_cast<int>(index) % _columns);
        const auto row = static_cast<float>(static_cast<int>(index) / _columns);
        const Vector2 centre{area.Min.X + (column + 0.5f) * area.Size.X / static_cast<float>(_columns),
                             area.Min.Y + area.Size.Y - (row + 0.5f) * area.Size.Y / static_cast<float>(_rows)};
        if (std::hypot(centre.X - worldPosition.X, centre.Y - worldPosition.Y) <= radius) {
            // Made clear rather than hidden, so that the grid keeps the other flakes in their places.
            flake->SetAlpha(0);
            _cleared[index] = true;
            ++_erased;
        }
    }
    if (_erased != before) {
        ErasedFractionChanged.Raise(ErasedFraction());
    }
}

} // namespace glimmer
