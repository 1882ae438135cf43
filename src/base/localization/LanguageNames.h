#pragma once

#include <string>
#include <string_view>

namespace glimmer::Loc {

/// A language of the game, by its code ("fr"), named in the player's language: "Francés" on its own, "francés" where a
/// sentence takes it in Spanish. A language that the game does not speak keeps its own name.
std::string LanguageName(std::string_view locale, bool inSentence);

} // namespace glimmer::Loc
