/*
 * Draws one QML item through the scene graph, as nothing, a flat rectangle or a block of pixels. A
 * changed property, texture or size leads to `Refresh`, and the redraw that it asks for reaches
 * `updatePaintNode`, which picks one of the three. Pixels are looked up by a text key among those
 * already on show; on a miss, `Content` fits the raw picture and `Composed` adds tint, opacity and
 * mask. Nodes own the shared pixels jointly, while fitted files and emoji also go to a cache that
 * outlives the nodes. Anything new that alters the pixels must therefore enter the matching key.
 */
#include "engine/internal/qml/Picture.h"

#include "engine/core/Logger.h"
#include "engine/internal/Convert.h"
#include "engine/internal/FittedPictures.h"
#include "engine/internal/Stage.h"
#include "engine/internal/TextureData.h"
#include "engine/internal/qml/PaintInPieces.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSvgRenderer>

namespace glimmer {
namespace {

constexpr Logger Log{"Picture"};

// The emoji font holds bitmaps of this one size.
constexpr int EmojiPixelSize = 109;
constexpr QSize EmojiBox{136, 128};
/// For fitted pictures that no view shows any more, until one shows them again.
constexpr int CacheBytes = 24 << 20;
/// A screen that comes back often, the lobby or the match, comes back within so many switches of screens.
constexpr int KeptSwitches = 4;
// In significant digits, so lengths that differ only by rounding noise share a key:
// 0.30000000000000004 is written as 0.3.
constexpr int KeyPrecision = 10;

QImage Transparent(QSize size) {
    // A new `QImage` holds whatever was in memory, so it has to be cleared before anything is
    // blended onto it.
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

// Only an SVG is drawn at the wanted size, which keeps its edges sharp; the others come at their
// own size and are scaled by `FittedTo`. A picture that cannot be read or decoded gives a null
// image, and an unreadable emoji file an empty box.
QImage DrawFile(const std::filesystem::path& file, QSize pixels, Qt::AspectRatioMode mode) {
    if (file.extension() == ".svg") {
        QSvgRenderer svg(ToQt(file.native()));
        // A 100 by 50 drawing wanted at 200 by 200 becomes 200 by 100 when fitting and 400 by 200
        // when covering. A very flat one, 1000 by 1 into 100 by 100, would come out 0 pixels high,
        // an image that cannot be painted on, hence the minimum of 1.
        QImage image = Transparent(svg.defaultSize().scaled(pixels, mode).expandedTo({1, 1}));
        QPainter painter(&image);
        svg.render(&painter);
        return image;
    }
    QFile stored(file);
    const QByteArray bytes = stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    return file.extension() == ".emoji" ? DrawEmoji(QString::fromUtf8(bytes).trimmed()) : QImage::fromData(bytes);
}

QImage FittedTo(const QImage& image, QSize pixels, Qt::AspectRatioMode mode) {
    return image.isNull() ? image : image.scaled(pixels, mode, Qt::SmoothTransformation);
}

QString Number(qreal value) {
    return QString::number(value, 'g', KeyPrecision);
}

/// Pixels in the scene graph, which every picture of one look shows while any of them does: a texture, or with the
/// software renderer, which paints pictures itself, the pixels as they are.
class SharedTexture {
public:
    SharedTexture(const SharedTexture&) = delete;
    SharedTexture& operator=(const SharedTexture&) = delete;

    ~SharedTexture() {
        // By now the last owner is gone, so this texture's own entry has expired. An entry still
        // alive belongs to a newer texture made under the same key, and has to stay.
        const auto entry = Shown().find(_key);
        if (entry != Shown().end() && entry->expired()) {
            Shown().erase(entry);
        }
    }

    static std::shared_ptr<SharedTexture> Find(const QString& key) {
        const auto entry = Shown().constFind(key);
        return entry == Shown().cend() ? nullptr : entry->lock();
    }

    /// Empty when the window cannot make textures yet.
    static std::shared_ptr<SharedTexture> Make(QQuickWindow& window, const QString& key, const QImage& image,
                                               Texture source) {
        std::shared_ptr<SharedTexture> made;
        if (IsSoftware(window)) {
            // The constructors are private, out of reach of `std::make_shared`, hence the plain
            // `new`.
            made.reset(new SharedTexture(key, QPixmap::fromImage(image), std::move(source)));
        } else {
            std::unique_ptr<QSGTexture> texture(window.createTextureFromImage(image, QQuickWindow::TextureHasMipmaps));
            if (!texture) {
                return nullptr;
            }
            made.reset(new SharedTexture(key, std::move(texture), std::move(source)));
        }
        Shown().insert(key, made);
        return made;
    }

    static bool IsSoftware(const QQuickWindow& window) {
        return window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    }

    /// Null with the software renderer.
    QSGTexture* Get() const { return _texture.get(); }
    /// Null but with the software renderer.
    const QPixmap& Pixels() const { return _pixels; }
    QSize Size() const { return _texture ? _texture->textureSize() : _pixels.size(); }

private:
    SharedTexture(QString key, std::unique_ptr<QSGTexture> texture, Texture source)
        : _key(std::move(key)), _texture(std::move(texture)), _source(std::move(source)) {}
    SharedTexture(QString key, QPixmap pixels, Texture source)
        : _key(std::move(key)), _pixels(std::move(pixels)), _source(std::move(source)) {}

    // Holds weak pointers, so the table itself keeps no texture alive: one lasts as long as some
    // node shows it.
    static QHash<QString, std::weak_ptr<SharedTexture>>& Shown() {
        static QHash<QString, std::weak_ptr<SharedTexture>> shown;
        return shown;
    }

    QString _key;
    std::unique_ptr<QSGTexture> _texture;
    QPixmap _pixels;
    /// Keeps a run-time picture's pixels, so that the address in the key names no other while the key is known.
    Texture _source;
};

/// Where a picture's pixels go on the screen.
struct Placing {
    // In the pixels of the picture, while `Target` is in the item's units: at 2 pixels a unit, a
    // source 100 wide fills a target 50 wide.
    QRect Source;
    QRectF Target;
    bool Smooth = true;
};

/// A picture's pixels as the software renderer paints them, but in pieces (see `PaintInPieces`).
class PaintedPixels final : public QSGRenderNode {
public:
    explicit PaintedPixels(QQuickWindow& window) : _window(window) {}

    void Show(std::shared_ptr<SharedTexture> shown, const Placing& placing) {
        _shown = std::move(shown);
        _placing = placing;
        // The scene graph cannot see that these members changed; unmarked, the node might not be
        // painted again.
        markDirty(QSGNode::DirtyMaterial);
    }

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(
            _window.rendererInterface()->getResource(&_window, QSGRendererInterface::PainterResource));
        if (!painter || !_shown) {
            return;
        }
        // The renderer saves the painter before each node's `render` and restores it after, so what this sets goes.
        const QTransform transform = matrix()->toTransform();
        const QRect bounds = transform.mapRect(_placing.Target).toAlignedRect();
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::SmoothPixmapTransform, _placing.Smooth);
        painter->setRenderHint(QPainter::Antialiasing, false);
        PaintInPieces(*painter, state->clipRegion(), bounds, transform,
                      [this](QPainter& onScreen, const QRect& /*piece*/) {
                          onScreen.drawPixmap(_placing.Target, _shown->Pixels(), _placing.Source);
                      });
    }

