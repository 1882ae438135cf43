#pragma once

#include <string>

namespace glimmer {

/// The language that the player has chosen. English until there is a choice, or preferences to hold one; never empty.
std::string PreferredLocale();

} // namespace glimmer
