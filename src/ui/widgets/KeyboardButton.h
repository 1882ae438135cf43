#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

enum class KeyboardKeyType { Letter, Delete, Zoom, Enter };

/// One key of an on-screen keyboard. A letter key also taps when a finger that went down on another is lifted over it.
class KeyboardButton : public Behaviour {
public:
    using Callback = std::function<void(KeyboardButton&)>;

    /// Without a letter, that of the layout stays.
    void Init(Callback onTapped, std::optional<std::string> letter = {});
    KeyboardKeyType KeyType() const { return static_cast<KeyboardKeyType>(Setting<int>("keyType")); }
    const std::string& Letter() const { return _letter; }

    /// A tap without its sound.
    void OnClick();
    void OnZoomChanged() { Render(); }

protected:
    void Awake() override;
    virtual void Render();

private:
    void OnPointerDown();
    void OnPointerEnter();
    void OnPointerExit();
    void OnPointerUp();
    void OnDragEnd();
    void OnAnyKeyDragEnded();
    bool IsUnderFinger() const { return _isColliding && (_isPressed || _isDraggingAnyKey); }
    void PlayTap();
    void ShowHover(bool show);

    static inline Event<> OnAnyDragEnded;
    static inline bool _isDraggingAnyKey = false;

    Element<TextLabel> NameLabel{this, "nameLabel", Presence::Optional};
    Element<> HoverContainer{this, "hoverContainer", Presence::Optional};
    Element<Behaviour> PulseAnim{this, "pulseAnim", Presence::Optional};
    std::string _letter;
    Callback _onTap;
    bool _isPressed = false;
    bool _isColliding = false;
};

} // namespace glimmer
