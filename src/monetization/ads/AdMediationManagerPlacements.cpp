/*
 * Looks up ad placements in _settings and ranks the loaded ads by what they pay. Placements are
 * kept in lists under a friendly name, and the order of a list is its priority, since look-ups for
 * a single placement take the first match. A remote override leaves the old entry in place and
 * adds a copy under the new id, so that the look-ups by ad unit, including the one that tells
 * whether it is high-CPM, work for the new id as well.
 */
#include "monetization/ads/AdMediationManager.h"

#include "base/configuration/RemoteConfigurationManager.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdMediationManager"};

} // namespace

// Returns a copy, so filtering leaves the settings alone and a caller's loop is not disturbed when
// AssertOverrideExists changes the list. An unknown name gives an empty list.
AdPlacements AdMediationManager::GetMappedPlacements(const std::string& friendlyPlacementName,
                                                     bool excludeDisabledPlacements) const {
    const auto found = _settings.Placements.find(friendlyPlacementName);
    AdPlacements placements = found == _settings.Placements.end() ? AdPlacements() : found->second;
    if (excludeDisabledPlacements) {
        std::erase_if(placements, [](const AdPlacementSettings& placement) { return !placement.Enabled; });
    }
    return placements;
}

std::optional<AdPlacementSettings>
AdMediationManager::GetFirstEnabledMappedPlacement(const std::string& friendlyPlacementName) const {
    const AdPlacements enabled = GetMappedPlacements(friendlyPlacementName, true);
    return enabled.empty() ? std::nullopt : std::optional(enabled.front());
}

// Searches the lists of every friendly name, disabled placements included, so one ad unit can come
// back more than once.
AdPlacements AdMediationManager::GetPlacementsFromAdUnitId(const std::string& adUnitId) const {
    AdPlacements found;
    for (const auto& [friendlyName, placements] : _settings.Placements) {
        std::ranges::copy_if(placements, std::back_inserter(found),
                             [&](const AdPlacementSettings& placement) { return placement.PlacementName == adUnitId; });
    }
    return found;
}

std::string AdMediationManager::GetStatsPlacementName(const AdPlacementSettings& placement) {
    return placement.PlacementStatsName.empty() ? placement.PlacementName : placement.PlacementStatsName;
}

std::optional<std::string> AdMediationManager::GetStatsPlacementNameFromAdUnitId(const std::string& adUnitId) const {
    const AdPlacements placements = GetPlacementsFromAdUnitId(adUnitId);
    return placements.empty() ? std::nullopt : std::optional(GetStatsPlacementName(placements.front()));
}

// The first placement found for the ad unit decides. An unknown ad unit gives nullopt, which never
// equals the text, so it counts as not high-CPM.
bool AdMediationManager::IsAdUnitHighcpm(const std::string& adUnitId) const {
    return GetStatsPlacementNameFromAdUnitId(adUnitId) == "highcpm";
}

std::string AdMediationManager::GetDefaultRewardedAdId() const {
    return GetFirstAdUnitId(AdPlacementRewardedVideo, "rewarded");
}

std::string AdMediationManager::GetDefaultInterstitialAdId() const {
    return GetFirstAdUnitId(AdPlacementOtherInterstitial, "interstitial");
}

std::string AdMediationManager::GetHighCPMRewardedAdId() const {
    return GetFirstAdUnitId(AdPlacementHighCPMRewardedVideo, "highcpm rewarded");
}

std::string AdMediationManager::GetHighCPMInterstitialAdId() const {
    return GetFirstAdUnitId(AdPlacementHighCPMInterstitial, "highcpm interstitial");
}

std::string AdMediationManager::GetFirstAdUnitId(const std::string& friendlyPlacementName,
                                                 std::string_view description) const {
    if (const auto placement = GetFirstEnabledMappedPlacement(friendlyPlacementName)) {
        return placement->PlacementName;
    }
    Log.Error("failed to find enabled {} placement for {}", description, friendlyPlacementName);
    return {};
}

