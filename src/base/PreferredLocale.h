#pragma once

#include <string>

namespace glimmer {

class Culture;

/// The language that the player has chosen. English until there is a choice, or preferences to hold one; never empty.
std::string PreferredLocale();

/// The culture of that language, in whose alphabetical order the game lists names.
Culture PreferredCulture();

} // namespace glimmer