    StateFlags changedStates() const override { return {}; }
    /// Opaque, it spares the renderer what lies under it; the renderer itself sees to the node's opacity.
    RenderingFlags flags() const override {
        const bool opaque = _shown && !_shown->Pixels().hasAlphaChannel();
        return opaque ? BoundedRectRendering | OpaqueRendering : BoundedRectRendering;
    }
    // Only where there are pixels, not the whole item. `flags` relies on this: an opaque picture
    // fitted into a wider item leaves bars beside it, through which what lies beneath must still
    // show.
    QRectF rect() const override { return _placing.Target; }

private:
    QQuickWindow& _window;
    std::shared_ptr<SharedTexture> _shown;
    Placing _placing;
};

/// A picture's node: its pixels, or a plain rectangle.
class PictureNode final : public QSGNode {
public:
    ~PictureNode() override {
        // Each deleted child takes itself off this node, so the base destructor does not delete it
        // again. Left to that destructor, the children would go only after `_shown` had been
        // released.
        delete _image; // before the texture that it shows
        delete _painted;
        delete _rectangle;
    }

    void ShowPixels(QQuickWindow& window, std::shared_ptr<SharedTexture> texture, const Placing& placing) {
        // At most one of the three children exists at a time. Clearing the pointer along with the
        // deletion is what lets a later switch back create the child anew.
        delete std::exchange(_rectangle, nullptr);
        if (!texture->Get()) {
            delete std::exchange(_image, nullptr);
            if (!_painted) {
                _painted = new PaintedPixels(window);
                appendChildNode(_painted);
            }
            _painted->Show(texture, placing);
            _shown = std::move(texture);
            return;
        }
        delete std::exchange(_painted, nullptr);
        if (!_image) {
            _image = window.createImageNode();
            appendChildNode(_image);
        }
        _image->setTexture(texture->Get());
        _image->setSourceRect(placing.Source);
        _image->setRect(placing.Target);
        _image->setFiltering(placing.Smooth ? QSGTexture::Linear : QSGTexture::Nearest);
        _image->setMipmapFiltering(QSGTexture::Linear);
        // Last, because it may free the previous texture, which the image node pointed to until
        // `setTexture` above.
        _shown = std::move(texture);
    }

