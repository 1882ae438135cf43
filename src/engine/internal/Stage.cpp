#include "engine/internal/Stage.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/internal/Convert.h"
#include "engine/internal/FramePace.h"
#include "engine/internal/ItemNode.h"
#include "engine/internal/LayoutCache.h"
#include "engine/internal/PointerRouter.h"
#include "engine/internal/QtInternals.h"
#include "engine/internal/qml/FigureRow.h"
#include "engine/internal/qml/LabelText.h"
#include "engine/internal/qml/Picture.h"
#include "engine/internal/qml/RoundedRectangle.h"
#include "engine/internal/qml/ScriptItem.h"
#include "engine/internal/qml/SlabItem.h"
#include "engine/internal/qml/Surfaces.h"
#include "engine/internal/qml/Texts.h"
#include "engine/scene/Scene.h"

#include <QAnimationDriver>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QStandardPaths>
#include <QTouchEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <string_view>

namespace glimmer {
namespace {

constexpr Logger Log{"Layout"};
constexpr QSize PreferredWindowSize{540, 960};
constexpr QSize LeastWindowSize{270, 480};
constexpr double MostOfTheScreen = 0.9;
constexpr QRgb MarginColor = 0x120C3A;
constexpr float UnitsPerWheelStep = 1.5f;
constexpr int FingersOfTheDeveloperTouch = 5;

bool drawsByItself = true;
bool isShiftHeld = false;

/// Runs QML animations on the engine's clock.
class ClockedAnimationDriver final : public QAnimationDriver {
public:
    ClockedAnimationDriver() {
        install();
        // While only pauses are running, Qt stops the driver and waits in real time. This one never lets it.
        _endless.setStartValue(0);
        _endless.setEndValue(0);
        _endless.setLoopCount(-1);
        _endless.start();
    }

    void Step(double seconds) {
        _seconds += seconds;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // Qt starts animations through the queue.
        advance();
    }

    qint64 elapsed() const override { return std::llround(_seconds * 1000); }

private:
    double _seconds = 0;
    QVariantAnimation _endless;
};

class GameWindow final : public QQuickWindow {
public:
    GameWindow() {
        setTitle("Glimmer Hop");
        setColor(MarginColor);
        setMinimumSize(LeastWindowSize);
        Canvas.setParentItem(contentItem());
        Canvas.setClip(true);

        const QSize room = screen()->availableSize() * MostOfTheScreen;
        const bool fits = !drawsByItself || room.height() >= PreferredWindowSize.height();
        resize(fits ? PreferredWindowSize : PreferredWindowSize.scaled(room, Qt::KeepAspectRatio));
        FitCanvas();
        connect(this, &QWindow::windowStateChanged,
                [](Qt::WindowState state) { Application::SetPaused(state == Qt::WindowMinimized); });
        show();
        requestActivate();
        StopHoverOnEachFrame(*this);
        connect(
            this, &QQuickWindow::beforeSynchronizing, this,
            [this] {
                RedrawShownItems(*this);
                NoteRegroupedItems(*this);
            },
            Qt::DirectConnection);
        connect(
            this, &QQuickWindow::afterSynchronizing, this,
            [] {
                DropHiddenChildrenNodes();
                ReleaseRequestedDrawing();
            },
            Qt::DirectConnection);
    }

    QQuickItem Canvas;

private:
    bool event(QEvent* event) override {
        if (event->isPointerEvent() || event->isSinglePointEvent() || event->type() == QEvent::KeyPress ||
            event->type() == QEvent::KeyRelease || event->type() == QEvent::Resize) {
            FramePace::Wake();
        }
        switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            Application::Quit();
            return true;
        case QEvent::Resize:
            FitCanvas();
            break;
        case QEvent::UpdateRequest:
        case QEvent::Expose:
            if (!drawsByItself) {
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (!RouteMouse(*static_cast<QMouseEvent*>(event))) {
                return true;
            }
            break;
        case QEvent::MouseButtonDblClick: // Its press and release come as well.
            if (!PointerRouter::IsOnTextField()) {
                return true;
            }
            break;
        case QEvent::Wheel:
            RouteWheel(*static_cast<QWheelEvent*>(event));
            return true;
        case QEvent::TouchBegin: // Declined, so that it comes again as the mouse.
            CountFingers(*static_cast<QTouchEvent*>(event));
            event->ignore();
            return false;
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            CountFingers(*static_cast<QTouchEvent*>(event));
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) {
                isShiftHeld = true;
            }
            if (RouteKey(*static_cast<QKeyEvent*>(event))) {
                return true;
            }
            break;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) {
                isShiftHeld = false;
            }
            break;
        case QEvent::FocusOut: // The key's release goes to whichever window has the keyboard now.
            isShiftHeld = false;
            break;
        default:
            break;
        }
        return QQuickWindow::event(event);
    }

