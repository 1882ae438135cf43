#include "engine/internal/qml/RoundedRectangle.h"

#include "engine/internal/qml/PaintInPieces.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QtQuick/private/qquickrectangle_p_p.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace glimmer {
namespace {

/// Corner images that no rectangle may draw from any more are made again when one does.
constexpr int CornerCacheBytes = 1 << 20;
/// The widest corner image made, in pixels: a rounding larger than this on the screen, which no layout of ours has,
/// is filled as a path instead, rather than held in an image of hundreds of megabytes or more.
constexpr int WidestCornerImage = 2048;
/// The farthest that a shape reaches from its own corner: beyond it, its size does not fit in whole numbers. A shape
/// larger than that is drawn as one of that size, whose far sides lie a thousand million units away.
constexpr qreal FarthestInShape = 1 << 30;
/// The most pixels of a turned shape's own picture; a larger one is painted turned straight onto the screen.
constexpr qint64 MostTurnedPixels = 4096 * 4096;

struct Look {
    QRect Rect;
    QColor Color;
    /// Empty for a plain colour.
    QGradientStops Stops;
    bool Vertical = true;
    qreal Radius = 0;
    /// A border inside its edge, narrower than its rounding; none where zero.
    qreal Border = 0;
    QColor BorderColor;
};

/// How many pixels across the corner image of a rounding is.
int CornerSide(int radius, qreal pixelRatio) {
    return qRound(radius * 2 * pixelRatio);
}

/// As the software renderer's rectangle rounds its corners: a disc twice the rounding across, drawn smooth, and with
/// a border, a disc of the border's colour with one of the colour inside it, as much smaller as the border is wide.
QPixmap CornerImage(int radius, qreal pixelRatio, QColor color, qreal border, QColor borderColor) {
    static QCache<QString, QPixmap> cache(CornerCacheBytes);
    const QString key = QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(radius)
                            .arg(pixelRatio)
                            .arg(color.rgba64())
                            .arg(border)
                            .arg(border > 0 ? borderColor.rgba64() : 0);
    if (const QPixmap* const cached = cache.object(key)) {
        return *cached;
    }
    const int side = CornerSide(radius, pixelRatio);
    QPixmap corner(side, side);
    corner.setDevicePixelRatio(pixelRatio);
    corner.fill(Qt::transparent);
    QPainter painter(&corner);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    const QRectF disc(0, 0, radius * 2, radius * 2);
    if (border > 0) {
        painter.setBrush(borderColor);
        painter.drawRoundedRect(disc, radius, radius);
    }
    painter.setBrush(color);
    painter.drawRoundedRect(disc.marginsRemoved(QMarginsF(border, border, border, border)), radius, radius);
    painter.end();
    cache.insert(key, new QPixmap(corner), side * side * 4);
    return corner;
}

/// Whether the window's renderer is one that this item leaves to `Rectangle`'s drawing, whatever its look.
bool DrawnAsRectangle(const QQuickWindow* window) {
    return window && window->rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
}

int RadiusIn(const QRect& rect, qreal radius) {
    const qreal half = std::max(std::min(rect.width(), rect.height()) * 0.5, 0.0);
    // A rounding that is no number is taken as the most that the shape holds, as `std::min` takes it.
    return static_cast<int>(std::floor(std::isnan(radius) ? half : std::clamp(radius, 0.0, half)));
}

/// Whether the corner image of a rounding would be wider than `WidestCornerImage`.
bool IsTooWideForAnImage(int radius, qreal pixelRatio) {
    return radius * 2 * pixelRatio > WidestCornerImage;
}

/// An item's place in its own coordinates, in whole units, however large it is: empty for a size of zero or less, of
/// which nothing is drawn.
QRect ShapeOf(const QRectF& bounds) {
    const QRectF range(-FarthestInShape, -FarthestInShape, 2 * FarthestInShape, 2 * FarthestInShape);
    const QRectF within = bounds.isEmpty() ? QRectF() : bounds & range;
    return within.isEmpty() ? QRect() : within.toAlignedRect();
}

/// What of the painter's coordinates lies within `FarthestOnScreen` of the screen's corner: all that the raster engine
/// is handed to paint. None where its transform flattens everything onto a line or a point, which shows nothing.
std::optional<QRectF> PaintableArea(const QPainter& painter) {
    bool invertible = false;
    const QTransform fromDevice = painter.deviceTransform().inverted(&invertible);
    if (!invertible) {
        return std::nullopt;
    }
    return fromDevice.mapRect(QRectF(-FarthestOnScreen, -FarthestOnScreen, 2 * FarthestOnScreen, 2 * FarthestOnScreen));
}

/// `transform`, for a plain colour under a mirror (such as a half turn, or a scale below zero), with the shape flipped
/// about its middle first, which leaves it where it was, as it is the same either way round: the raster engine, asked
/// to copy a picture mirrored and scaled, works out the pixels to read and write from rounded edges that, mirrored,
/// can lie outside both the picture and the screen.
QTransform Unmirrored(const QTransform& transform, const QRect& rect) {
    const bool acrossMirrored = transform.m11() < 0;
    const bool downMirrored = transform.m22() < 0;
    if (transform.isRotating() || (!acrossMirrored && !downMirrored)) {
        return transform;
    }
    const QPointF middle = QRectF(rect).center();
    return QTransform::fromTranslate(middle.x(), middle.y())
               .scale(acrossMirrored ? -1 : 1, downMirrored ? -1 : 1)
               .translate(-middle.x(), -middle.y()) *
           transform;
}

/// Fills the rounded shape as a path, its border as a ring around it: for a rounding too large for a corner image.
void PaintAsPath(QPainter& painter, const QRectF& box, int radius, const Look& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    QPainterPath inside;
    const qreal border = std::max(look.Border, 0.0);
    inside.addRoundedRect(box.marginsRemoved(QMarginsF(border, border, border, border)), radius, radius);
    if (border > 0) {
        QPainterPath outside;
        outside.addRoundedRect(box, radius, radius);
        painter.setBrush(look.BorderColor);
        painter.drawPath(outside.subtracted(inside));
    }
    painter.setBrush(look.Color);
    painter.drawPath(inside);
    painter.restore();
}

/// Where a rectangle's corners meet its sides along one axis, in the painter's coordinates.
using Seams = std::array<qreal, 2>;

/// `seams` moved onto the nearest lines between pixels. Scaled to a size between whole pixels, a corner and the side
/// beside it, filled apart, would each round their own edges, and where they meet a seen-through colour would be
/// painted twice or not at all: a line through the shape.
Seams SeamsOnPixels(const QPainter& painter, Seams seams, bool horizontal) {
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale) {
        return seams;
    }
    const QTransform fromDevice = toDevice.inverted();
    for (qreal& seam : seams) {
        const QPointF onDevice = toDevice.map(horizontal ? QPointF(seam, 0) : QPointF(0, seam));
        const QPointF back = fromDevice.map(horizontal ? QPointF(std::round(onDevice.x()), onDevice.y())
                                                       : QPointF(onDevice.x(), std::round(onDevice.y())));
        seam = horizontal ? back.x() : back.y();
    }
    return seams;
}

