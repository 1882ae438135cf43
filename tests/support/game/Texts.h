#pragma once

#include <string>

namespace glimmer::test {

/// Makes `Loc` serve the game's real English texts, without a start-up.
void UseEnglishTexts();

/// Makes `Loc` serve the game's texts in `locale` ("de"), compiled from the sheets under content/, without a start-up.
void UseTextsOf(std::string locale);

/// Has a test speak as a player of `locale` does: its texts, its figures and dates, and the locale in the preferences
/// when they are there.
void SpeakAs(const std::string& locale);

} // namespace glimmer::test