/// The id that the remote configuration puts in the place of this one, or else the same.
std::string AdMediationManager::ApplyOverride(const std::string& adUnitId) {
    // For an id of unit1 the key is unit1_override; an empty value means that there is no
    // override.
    const std::string overrideAdId = RemoteString(adUnitId + "_override");
    if (overrideAdId.empty()) {
        return adUnitId;
    }
    AssertOverrideExists(adUnitId, overrideAdId);
    return overrideAdId;
}

/// The copy goes to the front of its list, so that every later look-up finds it first.
void AdMediationManager::AssertOverrideExists(const std::string& adUnitId, const std::string& overrideAdId) {
    // This runs on each load of an overridden id, so an override that is already listed must not
    // be added again.
    if (!GetPlacementsFromAdUnitId(overrideAdId).empty()) {
        return;
    }
    const AdPlacements originals = GetPlacementsFromAdUnitId(adUnitId);
    if (originals.empty()) {
        Log.Error("Failed to assert override, failed to find clone");
        return;
    }
    // Refers to the copy in originals, not to the list itself, so the insert below cannot
    // invalidate it.
    const AdPlacementSettings& original = originals.back();
    // The friendly name stored in the placement must be a key of the map, or at() throws.
    AdPlacements& list = _settings.Placements.at(original.PlacementFriendlyName);
    // The copy is enabled even when the original is not, so GetFirstEnabledMappedPlacement can
    // return it.
    list.insert(list.begin(), AdPlacementSettings{.PlacementName = overrideAdId,
                                                  .PlacementFriendlyName = original.PlacementFriendlyName,
                                                  .PlacementPosition = original.PlacementPosition,
                                                  .PlacementStatsName = original.PlacementStatsName,
                                                  .Enabled = true});
    Log.Info("Added override for {} as {}", adUnitId, overrideAdId);
}

/// The best-paying ad that was loaded, of one format or of any. A rewarded ad wins a tie.
const AdMediationManager::AvailableVideoInventory*
AdMediationManager::GetBestInventory(std::optional<AdFormat> format) const {
    // The pointer leads into _loadedInventory and is good only while its entry stays there. It is
    // null when nothing of the format has been loaded.
    return GetBestInventory(_loadedInventory, format);
}

const AdMediationManager::AvailableVideoInventory*
AdMediationManager::GetBestInventory(const std::map<std::string, AvailableVideoInventory>& among,
                                     std::optional<AdFormat> format) {
    // Pairs compare by CPM first and then by format: at a CPM of 4, a rewarded ad ranks as (4,
    // true) above an interstitial's (4, false). Between equal pairs the ad unit that comes first
    // in the map stays.
    const auto rank = [](const AvailableVideoInventory& entry) {
        return std::pair(entry.CPM, entry.Format == AdFormat::Rewarded);
    };
    const AvailableVideoInventory* best = nullptr;
    for (const auto& [adUnitId, entry] : among) {
        if ((!format || entry.Format == format) && (!best || rank(entry) > rank(*best))) {
            best = &entry;
        }
    }
    return best;
}

// Logs two sample rankings without touching the loaded ads. Best1 compares A at 1 with B at 6 and
// gives B; Best2 looks at all four and gives B again, as 6 beats the 4 of D. The samples include
// interstitials, so best is not null in either case.
void AdMediationManager::TestAdInventory() const {
    std::map<std::string, AvailableVideoInventory> inventory;
    for (const AvailableVideoInventory& entry :
         {AvailableVideoInventory{AdFormat::Interstitial, "A", 1},
          AvailableVideoInventory{AdFormat::Interstitial, "B", 6}, AvailableVideoInventory{AdFormat::Rewarded, "C", 3},
          AvailableVideoInventory{AdFormat::Rewarded, "D", 4}}) {
        inventory.insert_or_assign(entry.AdUnitId, entry);
    }
    for (const auto& [line, format] :
         {std::pair<const char*, std::optional<AdFormat>>{"Best1", AdFormat::Interstitial}, {"Best2", std::nullopt}}) {
        const AvailableVideoInventory* const best = GetBestInventory(inventory, format);
        Log.Info("{} {} {}", line, best->AdUnitId, best->CPM);
    }
}

} // namespace glimmer
