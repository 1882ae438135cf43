#pragma once

#include "game/rules/MatchState.h"

namespace glimmer {

/// How a multiplier is drawn.
struct ModifierLook {
    /// What layouts call it.
    std::string Name = "None";
    /// Its abbreviation in the player's language.
    std::string Caption = {};
};

ModifierLook LookOf(LetterSlotModifier modifier);

} // namespace glimmer
