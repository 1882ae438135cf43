#pragma once

#include "common/DateTime.h"

#include <optional>
#include <string>

namespace glimmer {

/// The period for which a word of a time-limited board stands, in UTC.
struct QuibboTimeLimitedWord {
    DateTime startTime;
    DateTime endTime;
};

/// The word that is to be guessed on a board now.
struct QuibboActiveBoardWord {
    int gameBoardEtid = 0;
    /// In lower case.
    std::string word;
    /// Its key in the board's saved state: the number of its period, or 0 on a random board.
    int dateOffset = 0;
    std::optional<QuibboTimeLimitedWord> period = {};

    bool IsValid() const { return !word.empty(); }
    bool IsTimeLimited() const { return period.has_value(); }
};

} // namespace glimmer
