#pragma once

#include <QPixmap>
#include <QtQuick/private/qquickrectangle_p.h>

namespace glimmer {

/// `Rectangle` with its corners rounded off, drawn by the software renderer with no pixels of its own. Qt's own keeps
/// an image of its corners in each rectangle, twice its rounding square, which a screen of rounded slabs multiplies
/// over and over; this one draws the same pixels from one image for each rounding and colour, and from none at
/// all for a gradient, whose corner image Qt leaves clear. A gradient is drawn so with square corners as well. Either
/// paints in pieces (`PaintInPieces`), its corners meeting its sides on whole pixels. With a border, a gradient preset,
/// a plain colour and square corners, or another renderer, it is drawn as `Rectangle` draws.
class RoundedRectangle : public QQuickRectangle {
    Q_OBJECT

public:
    explicit RoundedRectangle(QQuickItem* parent = nullptr);

    /// The corner image that its pixels come from: null while it draws none, or draws as `Rectangle`.
    QPixmap CornerImage() const { return _corner; }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    QPixmap _corner;
};

} // namespace glimmer