/// The same strokes as the software renderer's rectangle: four quarters of the corner image, and the rest filled
/// square, its border as strips along the sides, meeting on whole pixels, so that each pixel is painted once; a
/// gradient is filled in the rounded shape whole, or as a rectangle where nothing is rounded. Painted for one piece of
/// the screen (`PaintInPieces`), the quarters and sides that lie wholly outside the piece are left out: most pieces
/// hold one or two of the seven, and each costs the raster engine its set-up and clipping even where it paints nothing.
/// The painter comes with its antialiasing off, which the caller sets once for all the pieces.
void Paint(QPainter& painter, const QRect& rect, const Look& look, const QPixmap& corner, const QBrush& brush,
           const QRect* piece) {
    const int radius = RadiusIn(rect, look.Radius);
    const QRectF box(rect);
    // The raster engine is handed only places that it can work out: what lies farther off is cut away beforehand.
    const std::optional<QRectF> paintable = PaintableArea(painter);
    if (!paintable || rect.isEmpty()) {
        return;
    }
    // A corner image that is not there, or not the one of this rounding, is not read from.
    const bool hasCorner = !corner.isNull() && corner.width() == CornerSide(radius, corner.devicePixelRatio()) &&
                           corner.height() == corner.width();
    if (look.Stops.isEmpty() && radius > 0 && !hasCorner) {
        PaintAsPath(painter, box, radius, look);
    } else if (look.Stops.isEmpty()) {
        const qreal ratio = corner.devicePixelRatio();
        const qreal quarter = radius * ratio;
        const Seams across = SeamsOnPixels(painter, {box.left() + radius, box.right() - radius}, /*horizontal=*/true);
        const Seams down = SeamsOnPixels(painter, {box.top() + radius, box.bottom() - radius}, /*horizontal=*/false);
        // Each corner is drawn where it always was, but on past its quarter into the image's middle, whose colour is
        // the sides', and cut off at the seams: a seam moved beyond the quarter's edge leaves no gap.
        const qreal beyond = radius / 2.0;
        const QTransform toPiece = painter.transform();
        const auto reaches = [&](const QRectF& area) { return !piece || Reaches(toPiece, area, *piece); };
        const auto blit = [&](QPointF at, QRectF within, bool right, bool bottom) {
            const QRectF whole(at - QPointF(right ? beyond : 0, bottom ? beyond : 0),
                               QSizeF(radius + beyond, radius + beyond));
            if (!reaches(whole & within)) {
                return;
            }
            const QRectF source(right ? quarter - beyond * ratio : 0, bottom ? quarter - beyond * ratio : 0,
                                quarter + beyond * ratio, quarter + beyond * ratio);
            // Magnified or moved far beyond the screen, only the part of the corner that the raster engine can place
            // is drawn, from the part of the image that it shows.
            const QRectF target = whole & *paintable;
            if (target.isEmpty()) {
                return;
            }
            const qreal pixelsPerUnit = source.width() / whole.width();
            const QRectF part = target == whole
                                    ? source
                                    : QRectF(source.topLeft() + (target.topLeft() - whole.topLeft()) * pixelsPerUnit,
                                             target.size() * pixelsPerUnit);
            painter.save();
            painter.setClipRect(within & *paintable, Qt::IntersectClip);
            painter.drawPixmap(target, corner, part);
            painter.restore();
        };
        const qreal outside = radius + 1;
        blit(box.topLeft(), QRectF(box.topLeft() - QPointF(outside, outside), QPointF(across[0], down[0])), false,
             false);
        blit({box.right() - radius, box.top()},
             QRectF(QPointF(across[1], box.top() - outside), QPointF(box.right() + outside, down[0])), true, false);
        blit({box.left(), box.bottom() - radius},
             QRectF(QPointF(box.left() - outside, down[1]), QPointF(across[0], box.bottom() + outside)), false, true);
        blit(box.bottomRight() - QPointF(radius, radius),
             QRectF(QPointF(across[1], down[1]), box.bottomRight() + QPointF(outside, outside)), true, true);
        const auto fill = [&](const QRectF& side, const QColor& color) {
            if (side.isValid() && reaches(side)) {
                painter.fillRect(side & *paintable, color);
            }
        };
        // Without a border, the strips of the border's colour are empty.
        const qreal border = look.Border;
        fill(QRectF(QPointF(across[0], box.top() + border), QPointF(across[1], box.bottom() - border)), look.Color);
        fill(QRectF(QPointF(box.left() + border, down[0]), QPointF(across[0], down[1])), look.Color);
        fill(QRectF(QPointF(across[1], down[0]), QPointF(box.right() - border, down[1])), look.Color);
        if (border > 0) {
            fill(QRectF(QPointF(across[0], box.top()), QPointF(across[1], box.top() + border)), look.BorderColor);
            fill(QRectF(QPointF(across[0], box.bottom() - border), QPointF(across[1], box.bottom())), look.BorderColor);
            fill(QRectF(QPointF(box.left(), down[0]), QPointF(box.left() + border, down[1])), look.BorderColor);
            fill(QRectF(QPointF(box.right() - border, down[0]), QPointF(box.right(), down[1])), look.BorderColor);
        }
    } else if (radius == 0) {
        painter.fillRect(box, brush);
    } else if (paintable->contains(box)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawRoundedRect(box, radius, radius);
    } else {
        // Rounded corners beyond the paintable area show nowhere: the rest is filled square.
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        QPainterPath area;
        area.addRect(*paintable);
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawPath(shape.intersected(area));
    }
}