    QSGRectangleNode& ShowRectangle(QQuickWindow& window) {
        if (!_rectangle) {
            delete std::exchange(_image, nullptr);
            delete std::exchange(_painted, nullptr);
            // Only after the image node is gone, as this may free the texture that it showed.
            _shown.reset();
            _rectangle = window.createRectangleNode();
            appendChildNode(_rectangle);
        }
        return *_rectangle;
    }

private:
    QSGImageNode* _image = nullptr;
    PaintedPixels* _painted = nullptr;
    QSGRectangleNode* _rectangle = nullptr;
    std::shared_ptr<SharedTexture> _shown;
};

FittedPictures& Fitted() {
    static FittedPictures fitted(CacheBytes, KeptSwitches);
    return fitted;
}

} // namespace

Picture::Picture(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag Qt never calls `updatePaintNode`.
    setFlag(ItemHasContents);
    connect(this, &Picture::changed, this, [this] {
        // A missing picture is only logged: drawing goes on, and `Content` falls back to the
        // emoji.
        if (!_source.isEmpty() && !FindPicture(_source.toStdString())) {
            Log.Error("There is no picture at {}", _source.toStdString());
        }
        Refresh();
    });
}

void Picture::SetTexture(Texture texture) {
    _texture = std::move(texture);
    Refresh();
}

void Picture::Refresh() {
    if (isVisible()) {
        update();
    } else {
        // Any number of changes while hidden cost one flag, and a single redraw from `itemChange`
        // once the item shows.
        _stale = true;
    }
}

void Picture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no new pixels, as they depend on the size alone.
    if (newGeometry.size() != oldGeometry.size()) {
        Refresh();
    }
}

void Picture::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The flag is tested last, so that hiding the item, which also comes through here, does not
    // clear it.
    if (change == ItemVisibleHasChanged && value.boolValue && std::exchange(_stale, false)) {
        update();
    }
}

void Picture::SwitchScreens() {
    Fitted().SwitchScreens();
}

void Picture::RedrawUnder(QQuickItem& root) {
    if (auto* const picture = qobject_cast<Picture*>(&root)) {
        picture->Refresh();
    }
    for (QQuickItem* const child : root.childItems()) {
        RedrawUnder(*child);
    }
}

