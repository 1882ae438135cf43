#pragma once

#include <string>

namespace glimmer::test {

/// Makes `Loc` serve the game's real English texts, without a start-up.
void UseEnglishTexts();

/// Makes `Loc` serve the texts of every language, compiled from content/, and chooses `locale` among them.
void UseTexts(const std::string& locale);

} // namespace glimmer::test
