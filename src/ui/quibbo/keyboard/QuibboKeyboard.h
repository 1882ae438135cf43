#pragma once

#include "engine/scene/PointerEvents.h"
#include "engine/scene/Scene.h"
#include "ui/quibbo/keyboard/QuibboKeys.h"
#include "ui/widgets/KeyboardButton.h"

namespace glimmer {

struct QuibboKeyLetters {
    std::string Letter;
    /// What its bubble offers; empty for a plain key.
    std::vector<std::string> SubLetters = {};

    bool operator==(const QuibboKeyLetters&) const = default;
};

/// Reads a layout such as "qw[eeé]r", in which brackets hold a key's letter and then those of its bubble. What is
/// malformed, or more than `keyCount` keys, is logged and left out.
std::vector<QuibboKeyLetters> ParseKeyboardLayout(std::string_view layout, int keyCount);

/// An on-screen keyboard that types the letter over which the finger is lifted, and colours its keys by what is known.
class QuibboKeyboard : public Behaviour {
public:
    struct Callbacks {
        std::function<void(const std::string&)> OnLetter = {};
        std::function<void()> OnDelete = {};
        std::function<void()> OnEnter = {};
        std::function<void()> OnHelp = {};
    };

    void Init(Callbacks callbacks);
    /// Every letter that it can type, once each, in the layout's order.
    const std::vector<std::string>& AllLetters() const { return _allLetters; }

    void ResetLetterStates();
    void UpdateLetterStates(const QuibboKnownLetters& updatedLetterStates);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildKeys();
    /// A desktop's keys type as the on-screen ones do.
    void OnKeyTyped(const Input::TypedKey& key) const;
    void RenderLetterStates();
    void OnPressed(const KeyboardButton& key) const;
    void OnEnterKeyPressed() const;
    void Type(const std::string& letter) const;

    void OnPointerDown(const PointerEvent& finger);
    void OnDrag(const PointerEvent& finger);
    void OnPointerUp(const PointerEvent& finger);
    bool IsAnotherFinger(const PointerEvent& finger) const {
        return _pointerId != NoPointerId && finger.PointerId != _pointerId;
    }
    QuibboKeyboardButton* KeyAt(Vector2 point, Element<> QuibboKeyboardButton::* area) const;
    void HoverOn(QuibboKeyboardButton& key, Vector2 point);
    void HoverEnd();

    Elements<QuibboKeyboardButton> LetterKeys{this, "letterKeys"};
    Element<QuibboKeyboardHover> Hover{this, "hover"};
    Element<KeyboardButton> DeleteKey{this, "deleteKey", Presence::Optional};
    Element<KeyboardButton> HelpKey{this, "helpKey", Presence::Optional};
    Tap _enter{this, "enterKey", &QuibboKeyboard::OnEnterKeyPressed};

    static constexpr int NoPointerId = -999;

    Callbacks _callbacks;
    std::vector<std::string> _allLetters;
    std::map<std::string, std::vector<std::string>> _subLetters;
    QuibboKnownLetters _letterStates;
    /// The finger that presses a key; the others are ignored until it lifts.
    int _pointerId = NoPointerId;
    Ref<QuibboKeyboardButton> _curDownKey;
    /// What lifting the finger would type.
    std::optional<std::string> _hoverLetter;
};

/// The keyboard of the play screen for one word locale.
class QuibboGameKeyboard final : public QuibboKeyboard {
public:
    std::string Locale() const { return Get<std::string>("locale"); }
    void SetInputDisabled(bool isDisabled) { SetInteractable(!isDisabled); }
    /// Only changes the key's colour.
    void SetEnterEnabled(bool isEnabled) { Set("enterEnabled", isEnabled); }
};

} // namespace glimmer