qreal Picture::PixelsPerUnit() const {
    // A canvas shrunk to fit a small window draws its pictures smaller; one grown past its size draws them as before.
    const bool onCanvas = Stage::Exists() && window() == &Stage::Window();
    // Needs a window, which the item has while it is being painted. With 2 device pixels a unit, a
    // canvas scaled by 0.5 gives 1 and one scaled by 1.5 still gives 2.
    return window()->effectiveDevicePixelRatio() * (onCanvas ? std::min(Stage::Canvas().scale(), 1.0) : 1.0);
}

QSize Picture::Pixels() const {
    // Rounds to the nearest pixel, so a side under half a pixel becomes 0 and the picture is not
    // drawn.
    return (size() * PixelsPerUnit()).toSize();
}

bool Picture::IsTinted() const {
    // `rgb` leaves the alpha out: a half-transparent white is no tint, and its opacity is applied
    // separately in `Composed`.
    return _color.rgb() != QColor(Qt::white).rgb();
}

QString Picture::ContentKey(QSize pixels) const {
    // A run-time texture is named by its address, which stays unique only while something holds
    // the texture, as `SharedTexture` does.
    const QString shown =
        _texture ? QString("texture %1").arg(reinterpret_cast<quintptr>(_texture.Data())) : _emoji + ' ' + _source;
    return QStringList{QString::number(pixels.width()), QString::number(pixels.height()), QString::number(_cover),
                       shown}
        .join(' ');
}

QImage Picture::Content(QSize pixels) const {
    const Qt::AspectRatioMode mode = _cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    if (_texture) {
        // Not put in the fitted cache, which is given the image alone and would not keep the
        // address in the key from being used again.
        return FittedTo(_texture.Data()->Image, pixels, mode);
    }
    if (_source.isEmpty() && _emoji.isEmpty()) {
        QImage plain = Transparent(pixels);
        // White, since multiplying it by the tint gives exactly the tint.
        plain.fill(_plain ? Qt::white : Qt::transparent);
        return plain;
    }

    const QString key = ContentKey(pixels);
    if (std::optional<QImage> cached = Fitted().Find(key)) {
        return *std::move(cached);
    }
    const auto file = FindPicture(_source.toStdString());
    const QImage image = FittedTo(file ? DrawFile(*file, pixels, mode) : DrawEmoji(_emoji), pixels, mode);
    Fitted().Insert(key, image);
    return image;
}

QString Picture::LookKey(QSize pixels) const {
    // The size in units stands beside the one in pixels because the mask is cut in units: at one
    // pixel a unit, widths of 10.2 and 10.4 both make 10 pixels, but different outlines.
    return QStringList{QString::number(_color.rgba()), Number(_radius), Number(_fill),    QString::number(_fillMethod),
                       QString::number(_clockwise),    Number(width()), Number(height()), ContentKey(pixels)}
        .join(' ');
}

