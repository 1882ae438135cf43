#pragma once

#include "ui/lobby/Ticker.h"

namespace glimmer {

struct Match;
class PlayerProfile;

/// Whether an opponent shows as online, followed by the clock while a view shows it: people come and go, and a bot is
/// about only for a while after it has moved. The opponent is a match's, or a player found to challenge.
class OpponentPresence {
public:
    /// Whether they are online now, which the view shows from here on.
    bool Read(const Match& match);
    bool Read(const PlayerProfile& profile);
    /// Looked at once a second: true when they have come or gone since the view last read it.
    bool HasChanged(const Match& match) { return Follow(match); }
    bool HasChanged(const PlayerProfile& profile) { return Follow(profile); }
    bool IsOnline() const { return _isOnline; }

private:
    template <class Opponent>
    bool Follow(const Opponent& opponent) {
        if (!_ticker.Tick()) {
            return false;
        }
        const bool shown = _isOnline;
        return Read(opponent) != shown;
    }

    Ticker _ticker{1s};
    bool _isOnline = false;
};

} // namespace glimmer
