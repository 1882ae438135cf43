#include "engine/internal/qml/RoundedRectangle.h"

#include "engine/internal/qml/PaintInPieces.h"

#include <QCache>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QtQuick/private/qquickrectangle_p_p.h>

#include <algorithm>
#include <cmath>

namespace glimmer {
namespace {

/// Corner images that no rectangle may draw from any more are made again when one does.
constexpr int CornerCacheBytes = 1 << 20;

struct Look {
    QRect Rect;
    QColor Color;
    /// Empty for a plain colour.
    QGradientStops Stops;
    bool Vertical = true;
    qreal Radius = 0;
};

/// As the software renderer's rectangle rounds its corners: a disc twice the rounding across, drawn smooth.
QPixmap CornerImage(int radius, qreal pixelRatio, QColor color) {
    static QCache<QString, QPixmap> cache(CornerCacheBytes);
    const QString key = QStringLiteral("%1 %2 %3").arg(radius).arg(pixelRatio).arg(color.rgba64());
    if (const QPixmap* const cached = cache.object(key)) {
        return *cached;
    }
    const int side = qRound(radius * 2 * pixelRatio);
    QPixmap corner(side, side);
    corner.setDevicePixelRatio(pixelRatio);
    corner.fill(Qt::transparent);
    QPainter painter(&corner);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(0, 0, radius * 2, radius * 2), radius, radius);
    painter.end();
    cache.insert(key, new QPixmap(corner), side * side * 4);
    return corner;
}

int RadiusIn(const QRect& rect, qreal radius) {
    return static_cast<int>(std::floor(std::min(std::min(rect.width(), rect.height()) * 0.5, radius)));
}

/// The same strokes as the software renderer's rectangle: four quarters of the corner image, and the rest filled
/// square; a gradient is filled in the rounded shape whole, or as a rectangle where nothing is rounded.
void Paint(QPainter& painter, const QRect& rect, const Look& look, const QPixmap& corner, const QBrush& brush) {
    const int radius = RadiusIn(rect, look.Radius);
    const QPainter::RenderHints hints = painter.renderHints();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF box(rect);
    if (look.Stops.isEmpty()) {
        const qreal quarter = radius * corner.devicePixelRatio();
        const auto blit = [&](qreal x, qreal y, qreal sourceX, qreal sourceY) {
            painter.drawPixmap(QRectF(x, y, radius, radius), corner, QRectF(sourceX, sourceY, quarter, quarter));
        };
        const qreal x = box.x();
        const qreal y = box.y();
        const qreal width = box.width();
        const qreal height = box.height();
        blit(x, y, 0, 0);
        blit(x + width - radius, y, quarter, 0);
        blit(x, y + height - radius, 0, quarter);
        blit(x + width - radius, y + height - radius, quarter, quarter);
        painter.fillRect(QRectF(x + radius, y, width - 2 * radius, height), look.Color);
        painter.fillRect(QRectF(x, y + radius, radius, height - 2 * radius), look.Color);
        painter.fillRect(QRectF(x + width - radius, y + radius, radius, height - 2 * radius), look.Color);
    } else if (radius == 0) {
        painter.fillRect(box, brush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawRoundedRect(box, radius, radius);
    }
    painter.setRenderHints(hints);
}

class RoundedNode final : public QSGRenderNode {
public:
    explicit RoundedNode(QQuickWindow& window) : _window(window) {}

    /// Tells which corner image it draws from.
    QPixmap SetLook(Look look, qreal pixelRatio) {
        const int radius = RadiusIn(look.Rect, look.Radius);
        _corner = look.Stops.isEmpty() && radius > 0 ? CornerImage(radius, pixelRatio, look.Color) : QPixmap();
        if (!look.Stops.isEmpty()) {
            const QSize size = look.Rect.size();
            QLinearGradient gradient(QPoint(0, 0),
                                     QPoint(look.Vertical ? 0 : size.width(), look.Vertical ? size.height() : 0));
            gradient.setStops(look.Stops);
            _brush = QBrush(gradient);
        }
        _isOpaque =
            radius == 0 && (look.Stops.isEmpty() ? look.Color.alpha() == 255
                                                 : std::ranges::all_of(look.Stops, [](const QGradientStop& stop) {
                                                       return stop.second.alpha() == 255;
                                                   }));
        _look = std::move(look);
        markDirty(QSGNode::DirtyMaterial);
        return _corner;
    }

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(
            _window.rendererInterface()->getResource(&_window, QSGRendererInterface::PainterResource));
        if (!painter) {
            return;
        }
        painter->save();
        Draw(*painter, state);
        painter->restore();
    }

    StateFlags changedStates() const override { return {}; }
    /// Opaque, it spares the renderer what lies under it; the renderer itself sees to the node's opacity.
    RenderingFlags flags() const override {
        return _isOpaque ? BoundedRectRendering | OpaqueRendering : BoundedRectRendering;
    }
    QRectF rect() const override { return _look.Rect; }

private:
    void Draw(QPainter& painter, const RenderState* state) const {
        const QTransform transform = matrix()->toTransform();
        const QRect bounds = transform.mapRect(QRectF(_look.Rect)).toAlignedRect();
        painter.setOpacity(inheritedOpacity());
        if (!transform.isRotating()) {
            PaintInPieces(painter, state->clipRegion(), bounds, transform,
                          [this](QPainter& onScreen) { Paint(onScreen, _look.Rect, _look, _corner, _brush); });
            return;
        }
        // Turned, it is drawn square into pixels of its own first, as the software renderer does.
        const qreal ratio = painter.device()->devicePixelRatio();
        QPixmap turned(qCeil(_look.Rect.width() * ratio), qCeil(_look.Rect.height() * ratio));
        turned.setDevicePixelRatio(ratio);
        turned.fill(Qt::transparent);
        QPainter turnedPainter(&turned);
        Paint(turnedPainter, QRect(QPoint(), _look.Rect.size()), _look, _corner, _brush);
        turnedPainter.end();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        PaintInPieces(painter, state->clipRegion(), bounds, transform,
                      [&](QPainter& onScreen) { onScreen.drawPixmap(_look.Rect, turned); });
    }

    QQuickWindow& _window;
    Look _look;
    QPixmap _corner;
    /// A gradient's, made once for each look.
    QBrush _brush;
    bool _isOpaque = false;
};

} // namespace

