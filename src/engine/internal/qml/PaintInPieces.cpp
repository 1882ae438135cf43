#include "engine/internal/qml/PaintInPieces.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace glimmer {
namespace {

/// Whether it puts what it maps somewhere: an item placed or scaled by a number worked out from nothing (zero over
/// zero, infinity less infinity) has a transform that maps everything to no number at all.
bool IsFinite(const QTransform& transform) {
    return std::isfinite(transform.m11()) && std::isfinite(transform.m12()) && std::isfinite(transform.m13()) &&
           std::isfinite(transform.m21()) && std::isfinite(transform.m22()) && std::isfinite(transform.m23()) &&
           std::isfinite(transform.m31()) && std::isfinite(transform.m32()) && std::isfinite(transform.m33());
}

} // namespace

void PaintInPieces(QPainter& painter, const QRegion* clip, const QRect& bounds, const QTransform& transform,
                   const std::function<void(QPainter&, const QRect& piece)>& draw, int rowsInPiece) {
    // What stands at no number is drawn nowhere. The raster engine, handed a picture to scale to such a place, takes
    // its first row to be one far past the picture's pixels and reads there.
    if (!IsFinite(transform)) {
        return;
    }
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

QRect CoveredPixels(const QRectF& rect) {
    const QRectF range(-FarthestOnScreen, -FarthestOnScreen, 2 * FarthestOnScreen, 2 * FarthestOnScreen);
    const QRectF within = rect.normalized() & range;
    return within.isEmpty() ? QRect() : within.toAlignedRect();
}

bool Reaches(const QTransform& transform, const QRectF& area, const QRect& piece) {
    const QRect covered = CoveredPixels(transform.mapRect(area));
    return !covered.isEmpty() && covered.adjusted(-1, -1, 1, 1).intersects(piece);
}

} // namespace glimmer
