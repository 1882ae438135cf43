#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Element.h"
#include "game/quibbo/QuibboLetters.h"

namespace glimmer {

/// A letter key. Its layout chooses the colours for its states.
class QuibboKeyboardButton final : public Behaviour {
public:
    /// Which end of a bubble stands over the key.
    enum class HoverPosition { Left, Center, Right };

    void Init(const std::string& letter, bool hasSubLetters);
    const std::string& Letter() const { return _letter; }
    void SetLetterState(QuibboLetterState state) { Set("letterState", static_cast<int>(state)); }
    /// The best state among the letters of its bubble.
    void SetSubLetterState(QuibboLetterState state) { Set("subLetterState", static_cast<int>(state)); }
    /// The column, of a bubble with that many, that stands over the key.
    int NotchColumn(int columns) const;

    /// Where a finger goes down on the key, and what a sliding finger must enter.
    Element<> DownContainer{this, "downContainer"};
    Element<> DragOverContainer{this, "dragOverContainer"};

private:
    std::string _letter;
};

/// One letter of the bubble.
class QuibboHoverKey final : public Behaviour {
public:
    void SetLetter(const std::string& letter);
    const std::string& Letter() const { return _letter; }
    void SetSelected(bool isSelected) { Set("selected", isSelected); }
    void SetLetterState(QuibboLetterState state) { Set("letterState", static_cast<int>(state)); }

private:
    std::string _letter;
};

/// The bubble over the key that is being touched: its own letter, or a grid of letters to slide to.
class QuibboKeyboardHover final : public Behaviour {
public:
    void ShowOn(const QuibboKeyboardButton& key, const std::vector<std::string>& letters,
                const QuibboKnownLetters& states);
    /// Selects the letter nearest to the finger. Nothing when the finger is too far from all.
    std::optional<std::string> HighlightMultiLetter(Vector2 finger);

private:
    Element<> KeyLayoutGroup{this, "keyLayoutGroup"};
    Template MainKey{this, "mainKey"};
    std::vector<Ref<QuibboHoverKey>> _hoverKeys;
};

} // namespace glimmer
