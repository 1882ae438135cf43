#pragma once

#include "content/motd/MOTD.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace glimmer {

/// Keeps the messages of the day that discovery and live-ops deliver, and tells which are to be shown now.
class MOTDManager final : public Object {
public:
    /// Keeps discovery's text for `OnPlayerLoaded`: parsing needs the player's templates.
    void Init(std::string rawJson);
    void OnPlayerLoaded();
    void AddMOTD(MOTD parsed);

    /// Below zero when `x` went live after `y`, so that the newest comes first.
    static int CompareMOTDsByLiveTime(const MOTD& x, const MOTD& y);

    /// Seen ones included: discovery's newest first, then those added since.
    std::vector<MOTD> GetRelevantMOTDs() const;

    /// Set when a relevant, unseen message arrives, and cleared when the messages are shown.
    bool HasUnseenMOTD() const { return _hasUnseenMOTD; }
    void ClearUnseenMOTD() { _hasUnseenMOTD = false; }

private:
    std::vector<MOTD> _allMotds;
    std::string _rawJson;
    bool _hasUnseenMOTD = false;
};

} // namespace glimmer
