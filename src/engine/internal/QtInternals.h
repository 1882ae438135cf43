#pragma once

#include <memory>

class QQuickItem;
class QQuickWindow;

// The things that the engine needs from Qt's private interface, kept in one file. `RoundedRectangle` builds on
// Qt's private rectangle as well.

namespace glimmer {

/// The item's own `visible`, which the public getter mixes with its parents'.
bool IsExplicitlyVisible(const QQuickItem& item);

/// Runs pending layout work without drawing.
void PolishItems(QQuickWindow& window);

/// Stops Qt from sending a hover under a resting mouse pointer on every drawn frame: the engine routes the pointer
/// itself, and no layout asks for hovering.
void StopHoverOnEachFrame(QQuickWindow& window);

/// Takes an item's anchors and geometry bindings off it, leaving its place and size as they are.
class SuspendedPlacement {
public:
    explicit SuspendedPlacement(QQuickItem& item);
    ~SuspendedPlacement();

    void Restore();

private:
    struct Saved;
    std::unique_ptr<Saved> _saved;
};

} // namespace glimmer
