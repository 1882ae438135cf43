#pragma once

#include <functional>

namespace glimmer::test {

/// Does what somebody who has never seen the game would do next: follows the tutorial's hand, acknowledges what is
/// said, spells the word that is asked for, or else plays a turn. It runs until there is such a thing to do, and
/// throws if none comes. `beforeActing` sees each such moment, and stops the act by answering false.
void TakeNextStep(const std::function<bool()>& beforeActing = [] { return true; });

} // namespace glimmer::test
