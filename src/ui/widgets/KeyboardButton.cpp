/*
 * Turns pointer events into taps and a hover mark. A key taps either when its own pointer is
 * released over it, or when a drag that began on another key ends over it. For the second way the
 * keys share a dragging flag and an event, which a key hears only after Init.
 */
#include "ui/widgets/KeyboardButton.h"

#include "base/HapticsManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "engine/scene/PointerEvents.h"

namespace glimmer {

GLIMMER_SCRIPT(KeyboardButton);

void KeyboardButton::Awake() {
    _letter = Setting<std::string>("letter");
    PointerEvents& finger = Pointer();
    finger.Pressed.Subscribe(this, &KeyboardButton::OnPointerDown);
    finger.Entered.Subscribe(this, &KeyboardButton::OnPointerEnter);
    finger.Exited.Subscribe(this, &KeyboardButton::OnPointerExit);
    finger.Released.Subscribe(this, &KeyboardButton::OnPointerUp);
    finger.DragBegan.Subscribe(this, [] { _isDraggingAnyKey = true; });
    finger.DragMoved.Subscribe(this, [] { _isDraggingAnyKey = true; });
    finger.DragEnded.Subscribe(this, &KeyboardButton::OnDragEnd);
}

void KeyboardButton::Init(Callback onTapped, std::optional<std::string> letter) {
    _onTap = std::move(onTapped);
    _isPressed = _isColliding = _isDraggingAnyKey = false;
    if (PulseAnim) {
        PulseAnim->SetEnabled(false);
    }
    _letter = letter.value_or(_letter);
    Render();
    ShowHover(false);
    // Init may run again for the same key, and a second subscription would make it tap twice.
    OnAnyDragEnded.Unsubscribe(this);
    OnAnyDragEnded.Subscribe(this, &KeyboardButton::OnAnyKeyDragEnded);
}

void KeyboardButton::Render() {
    if (NameLabel) {
        NameLabel->SetText(_letter);
    }
}

void KeyboardButton::ShowHover(bool show) {
    if (HoverContainer) {
        HoverContainer->SetActive(show);
    }
}

void KeyboardButton::OnPointerDown() {
    _isPressed = _isColliding = _isDraggingAnyKey = true;
    ShowHover(true);
}

void KeyboardButton::OnPointerEnter() {
    _isColliding = true;
    // A finger that merely enters counts only if a key is held or dragged.
    if (IsUnderFinger()) {
        _isPressed = true;
        ShowHover(true);
    }
}

void KeyboardButton::OnPointerExit() {
    _isPressed = _isColliding = false;
    ShowHover(false);
}

void KeyboardButton::OnPointerUp() {
    if (IsUnderFinger()) {
        // `_isColliding` stays set, but with both of these cleared a drag end that follows finds
        // no finger here and doesn't tap again.
        _isPressed = _isDraggingAnyKey = false;
        PlayTap();
    }
    ShowHover(false);
}

void KeyboardButton::OnDragEnd() {
    // Raised before the flag is cleared, since the listening keys still read it in IsUnderFinger.
    OnAnyDragEnded.Raise();
    _isDraggingAnyKey = false;
}

void KeyboardButton::OnAnyKeyDragEnded() {
    if (KeyType() != KeyboardKeyType::Letter) {
        return;
    }
    if (IsUnderFinger()) {
        _isPressed = _isColliding = false;
        PlayTap();
    }
    ShowHover(false);
}

void KeyboardButton::PlayTap() {
    OnClick();
    ServiceLocator::Sound->PlayClip("ConnectPop1");
}

void KeyboardButton::OnClick() {
    if (_onTap) {
        _onTap(*this);
    }
    ServiceLocator::Haptics->PlayExpression(HapticsExpression::ImpactLight);
}

} // namespace glimmer
