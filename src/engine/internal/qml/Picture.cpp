#include "engine/internal/qml/Picture.h"

#include "engine/core/Logger.h"
#include "engine/internal/Convert.h"
#include "engine/internal/TextureData.h"

#include <QCache>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace glimmer {
namespace {

constexpr Logger Log{"Picture"};

// The emoji font holds bitmaps of this one size.
constexpr int EmojiPixelSize = 109;
constexpr QSize EmojiBox{136, 128};
constexpr int CacheBytes = 24 << 20;

QImage Transparent(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage DrawEmoji(const QString& emoji) {
    QFont font("Noto Color Emoji");
    font.setPixelSize(EmojiPixelSize);
    QImage image = Transparent(EmojiBox);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, emoji);
    return image;
}

QImage DrawFile(const std::filesystem::path& file, QSize pixels, Qt::AspectRatioMode mode) {
    if (file.extension() == ".svg") {
        QSvgRenderer svg(ToQt(file.native()));
        QImage image = Transparent(svg.defaultSize().scaled(pixels, mode).expandedTo({1, 1}));
        QPainter painter(&image);
        svg.render(&painter);
        return image;
    }
    QFile stored(file);
    const QByteArray bytes = stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    return file.extension() == ".emoji" ? DrawEmoji(QString::fromUtf8(bytes).trimmed()) : QImage::fromData(bytes);
}

QImage Fitted(const QImage& image, QSize pixels, Qt::AspectRatioMode mode) {
    return image.isNull() ? image : image.scaled(pixels, mode, Qt::SmoothTransformation);
}

} // namespace

Picture::Picture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setMipmap(true);
    connect(this, &Picture::changed, this, [this] {
        if (!_source.isEmpty() && !FindPicture(_source.toStdString())) {
            Log.Error("There is no picture at {}", _source.toStdString());
        }
        update();
    });
}

void Picture::SetTexture(Texture texture) {
    _texture = std::move(texture);
    update();
}

QImage Picture::Content(QSize pixels) const {
    const Qt::AspectRatioMode mode = _cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    if (_texture) {
        return Fitted(_texture.Data()->Image, pixels, mode);
    }
    if (_source.isEmpty() && _emoji.isEmpty()) {
        QImage plain = Transparent(pixels);
        plain.fill(_plain ? Qt::white : Qt::transparent);
        return plain;
    }

    static QCache<QString, QImage> cache(CacheBytes);
    const QString key =
        QString("%1 %2 %3 %4 %5").arg(pixels.width()).arg(pixels.height()).arg(_cover).arg(_emoji, _source);
    if (const QImage* const cached = cache.object(key)) {
        return *cached;
    }
    const auto file = FindPicture(_source.toStdString());
    const QImage image = Fitted(file ? DrawFile(*file, pixels, mode) : DrawEmoji(_emoji), pixels, mode);
    cache.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

QPainterPath Picture::Mask() const {
    const QRectF box = boundingRect();
    QPainterPath shape;
    shape.addRoundedRect(box, _radius, _radius);
    if (_fill >= 1) {
        return shape;
    }

    const qreal fill = std::max(_fill, 0.0);
    QPainterPath filled;
    if (_fillMethod == Radial) {
        filled.moveTo(box.center());
        filled.arcTo(box.adjusted(-width(), -height(), width(), height()), 90, (_clockwise ? -360 : 360) * fill);
    } else if (_fillMethod == Vertical) {
        filled.addRect(box.adjusted(0, height() * (1 - fill), 0, 0));
    } else {
        filled.addRect(box.adjusted(0, 0, -width() * (1 - fill), 0));
    }
    return shape.intersected(filled);
}

void Picture::paint(QPainter* painter) {
    const QRectF box = painter->deviceTransform().mapRect(boundingRect());
    const QSize pixels = box.size().toSize();
    if (!_drawn || pixels.isEmpty()) {
        return;
    }
    const QImage content = Content(pixels);
    const QPoint corner((pixels.width() - content.width()) / 2, (pixels.height() - content.height()) / 2);

    QImage layer = Transparent(pixels);
    QPainter composer(&layer);
    composer.drawImage(corner, content);
    if (_color.rgb() != QColor(Qt::white).rgb()) {
        composer.setCompositionMode(QPainter::CompositionMode_Multiply);
        composer.fillRect(layer.rect(), QColor(_color.rgb()));
        composer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QImage outline = Transparent(pixels);
        QPainter(&outline).drawImage(corner, content);
        composer.drawImage(0, 0, outline);
    }
    composer.end();

    QBrush brush(layer);
    brush.setTransform(QTransform::fromScale(width() / pixels.width(), height() / pixels.height()));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(_color.alphaF());
    painter->fillPath(Mask(), brush);
}

} // namespace glimmer
