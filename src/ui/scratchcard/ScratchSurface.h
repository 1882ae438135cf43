#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Element.h"

#include <vector>

namespace glimmer {

struct PointerEvent;

/// A cover that a finger rubs away. It is a grid of small flakes, as many as the layout's `columns` and `rows`, which
/// the layout lays over the whole surface from its top left, row by row. A touch clears every flake within
/// `brushRadius` of the finger, and the surface reports the share of flakes cleared, from 0 to 1, after each touch that
/// cleared one. While its input is off, touches clear nothing.
class ScratchSurface final : public Behaviour {
public:
    Event<float> ErasedFractionChanged;

    void SetInputEnabled(bool enabled) { _inputEnabled = enabled; }
    bool InputEnabled() const { return _inputEnabled; }
    float ErasedFraction() const;
    /// Clears around a point of the world, as a touch there would while the input is on.
    void EraseAt(Vector2 worldPosition);

private:
    void Awake() override;
    void Start() override;
    void LayFlakes();
    void OnFinger(const PointerEvent& finger);

    Template FlakeTemplate{this, "flakeTemplate"};
    Element<> Flakes{this, "flakes"};
    std::vector<Ref<GameObject>> _flakes;
    std::vector<bool> _cleared;
    int _columns = 1;
    int _rows = 1;
    int _erased = 0;
    bool _inputEnabled = false;
    bool _laid = false;
};

} // namespace glimmer