QImage Picture::Composed(QSize pixels) const {
    const QImage content = Content(pixels);
    if (content.isNull()) {
        return content;
    }
    // Negative for a covering picture: 128 pixels of content in 64 start at -32, so both sides
    // lose the same.
    const QPoint corner((pixels.width() - content.width()) / 2, (pixels.height() - content.height()) / 2);
    QImage layer = Transparent(pixels);
    QPainter composer(&layer);
    composer.drawImage(corner, content);
    if (IsTinted()) {
        // Multiplying by an opaque colour also paints the transparent pixels in that colour.
        // `DestinationIn` then brings back the content's own alpha, without which a tinted icon
        // would become a filled box.
        composer.setCompositionMode(QPainter::CompositionMode_Multiply);
        composer.fillRect(QRect(corner, content.size()) & layer.rect(), QColor(_color.rgb()));
        composer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        composer.drawImage(corner, content);
    }
    composer.end();

    QImage shaped = Transparent(pixels);
    QPainter painter(&shaped);
    const qreal ratio = PixelsPerUnit();
    painter.scale(ratio, ratio);
    QBrush brush(layer);
    // Stretches the layer over the exact item rather than by 1 / ratio. At 1.5 pixels a unit, 32.9
    // units round to 49 pixels, which would span only 32.67 units, and the repeating brush would
    // start over in the sliver left.
    brush.setTransform(QTransform::fromScale(width() / pixels.width(), height() / pixels.height()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(_color.alphaF());
    painter.fillPath(Mask(), brush);
    return shaped;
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
        // The ellipse is three times the box in each direction, so that the wedge reaches past the
        // corners. Qt counts angles anticlockwise from the right: 90 is the top, and a clockwise
        // fill of 0.25 sweeps -90, from the top to the right.
        filled.arcTo(box.adjusted(-width(), -height(), width(), height()), 90, (_clockwise ? -360 : 360) * fill);
    } else if (_fillMethod == Vertical) {
        // The top edge moves down: 100 units high and filled to 0.25, it starts at 75.
        filled.addRect(box.adjusted(0, height() * (1 - fill), 0, 0));
    } else {
        filled.addRect(box.adjusted(0, 0, -width() * (1 - fill), 0));
    }
    return shape.intersected(filled);
}

QSGNode* Picture::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
    // Holds because this method returns nothing but a `PictureNode` or null.
    auto* node = static_cast<PictureNode*>(old);
    if (!isVisible()) {
        _stale = true; // drawn when it shows
        return node;
    }
    const QSize pixels = Pixels();
    const bool bare = !_texture && _source.isEmpty() && _emoji.isEmpty();
    if (!_drawn || pixels.isEmpty() || _color.alpha() == 0 || (bare && !_plain)) {
        // The old node is this method's to delete; Qt only drops its own pointer when null comes
        // back.
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new PictureNode;
    }
    const qreal ratio = PixelsPerUnit();
    // Made from the rounded pixels rather than from `size()`, so that the rectangle is a whole
    // number of pixels across.
    const QRectF box(QPointF(), QSizeF(pixels) / ratio);
    const bool masked = _radius > 0 || _fill < 1;
    if (bare && !masked) {
        QSGRectangleNode& rectangle = node->ShowRectangle(*window());
        rectangle.setRect(box);
        rectangle.setColor(_color);
        return node;
    }

    // Untinted and whole, the fitted picture is shown as it is, shared with every picture of the same source and size.
    const bool asItIs = !IsTinted() && !masked && _color.alpha() == 255;
    const QString key = asItIs ? ContentKey(pixels) : LookKey(pixels);
    std::shared_ptr<SharedTexture> texture = SharedTexture::Find(key);
    if (!texture) {
        const QImage image = asItIs ? Content(pixels) : Composed(pixels);
        texture = image.isNull() ? nullptr : SharedTexture::Make(*window(), key, image, _texture);
    }
    if (!texture) {
        delete node;
        return nullptr;
    }
    const QSize textureSize = texture->Size();
    _drawnPixels = textureSize;
    // A covering picture is cut to the item; a fitting one is centred in it.
    const QPoint corner((pixels.width() - textureSize.width()) / 2, (pixels.height() - textureSize.height()) / 2);
    // Covering with 128 by 64 in 64 by 64, the corner is (-32, 0), and the source is the middle 64
    // columns, from 32. Fitting with 64 by 32, the corner is (0, 16), and the whole source lands
    // 16 pixels down.
    const QRect shown = QRect(corner, textureSize) & QRect(QPoint(), pixels);
    node->ShowPixels(*window(), std::move(texture),
                     {.Source = shown.translated(-corner),
                      .Target = QRectF(QPointF(shown.topLeft()) / ratio, QSizeF(shown.size()) / ratio),
                      .Smooth = smooth()});
    return node;
}

} // namespace glimmer
