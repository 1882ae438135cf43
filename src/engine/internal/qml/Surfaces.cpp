#include "engine/internal/qml/Surfaces.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/private/qqmldata_p.h>
#include <QtQml/private/qqmlengine_p.h>
#include <QtQml/private/qqmljavascriptexpression_p.h>
#include <QtQml/private/qqmlpropertycache_p.h>

#include <algorithm>

namespace glimmer {
namespace {

/// Readies the property to be read as a binding reads it: one whose own binding has not run yet runs first, and the
/// binding that is being evaluated, if any, is told that it depends on it.
void Depend(QObject& object, const QQmlPropertyCache& cache, const QQmlPropertyData& property,
            QQmlPropertyCapture* capture) {
    QQmlData::flushPendingBinding(&object, property.coreIndex());
    if (capture) {
        capture->captureProperty(&object, &cache, &property);
    }
}

} // namespace

Surfaces& Surfaces::Instance() {
    static Surfaces surfaces;
    return surfaces;
}

bool Surfaces::isOnLight(QObject* object) const {
    auto* const item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        return false;
    }
    // `parent` is the same property of every item, found by its index rather than by its name at every level.
    static const int parentIndex = QQuickItem::staticMetaObject.indexOfProperty("parent");
    QQmlEngine* const engine = qmlEngine(item);
    QQmlPropertyCapture* const capture = engine ? QQmlEnginePrivate::get(engine)->propertyCapture : nullptr;
    for (QQuickItem* below = item;;) {
        const QQmlPropertyCache::ConstPtr belowType = QQmlData::ensurePropertyCache(below);
        if (const QQmlPropertyData* parent = belowType->property(parentIndex)) {
            Depend(*below, *belowType, *parent, capture);
        }
        QQuickItem* const above = below->parentItem();
        if (!above) {
            return false;
        }
        const QQmlPropertyCache::ConstPtr aboveType = QQmlData::ensurePropertyCache(above);
        if (const QQmlPropertyData* light = aboveType->property(QLatin1String("light"), above, {})) {
            Depend(*above, *aboveType, *light, capture);
            if (light->propType() == QMetaType::fromType<bool>()) {
                bool isLight = false;
                light->readProperty(above, &isLight);
                return isLight;
            }
            return above->metaObject()->property(light->coreIndex()).read(above).toBool();
        }
        below = above;
    }
}

void Surfaces::setLipColor(const QColor& face, const QColor& lip) {
    const auto named = std::ranges::find(_lips, face, &std::pair<QColor, QColor>::first);
    if (named == _lips.end()) {
        _lips.emplace_back(face, lip);
    } else {
        named->second = lip;
    }
}

QColor Surfaces::LipColorOf(const QColor& face) const {
    const auto named = std::ranges::find(_lips, face, &std::pair<QColor, QColor>::first);
    // The shade of a layout's `Qt.darker(face, 1.35)`.
    return named != _lips.end() ? named->second : face.darker(135);
}

} // namespace glimmer
