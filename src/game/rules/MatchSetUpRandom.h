#pragma once

#include "common/OwnRandom.h"

namespace glimmer {

/// What a new match's letters and board are drawn from. They are made before the match's first command, and no screen
/// draws from this generator, so a lobby that lays itself out again does not change the next match.
inline Random& MatchSetUpRandom() {
    return OwnRandom("MatchSetUp");
}

} // namespace glimmer
