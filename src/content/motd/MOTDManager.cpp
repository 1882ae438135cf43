/*
 * Parses the stored text into a sorted list of messages once a player is present, and filters that
 * list on request. `Init` only stores the text, so `OnPlayerLoaded` must follow it, and may run
 * again to rebuild the list from the same text. `IsToBeShown` decides both what `GetRelevantMOTDs`
 * returns and whether an arriving message raises the unseen flag.
 */
#include "content/motd/MOTDManager.h"

#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"

#include <algorithm>
#include <compare>
#include <iterator>

namespace glimmer {
namespace {

constexpr Logger Log{"MOTDManager"};

// `AlwaysLive` lifts the install date test alone; the live date, the expiry and the requirements
// still apply.
bool IsToBeShown(const MOTD& motd) {
    return motd.IsRelevantToPlayer() && motd.IsLive() && !motd.IsExpired() &&
           RequirementManager::CheckVisibleAndUnlocked(motd.Requirements);
}

} // namespace

void MOTDManager::Init(std::string rawJson) {
    _rawJson = std::move(rawJson);
    _allMotds.clear();
}

void MOTDManager::OnPlayerLoaded() {
    // Read again on a new day, the messages are read afresh.
    _allMotds.clear();
    _hasUnseenMOTD = false;
    if (_rawJson.empty()) {
        return;
    }
    try {
        const Json messages = ParseJson(_rawJson);
        if (!messages.is_array()) {
            return;
        }
        for (const Json& raw : messages) {
            if (!raw.is_object()) {
                Log.Error("MOTD was not an object ");
            } else if (std::optional<MOTD> motd = MOTD::Parse(raw)) {
                AddMOTD(std::move(*motd));
            } else {
                Log.Error("Failed to parse motd");
            }
        }
        // The sort is stable, so messages with equal live dates keep the order of the text.
        std::ranges::stable_sort(_allMotds,
                                 [](const MOTD& x, const MOTD& y) { return CompareMOTDsByLiveTime(x, y) < 0; });
    } catch (const std::exception& error) {
        Log.Error("Caught error parsing MOTDs {}", error.what());
    }
}

void MOTDManager::AddMOTD(MOTD parsed) {
    // Both tests must run before the move below empties `parsed`.
    if (!parsed.HasBeenSeen() && IsToBeShown(parsed)) {
        _hasUnseenMOTD = true;
    }
    _allMotds.push_back(std::move(parsed));
}

int MOTDManager::CompareMOTDsByLiveTime(const MOTD& x, const MOTD& y) {
    // The operands are swapped to put the newest first: for `x` live on day 5 and `y` on day 3, `y
    // <=> x` is less, and the result is -1.
    const auto order = y.LiveDate <=> x.LiveDate;
    return std::is_lt(order) ? -1 : std::is_gt(order) ? 1 : 0;
}

std::vector<MOTD> MOTDManager::GetRelevantMOTDs() const {
    std::vector<MOTD> relevant;
    // The filter runs anew on each call, so the result follows the clock and the player's
    // progress.
    std::ranges::copy_if(_allMotds, std::back_inserter(relevant), IsToBeShown);
    return relevant;
}

} // namespace glimmer
