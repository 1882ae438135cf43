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
    if (_laid) {
        return;
    }
    _laid = true;
    const int columns = std::max(1, Setting<int>("columns", 16));
    const int rows = std::max(1, Setting<int>("rows", 12));
    for (int index = 0; index < columns * rows; ++index) {
        if (const Ref<GameObject> flake = FlakeTemplate.Instantiate(*Flakes)) {
            flake->SetActive(true);
            _flakes.push_back(flake);
        }
    }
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
    const float radius = Setting<float>("brushRadius", 70) * WorldScale();
    const int before = _erased;
    for (Ref<GameObject>& flake : _flakes) {
        if (!flake || !flake->ActiveSelf()) {
            continue;
        }
        const Rect area = flake->WorldRect();
        const Vector2 centre{area.Min.X + area.Size.X / 2, area.Min.Y + area.Size.Y / 2};
        if (std::hypot(centre.X - worldPosition.X, centre.Y - worldPosition.Y) <= radius) {
            flake->SetActive(false);
            ++_erased;
        }
    }
    if (_erased != before) {
        ErasedFractionChanged.Raise(ErasedFraction());
    }
}

} // namespace glimmer
