#pragma once

#include "ui/lobby/Ticker.h"

namespace glimmer {

struct Match;

/// Whether a match's opponent shows as online, followed by the clock while a view shows it: people come and go, and
/// a bot is about only for a while after it has moved.
class OpponentPresence {
public:
    /// Whether they are online now, which the view shows from here on.
    bool Read(const Match& match);
    /// Looked at once a second: true when they have come or gone since the view last read it.
    bool HasChanged(const Match& match);
    bool IsOnline() const { return _isOnline; }

private:
    Ticker _ticker{1s};
    bool _isOnline = false;
};

} // namespace glimmer
