#pragma once

namespace glimmer::test {

/// Makes `Loc` serve the game's real English texts, without a start-up.
void UseEnglishTexts();

} // namespace glimmer::test
