/*
 * Measures and captures the game's window and feeds it made-up input. Keys and pointer actions are
 * built as Qt events and sent straight to the window, so they have been handled when the call
 * returns. Positions come in as world positions and are mapped to the window first.
 */
#include "engine/scene/Window.h"

#include "engine/internal/Convert.h"
#include "engine/internal/QtInternals.h"
#include "engine/internal/Stage.h"
#include "engine/internal/TextureData.h"
#include "engine/internal/qml/Picture.h"

namespace glimmer {
namespace {

void SendKeyStroke(int key, const QString& text) {
    // Each stroke is a full press and release, so no key stays down between calls.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&Stage::Window(), &event);
    }
}

} // namespace

Vector2 Window::Size() {
    // Qt gives the size in device-independent pixels: 540 wide at a ratio of 2 makes 1080.
    const QSizeF size = Stage::Window().size() * Stage::Window().devicePixelRatio();
    return {static_cast<float>(size.width()), static_cast<float>(size.height())};
}

void Window::Resize(int width, int height) {
    Stage::Window().resize(width, height);
    // Handles the events that are waiting, so that the effects of the resize need no later turn of
    // the event loop.
    QCoreApplication::processEvents();
}

float Window::DotsPerInch() {
    // The window stands for a phone 360 density-independent pixels wide, whose pixels are 160 to the inch, however
    // dense the desktop's own screen.
    constexpr float PhoneWidth = 360;
    constexpr float DensityIndependentDotsPerInch = 160;
    // A window 1080 device pixels wide gives 1080 / 360 * 160 = 480.
    return Size().X / PhoneWidth * DensityIndependentDotsPerInch;
}

Texture Window::Grab() {
    return MakeTexture(Stage::Window().grabWindow());
}

void Window::ReleaseWhatNoScreenShows() {
    glimmer::ReleaseHiddenDrawing(*Stage::Window().contentItem());
    ForgetFontsThatNoTextHolds();
    Picture::SwitchScreens();
}

void Window::SendPointer(PointerAction action, Vector2 worldPosition) {
    // Indexed by the action's value, so the order must match PointerAction.
    constexpr std::array types{QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease};
    const QPointF position = Stage::ToWindow(worldPosition);
    // The first button is the one that caused the event, the second those held after it. A move
    // has no cause but keeps the left button held; a release names the left button and leaves none
    // held.
    QMouseEvent event(types.at(static_cast<std::size_t>(action)), position, Stage::Window().mapToGlobal(position),
                      action == PointerAction::Move ? Qt::NoButton : Qt::LeftButton,
                      action == PointerAction::Release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Stage::Window(), &event);
}

void Window::SendKey(Key key) {
    // In the order of the Key enumerators, which index it.
    constexpr std::array keys{Qt::Key_Escape, Qt::Key_F12, Qt::Key_Return, Qt::Key_Backspace};
    SendKeyStroke(keys.at(static_cast<std::size_t>(key)), {});
}

void Window::SendText(std::string_view text) {
    // Goes by code point, so an emoji that takes two UTF-16 units arrives as one stroke and not as
    // two halves.
    for (const char32_t character : ToQt(text).toStdU32String()) {
        SendKeyStroke(Qt::Key_unknown, QString::fromUcs4(&character, 1));
    }
}

void Window::HoldShift(bool isHeld) {
    // The modifiers describe the state that the event leaves: Shift on a press, none on a release.
    QKeyEvent event(isHeld ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                    isHeld ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(&Stage::Window(), &event);
}

} // namespace glimmer