class RoundedNode final : public QSGRenderNode {
public:
    explicit RoundedNode(QQuickWindow& window) : _window(window) {}

    /// Tells which corner image it draws from.
    QPixmap SetLook(Look look, qreal pixelRatio) {
        const int radius = RadiusIn(look.Rect, look.Radius);
        _corner = look.Stops.isEmpty() && radius > 0 && !IsTooWideForAnImage(radius, pixelRatio)
                      ? CornerImage(radius, pixelRatio, look.Color, look.Border, look.BorderColor)
                      : QPixmap();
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
        _kept = QImage();
        _keptAt = QTransform();
        markDirty(QSGNode::DirtyMaterial);
        return _corner;
    }

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(
            _window.rendererInterface()->getResource(&_window, QSGRendererInterface::PainterResource));
        if (!painter) {
            return;
        }
        // The renderer saves the painter before each node's `render` and restores it after, so what this sets goes.
        Draw(*painter, state);
    }

    StateFlags changedStates() const override { return {}; }
    /// Opaque, it spares the renderer what lies under it; the renderer itself sees to the node's opacity.
    RenderingFlags flags() const override {
        return _isOpaque ? BoundedRectRendering | OpaqueRendering : BoundedRectRendering;
    }
    QRectF rect() const override { return _look.Rect; }