RoundedRectangle::RoundedRectangle(QQuickItem* parent) : QQuickRectangle(parent) {}

QSGNode* RoundedRectangle::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
    const auto* d = static_cast<const QQuickRectanglePrivate*>(QQuickItemPrivate::get(this));
    const auto* gradient = qobject_cast<const QQuickGradient*>(d->gradient.toQObject());
    const bool isPreset = !d->gradient.isUndefined() && !d->gradient.isNull() && !gradient;
    const bool isSoftware = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    const QRect rect = boundingRect().toAlignedRect();
    auto* node = dynamic_cast<RoundedNode*>(old);
    if (!isSoftware || isPreset || (d->pen && d->pen->isValid()) || (RadiusIn(rect, d->radius) <= 0 && !gradient) ||
        (d->color.alpha() == 0 && !gradient)) {
        _corner = QPixmap();
        if (node) {
            delete node;
            old = nullptr;
        }
        return QQuickRectangle::updatePaintNode(old, data);
    }
    if (!node) {
        delete old;
        node = new RoundedNode(*window());
    }
    const QGradientStops stops = gradient ? gradient->gradientStops() : QGradientStops();
    const bool vertical = !gradient || gradient->orientation() == QQuickGradient::Vertical;
    _corner = node->SetLook({rect, d->color, stops, vertical, d->radius}, window()->effectiveDevicePixelRatio());
    return node;
}

} // namespace glimmer
