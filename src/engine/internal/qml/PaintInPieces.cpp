#include "engine/internal/qml/PaintInPieces.h"

#include <QPainter>

#include <algorithm>

namespace glimmer {

void PaintInPieces(QPainter& painter, const QRegion* clip, const QRect& bounds, const QTransform& transform,
                   const std::function<void(QPainter&)>& draw) {
    const QTransform screen = painter.transform();
    QRegion area = painter.hasClipping() ? painter.clipRegion() & bounds : QRegion(bounds);
    if (clip) {
        area &= *clip; // empty where the node lies wholly outside what clips it
    }
    for (const QRect& rect : area) {
        for (int top = rect.top(); top <= rect.bottom(); top += RowsInPiece) {
            painter.setTransform(screen);
            painter.setClipRect(QRect(rect.left(), top, rect.width(), std::min(RowsInPiece, rect.bottom() + 1 - top)),
                                Qt::ReplaceClip);
            painter.setTransform(transform);
            draw(painter);
        }
    }
    painter.setTransform(screen);
}

} // namespace glimmer
