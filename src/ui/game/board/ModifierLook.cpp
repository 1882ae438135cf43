/*
 * Pairs each of the four multipliers with its layout name and with the caption that the default
 * board component holds for the player's language.
 */
#include "ui/game/board/ModifierLook.h"

#include "game/rules/MatchTunings.h"
#include "ui/game/board/ByLocale.h"

namespace glimmer {

ModifierLook LookOf(LetterSlotModifier modifier) {
    switch (modifier) {
    case SlotModifier::DoubleLetter:
        return {"DoubleLetter", InPlayersLanguage(DefaultBoardComponent().double_letter_by_locale())};
    case SlotModifier::TripleLetter:
        return {"TripleLetter", InPlayersLanguage(DefaultBoardComponent().triple_letter_by_locale())};
    case SlotModifier::DoubleWord:
        return {"DoubleWord", InPlayersLanguage(DefaultBoardComponent().double_word_by_locale())};
    case SlotModifier::TripleWord:
        return {"TripleWord", InPlayersLanguage(DefaultBoardComponent().triple_word_by_locale())};
    default:
        // Another modifier gets the struct's defaults, the name "None" and an empty caption.
        return {};
    }
}

} // namespace glimmer
