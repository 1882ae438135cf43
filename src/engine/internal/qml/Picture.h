#pragma once

#include "engine/ui/Texture.h"

#include <QQuickItem>

namespace glimmer {

/// `Picture` in a layout. It draws its tints, fills and round masks into pixels of its own, so that they work without
/// OpenGL, and hands them to the scene graph as a texture, which every picture of the same look shares. Those pixels
/// are as many as it covers on the screen, where a small window shrinks the canvas. A plain rectangle needs no pixels
/// at all.
class Picture : public QQuickItem {
    Q_OBJECT
    /// A packaged picture's path without its ending.
    Q_PROPERTY(QString source MEMBER _source NOTIFY changed)
    /// An emoji to show when there is no source. With neither, the picture is a plain rectangle if `plain` is set.
    Q_PROPERTY(QString emoji MEMBER _emoji NOTIFY changed)
    Q_PROPERTY(bool plain MEMBER _plain NOTIFY changed)
    /// Multiplies the picture's colours.
    Q_PROPERTY(QColor color MEMBER _color NOTIFY changed)
    /// Rounds the corners off; half the width makes a circle.
    Q_PROPERTY(qreal radius MEMBER _radius NOTIFY changed)
    /// Covers the item instead of fitting inside it.
    Q_PROPERTY(bool cover MEMBER _cover NOTIFY changed)
    Q_PROPERTY(qreal fill MEMBER _fill NOTIFY changed)
    Q_PROPERTY(FillMethod fillMethod MEMBER _fillMethod NOTIFY changed)
    Q_PROPERTY(bool clockwise MEMBER _clockwise NOTIFY changed)
    /// False hides the picture but not its children.
    Q_PROPERTY(bool drawn MEMBER _drawn NOTIFY changed)

public:
    /// From the left, from the bottom, or round from the top.
    enum FillMethod { Horizontal, Vertical, Radial };
    Q_ENUM(FillMethod)

    explicit Picture(QQuickItem* parent = nullptr);

    /// Shown in place of the source.
    void SetTexture(Texture texture);
    const Texture& CurrentTexture() const { return _texture; }
    /// Draws every picture among the item and its descendants again, as the canvas is scaled anew.
    static void RedrawUnder(QQuickItem& root);
    /// Lets go of the fitted pictures that no view asked for through the last few switches (`FittedPictures`).
    static void SwitchScreens();

    /// The size of the pixels that it was last drawn from.
    QSize DrawnPixels() const { return _drawnPixels; }

Q_SIGNALS:
    void changed();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    /// Draws again before the next frame, or, while the picture is hidden, once it shows.
    void Refresh();
    /// Pixels on the screen for each unit of the layout.
    qreal PixelsPerUnit() const;
    /// What the picture covers on the screen, which is what it is drawn at.
    QSize Pixels() const;
    bool IsTinted() const;
    /// The picture at rest, fitted or covering, as it is before its tint and mask.
    QString ContentKey(QSize pixels) const;
    QImage Content(QSize pixels) const;
    QString LookKey(QSize pixels) const;
    QImage Composed(QSize pixels) const;
    QPainterPath Mask() const;

    QString _source;
    QString _emoji;
    Texture _texture;
    QSize _drawnPixels;
    QColor _color = Qt::white;
    qreal _radius = 0;
    qreal _fill = 1;
    FillMethod _fillMethod = Horizontal;
    bool _clockwise = true;
    bool _plain = false;
    bool _cover = false;
    bool _drawn = true;
    bool _stale = true;
};

} // namespace glimmer
