#pragma once

#include <QObject>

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
};

} // namespace glimmer
