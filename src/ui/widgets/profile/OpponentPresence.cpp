#include "ui/widgets/profile/OpponentPresence.h"

#include "base/ServiceLocator.h"
#include "game/matches/GameMatchManager.h"

namespace glimmer {

bool OpponentPresence::Read(const Match& match) {
    _isOnline = ServiceLocator::Matches->IsMatchPlayerOnline(match, match.OpponentId());
    return _isOnline;
}

bool OpponentPresence::HasChanged(const Match& match) {
    if (!_ticker.Tick()) {
        return false;
    }
    const bool shown = _isOnline;
    return Read(match) != shown;
}

} // namespace glimmer