private:
    /// Whether each of its strokes is one that the raster engine fills straight, on the drawing thread, however many
    /// rows it spans: an opaque colour fills a rectangle as it is, and a corner, drawn a quarter and a half across,
    /// holds fewer rows than a piece.
    bool IsFilledStraight(const QTransform& transform) const {
        const qreal corner = RadiusIn(_look.Rect, _look.Radius) * 1.5;
        return _look.Stops.isEmpty() && _look.Color.alpha() == 255 &&
               (_look.Border <= 0 || _look.BorderColor.alpha() == 255) && inheritedOpacity() >= 1 &&
               transform.mapRect(QRectF(0, 0, corner, corner)).height() < RowsInPiece;
    }

    /// An opaque gradient with square corners that fills whole pixels from the screen's corner, such as a screen's
    /// backdrop, painted where it was painted last: its pixels are kept as they were painted, and copied from then on,
    /// while it stays there. The raster engine sets a gradient up anew for each piece and works out its colour for each
    /// pixel, and a still backdrop is painted again in every frame beneath what moves. Kept at the size it covers, and
    /// dropped when it moves. Only from the screen's corner are the kept pixels the same, as the raster engine works
    /// out a colour from where the pixel lies in what it paints on, and a shape elsewhere would be painted at another
    /// place in its own pixels.
    bool DrawKept(QPainter& painter, const RenderState* state, const QTransform& transform, const QRect& bounds) {
        const bool keepable = _isOpaque && !_look.Stops.isEmpty() && inheritedOpacity() >= 1 &&
                              painter.transform().isIdentity() && transform.type() <= QTransform::TxScale &&
                              transform.mapRect(QRectF(_look.Rect)) == QRectF(bounds) && bounds.topLeft().isNull() &&
                              QRect(0, 0, painter.device()->width(), painter.device()->height()).contains(bounds);
        if (!keepable || transform != _keptAt) {
            _kept = QImage();
            _keptAt = keepable ? transform : QTransform();
            return false;
        }
        if (_kept.isNull()) {
            _kept = QImage(bounds.size(), QImage::Format_RGB32);
            QPainter keeping(&_kept);
            keeping.setTransform(transform);
            Paint(keeping, _look.Rect, _look, _corner, _brush, nullptr);
        }
        PaintInPieces(
            painter, state->clipRegion(), bounds, QTransform(),
            [this](QPainter& onScreen, const QRect& piece) { onScreen.drawImage(piece.topLeft(), _kept, piece); },
            WholeRows);
        return true;
    }

    void Draw(QPainter& painter, const RenderState* state) {
        const QTransform transform = matrix()->toTransform();
        const QRect bounds = CoveredPixels(transform.mapRect(QRectF(_look.Rect)));
        painter.setOpacity(inheritedOpacity());
        if (DrawKept(painter, state, transform, bounds)) {
            return;
        }
        if (!transform.isRotating()) {
            painter.setRenderHint(QPainter::Antialiasing, false); // until the renderer restores the painter
            // A gradient is filled, never copied from a picture, and runs from one side to the other.
            PaintInPieces(
                painter, state->clipRegion(), bounds,
                _look.Stops.isEmpty() ? Unmirrored(transform, _look.Rect) : transform,
                [this](QPainter& onScreen, const QRect& piece) {
                    Paint(onScreen, _look.Rect, _look, _corner, _brush, &piece);
                },
                IsFilledStraight(transform) ? WholeRows : RowsInPiece);
            return;
        }
        // Turned, it is drawn square into pixels of its own first, as the software renderer does, unless those would be
        // too many to hold.
        const qreal ratio = painter.device()->devicePixelRatio();
        if (qreal(_look.Rect.width()) * _look.Rect.height() * ratio * ratio > MostTurnedPixels) {
            PaintInPieces(painter, state->clipRegion(), bounds, transform,
                          [this](QPainter& onScreen, const QRect& piece) {
                              Paint(onScreen, _look.Rect, _look, _corner, _brush, &piece);
                          });
            return;
        }
        QPixmap turned(qCeil(_look.Rect.width() * ratio), qCeil(_look.Rect.height() * ratio));
        turned.setDevicePixelRatio(ratio);
        turned.fill(Qt::transparent);
        QPainter turnedPainter(&turned);
        Paint(turnedPainter, QRect(QPoint(), _look.Rect.size()), _look, _corner, _brush, nullptr);
        turnedPainter.end();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        PaintInPieces(painter, state->clipRegion(), bounds, transform,
                      [&](QPainter& onScreen, const QRect& /*piece*/) { onScreen.drawPixmap(_look.Rect, turned); });
    }

    QQuickWindow& _window;
    Look _look;
    QPixmap _corner;
    /// A gradient's, made once for each look.
    QBrush _brush;
    bool _isOpaque = false;
    /// Its pixels as last painted, and where (see `DrawKept`).
    QImage _kept;
    QTransform _keptAt;
};

} // namespace

