#pragma once

#include <QColor>
#include <QObject>

#include <utility>
#include <vector>

class QQuickItem;

namespace glimmer {

/// `Surfaces` in a layout: what an item stands on, for the kit's colours.
class Surfaces : public QObject {
    Q_OBJECT

public:
    static Surfaces& Instance();

    /// Whether the item lies on a light surface: the nearest parent that declares `light` decides, and an item under
    /// none lies on the dark sky. It walks the parents as a script would, and a binding that asks depends on the same
    /// `parent` and `light` that a script's walk would have read, so it follows a move or a change of surface. It takes
    /// any object, as a layout's script hands an item over to `QObject*` directly but converts it for any other type.
    Q_INVOKABLE bool isOnLight(QObject* item) const;

    /// The lip of a slab of the colour `face`, where it is not the darker shade that every other colour's is. The
    /// theme names these once, for every slab (`SlabItem`).
    Q_INVOKABLE void setLipColor(const QColor& face, const QColor& lip);
    /// Whether the theme has named them yet.
    bool KnowsLipColors() const { return !_lips.empty(); }
    /// The lip under a face of the colour: the theme's own, or the face darkened.
    QColor LipColorOf(const QColor& face) const;

private:
    std::vector<std::pair<QColor, QColor>> _lips;
};

} // namespace glimmer
