#pragma once

#include <QPixmap>
#include <QtQuick/private/qquickrectangle_p.h>

namespace glimmer {

/// `Rectangle` with its corners rounded off, drawn by the software renderer with no pixels of its own. Qt's own keeps
/// an image of its corners in each rectangle, twice its rounding square, which a screen of rounded slabs multiplies
/// over and over; this one draws the same pixels from one image for each rounding and colour, and from none at
/// all for a gradient, whose corner image Qt leaves clear. A gradient is drawn so with square corners as well. Either
/// paints in pieces (`PaintInPieces`), its corners meeting its sides on whole pixels, and so does a border narrower
/// than the rounding around a plain colour. With a border around a gradient or as wide as the rounding, a gradient
/// preset, a plain colour and square corners, or another renderer, it is drawn as `Rectangle` draws.
///
/// `topColor` shades it down from that colour at the top to `color` at the bottom: the gradient of two stops that a
/// slab's face has, without the three objects and their bindings that a `Gradient` makes in every copy (an eighth of
/// the objects of the open shop). Another renderer is given such a `Gradient`, made here once it is needed.
class RoundedRectangle : public QQuickRectangle {
    Q_OBJECT
    Q_PROPERTY(QColor topColor READ TopColor WRITE SetTopColor NOTIFY topColorChanged)

public:
    explicit RoundedRectangle(QQuickItem* parent = nullptr);

    QColor TopColor() const { return _topColor; }
    void SetTopColor(const QColor& color);

    /// The corner image that its pixels come from: null while it draws none, or draws as `Rectangle`.
    QPixmap CornerImage() const { return _corner; }

Q_SIGNALS:
    void topColorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    /// The stops of `topColor` down to `color`; none without a top colour.
    QGradientStops TwoColourStops() const;
    /// Gives a renderer that draws as `Rectangle` draws the same two colours, as a `Gradient` of its own.
    void FollowTopColorInGradient();

    QPixmap _corner;
    QColor _topColor;
    /// Made for another renderer only.
    QQuickGradient* _twoColours = nullptr;
};

} // namespace glimmer
