/*
 * Turns touches and typed keys into the callbacks for letters, delete, enter and help. Init parses
 * the layout string into keys, some of which carry sub letters that a popup offers. A touch goes
 * through press, drag and release: the press claims the finger and opens the popup, drags change
 * the chosen letter, and only the release types it. _pointerId, _curDownKey and _hoverLetter
 * describe that one touch and are cleared together by HoverEnd. Letter states are kept apart from
 * the keys and drawn again after each change.
 */
#include "ui/quibbo/keyboard/QuibboKeyboard.h"

#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/scene/PointerEvents.h"
#include "ui/framework/UIManager.h"

namespace glimmer {

namespace {

constexpr Logger Log{"QuibboKeyboard"};

// The first letter becomes the key and the others its sub letters: [eéè] gives "e" with "é" and
// "è". A single letter is logged but still makes a plain key; an empty group makes none.
void CloseGroup(const std::optional<std::vector<std::string>>& group, std::vector<QuibboKeyLetters>& keys) {
    if (!group) {
        Log.Error("Unexpected ']' character");
    } else if (group->empty()) {
        Log.Error("Empty [] ???");
    } else {
        if (group->size() == 1) {
            Log.Error("Sub letters only contains 1 item");
        }
        keys.push_back({group->front(), {group->begin() + 1, group->end()}});
    }
}

// Calling an empty std::function throws, so callbacks left unset are skipped here.
void CallIfSet(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

GLIMMER_SCRIPT(QuibboGameKeyboard);

// Reads "q[eé]r" as three keys: "q", "e" with the sub letter "é", and "r". Mistakes in the layout
// are logged and parsing goes on where it can. A group still open at the end is dropped without a
// log entry.
std::vector<QuibboKeyLetters> ParseKeyboardLayout(std::string_view layout, int keyCount) {
    std::vector<QuibboKeyLetters> keys;
    std::optional<std::vector<std::string>> group;
    for (const std::string& character : SplitLetters(ToLower(layout))) {
        // Tested before each character, so the result never exceeds keyCount and BuildKeys can
        // index the buttons by it. A layout that fits exactly ends the loop without this error.
        if (std::ssize(keys) >= keyCount) {
            Log.Error("Could not create keyboard, ran out of KeyboardButton keys");
            break;
        }
        if (character == "[") {
            if (group) {
                Log.Error("Unexpected '[' character");
            }
            // A second "[" starts the group afresh and loses the letters gathered so far.
            group.emplace();
        } else if (character == "]") {
            // The exchange also ends the group, so that the letters after it are keys of their own
            // again.
            CloseGroup(std::exchange(group, std::nullopt), keys);
        } else if (group) {
            group->push_back(character);
        } else {
            keys.push_back({character});
        }
    }
    return keys;
}

void QuibboKeyboard::Awake() {
    Pointer().Pressed.Subscribe(this, &QuibboKeyboard::OnPointerDown);
    Pointer().DragMoved.Subscribe(this, &QuibboKeyboard::OnDrag);
    Pointer().Released.Subscribe(this, &QuibboKeyboard::OnPointerUp);
    // A finger that slid over from the Enter key is released there.
    Pointer().DragEnded.Subscribe(this, &QuibboKeyboard::OnPointerUp);
}

void QuibboKeyboard::OnEnable() {
    // This event is shared by the whole program, so the keyboard listens only while it is enabled.
    Input::KeyTyped.Subscribe(this, &QuibboKeyboard::OnKeyTyped);
}

void QuibboKeyboard::OnDisable() {
    Input::KeyTyped.Unsubscribe(this);
}

// A physical keyboard must not type into the board behind an open dialog, nor while this keyboard
// is not interactable.
void QuibboKeyboard::OnKeyTyped(const Input::TypedKey& key) const {
    if (!Interactable() || ServiceLocator::UI->IsDialogOpen()) {
        return;
    }
    switch (key.What) {
    case Input::TypedKey::Kind::Backspace:
        return CallIfSet(_callbacks.OnDelete);
    case Input::TypedKey::Kind::Return:
        return OnEnterKeyPressed();
    case Input::TypedKey::Kind::Character:
        // Sub letters can be typed directly as well. A capital counts as its small letter, and
        // characters outside the layout are ignored.
        if (const std::string letter = ToLower(key.Text); Contains(_allLetters, letter)) {
            Type(letter);
        }
        return;
    }
}

void QuibboKeyboard::Init(Callbacks callbacks) {
    _callbacks = std::move(callbacks);
    BuildKeys();
    HoverEnd();
    for (KeyboardButton* const key : {DeleteKey.Get(), HelpKey.Get()}) {
        // A layout may lack either of these keys.
        if (key) {
            key->Init(Guarded(this, &QuibboKeyboard::OnPressed));
        }
    }
}

// Clears first, so that a further Init does not pile up letters. Only keys with sub letters get an
// entry in _subLetters; the touch code takes the mere presence of one as the sign for a popup.
void QuibboKeyboard::BuildKeys() {
    _allLetters.clear();
    _subLetters.clear();
    for (std::size_t index = 0; const auto& [letter, subLetters] :
                                ParseKeyboardLayout(Get<std::string>("keyboardLetters"), LetterKeys.Count())) {
        LetterKeys[index++]->Init(letter, !subLetters.empty());
        _allLetters.push_back(letter);
        for (const std::string& subLetter : subLetters) {
            _subLetters[letter].push_back(subLetter);
            if (!Contains(_allLetters, subLetter)) {
                _allLetters.push_back(subLetter);
            }
        }
    }
}

void QuibboKeyboard::ResetLetterStates() {
    _letterStates.clear();
    RenderLetterStates();
}

void QuibboKeyboard::UpdateLetterStates(const QuibboKnownLetters& updatedLetterStates) {
    // Adds to what earlier guesses told, so letters missing from the update keep their state.
    MergeIn(_letterStates, updatedLetterStates);
    RenderLetterStates();
}

void QuibboKeyboard::RenderLetterStates() {
    for (QuibboKeyboardButton* const key : LetterKeys) {
        key->SetLetterState(ValueOr(_letterStates, key->Letter(), QuibboLetterState::Default));
        // The mark for a key's sub letters is the highest of their states, by the order of the
        // enumerators. Unknown sub letters count as NotUsed, and so does a key that has none.
        QuibboLetterState best = QuibboLetterState::NotUsed;
        if (const auto* const subLetters = FindOrNull(_subLetters, key->Letter())) {
            for (const std::string& letter : *subLetters) {
                best = std::max(best, ValueOr(_letterStates, letter, QuibboLetterState::NotUsed));
            }
        }
        key->SetSubLetterState(best);
    }
}

void QuibboKeyboard::OnPressed(const KeyboardButton& key) const {
    switch (key.KeyType()) {
    case KeyboardKeyType::Letter:
        return Type(key.Letter());
    case KeyboardKeyType::Delete:
        return CallIfSet(_callbacks.OnDelete);
    // The key of type Zoom serves as the help key here.
    case KeyboardKeyType::Zoom:
        return CallIfSet(_callbacks.OnHelp);
    case KeyboardKeyType::Enter:
        return OnEnterKeyPressed();
    }
}

void QuibboKeyboard::OnEnterKeyPressed() const {
    CallIfSet(_callbacks.OnEnter);
}

void QuibboKeyboard::Type(const std::string& letter) const {
    if (_callbacks.OnLetter) {
        _callbacks.OnLetter(letter);
    }
}

// The caller picks the area to test, as a press and a drag use different ones. Where areas
// overlap, the first key in the layout's order wins; outside them all the result is null.
QuibboKeyboardButton* QuibboKeyboard::KeyAt(Vector2 point, Element<> QuibboKeyboardButton::* area) const {
    const auto found = std::ranges::find_if(
        LetterKeys, [&](const QuibboKeyboardButton* key) { return (key->*area)->WorldRect().Contains(point); });
    return found == LetterKeys.end() ? nullptr : *found;
}

void QuibboKeyboard::OnPointerDown(const PointerEvent& finger) {
    if (IsAnotherFinger(finger)) {
        return;
    }
    // A press beside the keys claims nothing, so its release is ignored.
    if (QuibboKeyboardButton* const key = KeyAt(finger.Position, &QuibboKeyboardButton::DownContainer)) {
        _pointerId = finger.PointerId;
        HoverOn(*key, finger.Position);
    }
}

void QuibboKeyboard::OnDrag(const PointerEvent& finger) {
    if (IsAnotherFinger(finger)) {
        return;
    }
    // A finger that arrives without a key under it is treated as if it had just pressed where it
    // is now.
    if (!_curDownKey) {
        OnPointerDown(finger);
    } else if (_subLetters.contains(_curDownKey->Letter())) {
        // With sub letters the finger chooses inside the popup, even above other keys. Once it
        // leaves the popup, the touch is ended and at once begun again on whatever key lies under
        // it.
        _hoverLetter = Hover->HighlightMultiLetter(finger.Position);
        if (!_hoverLetter) {
            HoverEnd();
            OnPointerDown(finger);
        }
    } else if (QuibboKeyboardButton* const key = KeyAt(finger.Position, &QuibboKeyboardButton::DragOverContainer);
               key && key != _curDownKey.Get()) {
        HoverOn(*key, finger.Position);
    }
}

void QuibboKeyboard::OnPointerUp(const PointerEvent& finger) {
    if (finger.PointerId != _pointerId) {
        return; // another finger's, or one that pressed no key
    }
    // Copied because HoverEnd clears it. The touch is over before the callback runs, and a second
    // release event for the same finger no longer matches _pointerId, so the letter is typed once.
    const std::optional<std::string> letter = _hoverLetter;
    HoverEnd();
    if (letter) {
        Type(*letter);
    }
}

void QuibboKeyboard::HoverOn(QuibboKeyboardButton& key, Vector2 point) {
    _curDownKey = &key;
    if (const auto* const subLetters = FindOrNull(_subLetters, key.Letter())) {
        Hover->ShowOn(key, *subLetters, _letterStates);
        // Chooses at once, so that a tap without any drag can already have a letter.
        _hoverLetter = Hover->HighlightMultiLetter(point);
    } else {
        Hover->ShowOn(key, {key.Letter()}, _letterStates);
        _hoverLetter = key.Letter();
    }
}

void QuibboKeyboard::HoverEnd() {
    Hover->SetActive(false);
    _pointerId = NoPointerId;
    _curDownKey = {};
    _hoverLetter.reset();
}

} // namespace glimmer
