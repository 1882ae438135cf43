/*
 * Shows a square selection of a picture, which the player drags and zooms, and hands back that
 * square as a texture. `Begin` makes a reduced, opaque working copy; the selection is then held as
 * a centre in that copy's pixels and a side that follows from the slider. Each drag or zoom goes
 * through `Refresh`, which keeps the square inside the picture before redrawing the preview.
 */
#include "platform/pictures/ImageCropper.h"

#include "engine/internal/Convert.h"
#include "engine/internal/TextureData.h"
#include "engine/scene/PointerEvents.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <QPainter>

namespace glimmer {
namespace {

constexpr double GreatestZoom = 4;
constexpr int PreviewSide = 640;
/// A photo is first reduced to this, so that the preview keeps up with the finger.
constexpr int LongestWorkingSide = 1600;

// A picture of 4000 by 3000 becomes 1600 by 1200. One of 10000 by 2 would come out 0 pixels high,
// so the size is raised to at least 1 by 1 and then applied without regard to the aspect ratio.
QImage WorkingCopy(const QImage& image, Color background) {
    const QImage reduced =
        std::max(image.width(), image.height()) > LongestWorkingSide
            ? image.scaled(
                  image.size().scaled(LongestWorkingSide, LongestWorkingSide, Qt::KeepAspectRatio).expandedTo({1, 1}),
                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            : image;
    QImage opaque(reduced.size(), QImage::Format_RGB32);
    // A new `QImage` holds arbitrary pixels, so it must be filled before the picture is blended
    // over it.
    opaque.fill(ToQt(background));
    QPainter(&opaque).drawImage(0, 0, reduced);
    return opaque;
}

class ImageCropperForm final : public Behaviour {
public:
    void Begin(const Texture& image, ImageCropper::Settings settings, std::function<void(Texture)> onDone) {
        _image = WorkingCopy(image.Data()->Image, settings.ImageBackground);
        _center = QRectF(_image.rect()).center();
        _resultSide = settings.Side;
        _onDone = std::move(onDone);
        Set("oval", settings.OvalSelection);
        _preview->Pointer().DragMoved.Subscribe(this, &ImageCropperForm::OnDragged);
        _zoom->ValueChanged.Subscribe(this, &ImageCropperForm::Refresh);
        Refresh();
    }

private:
    // Unzoomed, the square spans the picture's shorter side. For 1600 by 1200 that is 1200 pixels
    // with the slider at 0 and 300 with it at 1. Very narrow pictures still give one pixel.
    int SelectionSide() const {
        const double zoom = std::lerp(1.0, GreatestZoom, double{_zoom->Value()});
        return std::max(1, qRound(std::min(_image.width(), _image.height()) / zoom));
    }

    Texture Selection(int side) const {
        const int length = SelectionSide();
        const QPoint corner = (_center - QPointF(length, length) / 2).toPoint();
        return MakeTexture(_image.copy({corner, QSize(length, length)})).Resized(side, side);
    }

    void OnDragged(const PointerEvent& finger) {
        // The centre moves against the finger, so that the picture follows it; Y is negated
        // because image rows count downwards. With a selection of 1200 pixels in a preview 600
        // units wide, dragging 10 units moves it 20 pixels.
        _center -= QPointF(finger.Delta.X, -finger.Delta.Y) * SelectionSide() / _preview->Size().X;
        Refresh();
    }

    void Refresh() {
        const double half = SelectionSide() / 2.0;
        // Needed after zooming out as well, since the square grows around its centre. At 1600 by
        // 1200 unzoomed, x may lie from 600 to 1000 and y only at 600. The side never exceeds the
        // shorter side, so the lower bound stays below or at the upper.
        _center = {std::clamp(_center.x(), half, _image.width() - half),
                   std::clamp(_center.y(), half, _image.height() - half)};
        _preview->SetTexture(Selection(PreviewSide));
    }

    void Answer(Texture result) {
        if (const auto onDone = std::exchange(_onDone, nullptr)) {
            Destroy();
            onDone(std::move(result));
        }
    }

    Element<Image> _preview{this, "preview"};
    Element<Slider> _zoom{this, "zoom"};
    // Cuts the square anew from the working copy at the size asked for, rather than scaling the
    // preview.
    Tap _confirm{this, "confirmButton", [this] { Answer(Selection(_resultSide)); }};
    Tap _cancel{this, "closeButton", [this] { Answer({}); }};

    QImage _image;
    /// Of the selection, in the picture's pixels.
    QPointF _center;
    int _resultSide = 0;
    std::function<void(Texture)> _onDone;
};

} // namespace

GLIMMER_SCRIPT(ImageCropperForm);

void ImageCropper::Show(const Texture& image, Settings settings, std::function<void(Texture)> onDone) {
    Prefab::Load("Platform/ImageCropperForm")
        .Instantiate<ImageCropperForm>(Scene::Root())
        ->Begin(image, settings, std::move(onDone));
}

} // namespace glimmer
