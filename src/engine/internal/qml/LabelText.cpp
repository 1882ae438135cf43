#include "engine/internal/qml/LabelText.h"

#include <QtQuick/private/qquicktext_p_p.h>

namespace glimmer {
namespace {

QQuickTextPrivate& Private(QQuickText& text) {
    return *static_cast<QQuickTextPrivate*>(QQuickItemPrivate::get(&text));
}

} // namespace

LabelText::LabelText(QQuickItem* parent) : QQuickText(parent) {}

void LabelText::classBegin() {
    QQuickText::classBegin();
    // Set here rather than when it is made, as an item counts as complete until its layout begins it, and each of these
    // would lay the empty text out at once.
    setTextFormat(PlainText);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void LabelText::SetSize(int size) {
    if (size == _size) {
        return;
    }
    _size = size;
    setMinimumPixelSize(size / 2);
    // A font has no size of nothing: such a size leaves the font as it was, as a layout's `font.pixelSize` does.
    if (size > 0) {
        QFont sized = font();
        sized.setPixelSize(size);
        setFont(sized);
    }
    Q_EMIT sizeChanged();
}

void LabelText::SetRich(bool rich) {
    if (rich == _rich) {
        return;
    }
    _rich = rich;
    setTextFormat(rich ? RichText : PlainText);
    Q_EMIT richChanged();
}

void LabelText::componentComplete() {
    QQuickTextPrivate& d = Private(*this);
    // Completion lays the text out only where a property set before it asked for a layout.
    const bool laysOut = d.updateOnComponentComplete;
    QQuickText::componentComplete();
    if (laysOut && d.polishSize && !d.richText) {
        d.polishSize = false;
        _polishLayoutSpared = true;
    }
}

void LabelText::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickText::geometryChange(newGeometry, oldGeometry);
    // A height that follows the text's own was taken from a layout made with the mode in force, as when a text given
    // after completion is laid out: only a height set from outside can leave that layout behind.
    if (_polishLayoutSpared && newGeometry.height() != oldGeometry.height() && heightValid()) {
        _polishLayoutSpared = false;
        Private(*this).polishSize = true;
        polish();
    }
}

void LabelText::updatePolish() {
    _polishLayoutSpared = false;
    QQuickText::updatePolish();
}

} // namespace glimmer
