#include "engine/internal/qml/PaintInPieces.h"

#include <QPainter>

#include <algorithm>

namespace glimmer {

void PaintInPieces(QPainter& painter, const QRegion* clip, const QRect& bounds, const QTransform& transform,
                   const std::function<void(QPainter&, const QRect& piece)>& draw, int rowsInPiece) {
    const QTransform screen = painter.transform();
    QRegion area = painter.hasClipping() ? painter.clipRegion() & bounds : QRegion(bounds);
    if (clip) {
        area &= *clip; // empty where the node lies wholly outside what clips it
    }
    for (const QRect& rect : area) {
        for (int top = rect.top(); top <= rect.bottom(); top += std::min(rowsInPiece, rect.bottom() + 1 - top)) {
            painter.setTransform(screen);
            const QRect piece(rect.left(), top, rect.width(), std::min(rowsInPiece, rect.bottom() + 1 - top));
            painter.setClipRect(piece, Qt::ReplaceClip);
            painter.setTransform(transform);
            draw(painter, piece);
        }
    }
    painter.setTransform(screen);
}

bool Reaches(const QTransform& transform, const QRectF& area, const QRect& piece) {
    return transform.mapRect(area).toAlignedRect().adjusted(-1, -1, 1, 1).intersects(piece);
}

} // namespace glimmer
