#include "engine/internal/qml/SlabItem.h"

#include "engine/internal/qml/Surfaces.h"

#include <QQmlEngine>
#include <QQmlExpression>

namespace glimmer {

SlabItem::SlabItem(QQuickItem* parent) : QQuickItem(parent) {}

void SlabItem::classBegin() {
    QQuickItem::classBegin();
    // The theme names its lips when it is made, which is when a layout first asks for it; so the first slab asks.
    if (!Surfaces::Instance().KnowsLipColors()) {
        QQmlExpression(qmlContext(this), this, QStringLiteral("Theme")).evaluate();
    }
}

QColor SlabItem::LipColor() const {
    return _lipColor.value_or(Surfaces::Instance().LipColorOf(_color));
}

template <typename Value>
void SlabItem::Say(std::optional<Value>& said, Value value, Value (SlabItem::*shown)() const,
                   void (SlabItem::*changed)()) {
    const Value was = (this->*shown)();
    said = std::move(value);
    if ((this->*shown)() != was) {
        Q_EMIT(this->*changed)();
    }
}

void SlabItem::SetLipColor(const QColor& color) {
    Say(_lipColor, color, &SlabItem::LipColor, &SlabItem::lipColorChanged);
}

bool SlabItem::IsLight(const QColor& color) {
    // In doubles, as a layout's script reckons it, so that a colour on the edge falls on the same side.
    return static_cast<double>(color.redF()) * 0.3 + static_cast<double>(color.greenF()) * 0.6 +
               static_cast<double>(color.blueF()) * 0.1 >
           0.72;
}

void SlabItem::SetColor(const QColor& color) {
    if (color == _color) {
        return;
    }
    const bool wasLight = Light();
    const QColor wasLip = LipColor();
    _color = color;
    Q_EMIT colorChanged();
    if (LipColor() != wasLip) {
        Q_EMIT lipColorChanged();
    }
    if (Light() != wasLight) {
        Q_EMIT lightChanged();
    }
}

void SlabItem::SetLight(bool light) {
    Say(_light, light, &SlabItem::Light, &SlabItem::lightChanged);
}

} // namespace glimmer