RoundedRectangle::RoundedRectangle(QQuickItem* parent) : QQuickRectangle(parent) {}

void RoundedRectangle::SetTopColor(const QColor& color) {
    if (color == _topColor) {
        return;
    }
    _topColor = color;
    if (_twoColours || DrawnAsRectangle(window())) {
        FollowTopColorInGradient();
    }
    update();
    Q_EMIT topColorChanged();
}

void RoundedRectangle::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickRectangle::itemChange(change, value);
    if (change == ItemSceneChange && _topColor.isValid() && !_twoColours && DrawnAsRectangle(value.window)) {
        FollowTopColorInGradient();
    }
}

QGradientStops RoundedRectangle::TwoColourStops() const {
    if (!_topColor.isValid()) {
        return {};
    }
    return {{0.0, _topColor}, {1.0, color()}};
}

void RoundedRectangle::FollowTopColorInGradient() {
    if (!_twoColours) {
        QQmlEngine* const engine = qmlEngine(this);
        if (!engine) {
            return;
        }
        _twoColours = new QQuickGradient(this);
        QQmlListProperty<QQuickGradientStop> stops = _twoColours->stops();
        for (int index = 0; index < 2; ++index) {
            stops.append(&stops, new QQuickGradientStop(_twoColours));
        }
        connect(this, &QQuickRectangle::colorChanged, this, &RoundedRectangle::FollowTopColorInGradient);
        QQmlEngine::setObjectOwnership(_twoColours, QQmlEngine::CppOwnership);
        setGradient(engine->newQObject(_twoColours));
    }
    QQmlListProperty<QQuickGradientStop> stops = _twoColours->stops();
    const QColor colors[] = {_topColor.isValid() ? _topColor : color(), color()};
    for (int index = 0; index < 2; ++index) {
        QQuickGradientStop* const stop = stops.at(&stops, index);
        stop->setPosition(index);
        stop->setColor(colors[index]);
    }
}

QSGNode* RoundedRectangle::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
    const auto* d = static_cast<const QQuickRectanglePrivate*>(QQuickItemPrivate::get(this));
    const auto* gradient = qobject_cast<const QQuickGradient*>(d->gradient.toQObject());
    const bool isPreset = !d->gradient.isUndefined() && !d->gradient.isNull() && !gradient;
    const QGradientStops twoColours = gradient ? QGradientStops() : TwoColourStops();
    const bool isSoftware = !DrawnAsRectangle(window());
    const QRect rect = ShapeOf(boundingRect());
    const bool isGraded = gradient || !twoColours.isEmpty();
    const bool hasBorder = d->pen && d->pen->isValid();
    // As wide as the software renderer draws a rectangle's border: as it is given, whether or not it is to be aligned.
    const qreal pixelRatio = window()->effectiveDevicePixelRatio();
    const qreal border = hasBorder ? d->pen->width() : 0;
    auto* node = dynamic_cast<RoundedNode*>(old);
    if (!isSoftware || isPreset || rect.isEmpty() || (hasBorder && (isGraded || border >= RadiusIn(rect, d->radius))) ||
        (RadiusIn(rect, d->radius) <= 0 && !isGraded) || (d->color.alpha() == 0 && !isGraded && !hasBorder)) {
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
    const QGradientStops stops = gradient ? gradient->gradientStops() : twoColours;
    const bool vertical = !gradient || gradient->orientation() == QQuickGradient::Vertical;
    _corner = node->SetLook(
        {rect, d->color, stops, vertical, d->radius, border, hasBorder ? d->pen->color() : QColor()}, pixelRatio);
    return node;
}

} // namespace glimmer
