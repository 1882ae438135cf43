/*
 * Draws a letter key and the bubble that opens over it. `ShowOn` fills a pool of cells with
 * letters and places the grid at the key; `HighlightMultiLetter` then picks among those cells as
 * the finger slides, so it depends on what `ShowOn` last set up.
 */
#include "ui/quibbo/keyboard/QuibboKeys.h"

#include "common/Containers.h"
#include "common/Text.h"

namespace glimmer {

namespace {

constexpr int MostLettersInOneRow = 4;

} // namespace

GLIMMER_SCRIPT(QuibboKeyboardButton);
GLIMMER_SCRIPT(QuibboHoverKey);
GLIMMER_SCRIPT(QuibboKeyboardHover);

void QuibboKeyboardButton::Init(const std::string& letter, bool hasSubLetters) {
    _letter = letter;
    SetName("key_" + letter);
    Set("letter", ToUpper(letter));
    Set("hasSubLetters", hasSubLetters);
}

// The offset counts inward from the chosen end and is held within the grid: for Right with 3
// columns, an offset of 1 gives column 1 and an offset of 5 gives column 0. Needs at least one
// column, or the clamp's bounds cross.
int QuibboKeyboardButton::NotchColumn(int columns) const {
    const int last = columns - 1;
    const int offset = Get<int>("hoverPosOffset");
    switch (static_cast<HoverPosition>(Get<int>("hoverPos"))) {
    case HoverPosition::Left:
        return std::clamp(offset, 0, last);
    case HoverPosition::Right:
        return std::clamp(last - offset, 0, last);
    default:
        return last / 2;
    }
}

void QuibboHoverKey::SetLetter(const std::string& letter) {
    _letter = letter;
    Set("letter", ToUpper(letter));
}

void QuibboKeyboardHover::ShowOn(const QuibboKeyboardButton& key, const std::vector<std::string>& letters,
                                 const QuibboKnownLetters& states) {
    const int count = static_cast<int>(letters.size());
    // The pool only grows; cells that a shorter bubble does not need are switched off below.
    while (std::ssize(_hoverKeys) < count) {
        _hoverKeys.push_back(MainKey.Instantiate<QuibboHoverKey>(*KeyLayoutGroup));
    }
    for (int index = 0; const Ref<QuibboHoverKey>& hoverKey : _hoverKeys) {
        hoverKey->SetActive(index < count);
        if (index < count) {
            hoverKey->Set("place", index);
            hoverKey->SetLetter(At(letters, index));
            hoverKey->SetLetterState(ValueOr(states, hoverKey->Letter(), QuibboLetterState::Default));
            hoverKey->SetSelected(count == 1);
        }
        ++index;
    }
    const int rows = count > MostLettersInOneRow ? 2 : 1;
    // Rounds up: 4 letters make one row of 4, 5 letters make two rows of 3.
    const int columns = (count + rows - 1) / rows;
    Set("rows", rows);
    Set("columns", columns);
    Set("notchColumn", key.NotchColumn(columns));
    SetWorldPosition(key.WorldPosition());
    SetActive(true);
}

std::optional<std::string> QuibboKeyboardHover::HighlightMultiLetter(Vector2 finger) {
    // The finger stays below the bubble, so as not to hide it.
    const Vector2 point = finger + Vector2{0, Setting<float>("distOffset")};
    Ref<QuibboHoverKey> nearest;
    // Starting at the threshold makes it the limit too: a cell exactly that far away is not
    // chosen.
    float shortest = Setting<float>("outOfRangeThreshold");
    for (const Ref<QuibboHoverKey>& hoverKey : _hoverKeys) {
        hoverKey->SetSelected(false);
        if (const float distance = (hoverKey->WorldPosition() - point).Magnitude();
            hoverKey->ActiveSelf() && distance < shortest) {
            nearest = hoverKey;
            shortest = distance;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    nearest->SetSelected(true);
    return nearest->Letter();
}

} // namespace glimmer
