#pragma once

#include "engine/ui/Texture.h"

#include <QQuickPaintedItem>

namespace glimmer {

/// `Picture` in a layout. It paints for itself so that tints, fills and round masks work without OpenGL.
class Picture : public QQuickPaintedItem {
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

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QImage Content(QSize pixels) const;
    QPainterPath Mask() const;

    QString _source;
    QString _emoji;
    Texture _texture;
    QColor _color = Qt::white;
    qreal _radius = 0;
    qreal _fill = 1;
    FillMethod _fillMethod = Horizontal;
    bool _clockwise = true;
    bool _plain = false;
    bool _cover = false;
    bool _drawn = true;
};

} // namespace glimmer