    void FitCanvas() {
        const double scale = std::min(width() / Scene::CanvasWidth, height() / Scene::LeastCanvasHeight);
        if (scale > 0) {
            if (scale != Canvas.scale()) {
                Canvas.setScale(scale);
                Picture::RedrawUnder(Canvas); // drawn at the size that they now cover
            }
            Canvas.setSize({Scene::CanvasWidth, height() / scale});
            Canvas.setPosition(QRectF({}, size()).center() - Canvas.boundingRect().center());
        }
    }

    /// Tells whether Qt is to see the event too, which only a text field needs.
    static bool RouteMouse(const QMouseEvent& event) {
        const Vector2 position = Stage::ToWorld(event.position());
        // Qt makes the mouse of the first finger only; the id keeps one finger's events together all the same.
        const int pointer = event.points().isEmpty() ? 0 : event.points().front().id();
        if (event.type() == QEvent::MouseMove) {
            PointerRouter::Move(position, pointer);
        } else if (event.button() != Qt::LeftButton) {
            return false;
        } else if (event.type() == QEvent::MouseButtonPress) {
            PointerRouter::Press(position, pointer);
        } else {
            PointerRouter::Release(position, pointer);
        }
        return PointerRouter::IsOnTextField();
    }

    static void RouteWheel(const QWheelEvent& event) {
        PointerRouter::Scroll(Stage::ToWorld(event.position()), FromQt(event.angleDelta()) * UnitsPerWheelStep);
    }

    /// Tells of five fingers as they come down together, once until one of them lifts.
    void CountFingers(const QTouchEvent& event) {
        const bool wasFive = _fingersDown == FingersOfTheDeveloperTouch;
        _fingersDown = event.type() == QEvent::TouchCancel
                           ? 0
                           : static_cast<int>(std::ranges::count_if(event.points(), [](const QEventPoint& point) {
                                 return point.state() != QEventPoint::Released;
                             }));
        if (_fingersDown == FingersOfTheDeveloperTouch && !wasFive) {
            RunGuarded([] { Input::FiveFingerTouch.Raise(); });
        }
    }

    static bool RouteKey(const QKeyEvent& event) {
        if (event.key() != Qt::Key_Escape && event.key() != Qt::Key_Back && event.key() != Qt::Key_F12) {
            if (!PointerRouter::IsTextFieldFocused()) {
                RouteTyping(event);
            }
            return false;
        }
        if (!event.isAutoRepeat()) {
            RunGuarded([&] { (event.key() == Qt::Key_F12 ? Input::FiveFingerTouch : Input::BackPressed).Raise(); });
        }
        return true;
    }

    static void RouteTyping(const QKeyEvent& event) {
        using enum Input::TypedKey::Kind;
        std::optional<Input::TypedKey> typed;
        if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
            typed = {.What = Return};
        } else if (event.key() == Qt::Key_Backspace) {
            typed = {.What = Backspace};
        } else if (const QString text = event.text(); text.size() > 0 && text.at(0).isPrint() &&
                                                      !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            typed = {.What = Character, .Text = text.toStdString()};
        }
        if (typed && (!event.isAutoRepeat() || typed->What == Backspace)) {
            RunGuarded([&] { Input::KeyTyped.Raise(*typed); });
        }
    }

    int _fingersDown = 0;
};

/// A warning from a layout is a fault of ours, so it is logged as an error, which fails a test.
void LogQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The times of each frame, which QSG_RENDER_TIMING asks the scene graph for, are read from outside the game.
    if (context.category && std::string_view(context.category).starts_with("qt.scenegraph.time")) {
        Log.Info("{}", message.toStdString());
    } else if (type == QtDebugMsg || type == QtInfoMsg) {
        Log.Debug("{}", message.toStdString());
    } else if (type == QtFatalMsg || message.contains(".qml")) {
        Log.Error("{}", message.toStdString());
    } else {
        Log.Warn("{}", message.toStdString());
    }
}

