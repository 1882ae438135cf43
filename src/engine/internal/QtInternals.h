#pragma once

#include <cstddef>
#include <memory>
#include <optional>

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

/// Whether items have changed, or wait to be laid out, since the window last drew.
bool HasChangesToDraw(QQuickWindow& window);

/// Qt keeps the node of an item that is hidden in the scene graph, at no opacity, when the item is the last of its
/// parent's shown children, or one of several hidden at once; and every drawn frame walks such a node and all below it.
/// These two, called before and after the window lays its items into the graph, take those nodes out again. Qt puts
/// one back when its item is shown.
void NoteRegroupedItems(QQuickWindow& window);
void DropHiddenChildrenNodes();

/// Lets go, at the window's next synchronisation, of what the hidden items under `root` draw with: the nodes that
/// hold their pictures' pixels, the corner images of Qt's rounded rectangles and their glyphs, as Qt does for a whole
/// window whose scene graph it gives up. A hidden item's own node, which places its children, stays. What an effect
/// or a layer draws from is kept.
void ReleaseHiddenDrawing(QQuickItem& root);
/// Before the window lays its items into the scene graph: those whose drawing was let go and that show again, or
/// were moved to where they show, are drawn anew from their properties.
void RedrawShownItems(QQuickWindow& window);
/// After it: lets go of what `ReleaseHiddenDrawing` asked for.
void ReleaseRequestedDrawing();
/// The hidden items that wait to be drawn again once they show, each with what is under it.
std::size_t CountItemsThatLetGoOfTheirDrawing();

/// Qt keeps the fonts of every size that a text was laid out in, and what they drew, until its cache grows past a
/// bound that leaves their glyphs out; a text that is fitted tries several sizes. This lets go of those that no text
/// holds any more: one that a text holds stays with it, and a new text finds its font again.
void ForgetFontsThatNoTextHolds();

/// What the QML animations of this thread are doing.
struct QmlAnimations {
    /// Nothing runs, or only pauses.
    bool Still = true;
    /// While only pauses run: in how many milliseconds of animation time the first of them ends, counted from when
    /// they began to be all that runs.
    std::optional<int> PauseMilliseconds;
};
QmlAnimations ReadQmlAnimations();
/// How many QML animations of this thread run, pauses included.
int CountRunningQmlAnimations();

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