/// Compiled layouts refer to the properties of our own items, and of the layouts that they build on, by index, which
/// Qt does not check when it reuses them. So layouts compiled against other versions of either are kept in a folder
/// of their own.
void KeepLayoutCacheByVersion() {
    if (!qEnvironmentVariableIsEmpty("QML_DISK_CACHE_PATH")) {
        return;
    }
    constexpr const QMetaObject* Types[] = {
        &ScriptItem::staticMetaObject, &Picture::staticMetaObject,   &RoundedRectangle::staticMetaObject,
        &FigureRow::staticMetaObject,  &LabelText::staticMetaObject, &Surfaces::staticMetaObject,
        &Texts::staticMetaObject,      &SlabItem::staticMetaObject};
    constexpr std::chrono::hours Unused = std::chrono::days(7);
    const std::filesystem::path caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
    const std::filesystem::path folder =
        LayoutCacheFolder(caches, LayoutCacheKey(Paths::ProjectFolder() / "assets", Types));
    ForgetUnusedLayoutCaches(caches, folder, Unused);
    qputenv("QML_DISK_CACHE_PATH", QByteArray::fromStdString(folder.string()));
}

/// False without OpenGL, and where OpenGL is drawn by the processor: a rasteriser of that kind takes cores for what
/// the scene graph's own software renderer draws at a fraction of the cost.
bool HasHardwareOpenGL() {
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.create() || !surface.isValid() || !context.makeCurrent(&surface)) {
        Log.Info("No OpenGL: drawing in software");
        return false;
    }
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    context.doneCurrent();
    constexpr std::string_view SoftwareRasterisers[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"};
    const bool isSoftware = std::ranges::any_of(SoftwareRasterisers, [&](std::string_view rasteriser) {
        return renderer.find(rasteriser) != std::string::npos;
    });
    Log.Info("OpenGL renderer \"{}\": drawing {}", renderer, isSoftware ? "in software" : "with OpenGL");
    return !isSoftware;
}

void PrepareQt() {
    constexpr const char* Module = "Engine";
    KeepLayoutCacheByVersion();
    qmlRegisterType<ScriptItem>(Module, 1, 0, "Script");
    qmlRegisterType<Picture>(Module, 1, 0, "Picture");
    qmlRegisterType<RoundedRectangle>(Module, 1, 0, "RoundedRectangle");
    qmlRegisterType<FigureRow>(Module, 1, 0, "FigureRow");
    qmlRegisterType<LabelText>(Module, 1, 0, "LabelText");
    qmlRegisterType<SlabItem>(Module, 1, 0, "SlabItem");
    // So that a `LabelText` has every property that `Text` has in this version of Qt, such as its paddings.
    qmlRegisterRevision<QQuickText, (QT_VERSION_MAJOR << 8) | QT_VERSION_MINOR>(Module, 1, 0);
    qmlRegisterRevision<QQuickItem, (QT_VERSION_MAJOR << 8) | QT_VERSION_MINOR>(Module, 1, 0);
    qmlRegisterSingletonInstance(Module, 1, 0, "Texts", &Texts::Instance());
    qmlRegisterSingletonInstance(Module, 1, 0, "Surfaces", &Surfaces::Instance());
    qInstallMessageHandler(LogQtMessage);

    // The threaded render loop would bring an animation driver of its own.
    qputenv("QSG_RENDER_LOOP", "basic");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && !HasHardwareOpenGL()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
}

struct Parts {
    Parts() { Qml.addImportPath(ToQt((Paths::ProjectFolder() / "assets").native())); }

    ClockedAnimationDriver Animations;
    QQmlEngine Qml;
    GameWindow Window;
};

std::unique_ptr<Parts> parts;

Parts& TheParts() {
    if (!parts) {
        PrepareQt();
        parts = std::make_unique<Parts>();
    }
    return *parts;
}

} // namespace

bool Input::IsShiftHeld() {
    return isShiftHeld;
}

void Stage::SetDrawing(bool drawing) {
    drawsByItself = drawing;
}

bool Stage::Exists() {
    return parts != nullptr;
}

QQuickWindow& Stage::Window() {
    return TheParts().Window;
}

QQuickItem& Stage::Canvas() {
    return TheParts().Window.Canvas;
}

QQmlEngine& Stage::Qml() {
    return TheParts().Qml;
}

Vector2 Stage::ToWorld(QPointF windowPoint) {
    return FromQt(Canvas().mapFromScene(windowPoint) - Canvas().boundingRect().center());
}

QPointF Stage::ToWindow(Vector2 worldPoint) {
    return Canvas().mapToScene(ToQt(worldPoint) + Canvas().boundingRect().center());
}

void Stage::AdvanceAnimations() {
    TheParts().Animations.Step(Clock::DeltaTime());
}

void Stage::Clear() {
    for (const Ref<GameObject>& child : Scene::Root().Children()) {
        if (child) {
            child->DestroyImmediate();
        }
    }
    PointerRouter::Reset();
}

void Stage::Close() {
    parts.reset();
}

} // namespace glimmer
