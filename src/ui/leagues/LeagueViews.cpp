/*
 * Gives the league screens null-tolerant reads of two sources: the game-side manager from the
 * service locator and the league client inside the social service. Either may be absent on its
 * own, so each function tests what it uses and falls back to null, zero, false or empty text. The
 * asset helpers turn names from the service into paths below the league folder.
 */
#include "ui/leagues/LeagueViews.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "game/leagues/GameLeagueManager.h"
#include "player/Player.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/leagues/LeagueManager.h"

namespace glimmer::LeagueViews {

GameLeagueManager* Game() {
    return ServiceLocator::Leagues.Get();
}

LeagueManager* Service() {
    return ServiceLocator::Social ? ServiceLocator::Social->Leagues().Get() : nullptr;
}

bool IsEnabled() {
    const LeagueManager* const service = Service();
    return service && service->IsEnabled();
}

// Registration counts only while leagues are enabled, so a registered player still reads false
// once they are switched off.
bool IsRegistered() {
    const LeagueManager* const service = Service();
    return service && service->IsEnabled() && service->IsRegistered();
}

const LeagueConfiguration* Configuration() {
    const LeagueManager* const service = Service();
    return service ? service->Configuration() : nullptr;
}

std::string CurrentLeague() {
    const LeagueManager* const service = Service();
    return service ? service->CurrentLeague() : std::string();
}

const LeagueTier* CurrentTier() {
    const LeagueManager* const service = Service();
    // Without a record of me there is no tier, whatever id the service reports as the current
    // league.
    return service && service->Me() ? service->GetLeagueTier(service->CurrentLeague()) : nullptr;
}

const LeagueTier* Tier(std::string_view id) {
    const LeagueManager* const service = Service();
    return service ? service->GetLeagueTier(id) : nullptr;
}

int TierIndex(std::string_view id) {
    const LeagueManager* const service = Service();
    return service ? service->GetLeagueTierIndex(id) : 0;
}

std::shared_ptr<EventLeaderboard> Leaderboard() {
    const LeagueManager* const service = Service();
    return service ? service->LeagueLeaderboard() : nullptr;
}

TimeSpan TimeLeft() {
    const GameLeagueManager* const game = Game();
    // The time comes from the game manager but the configuration from the service, so both must be
    // present.
    return game && Configuration() ? game->TimeTillNextLeague() : TimeSpan::Zero();
}

std::string TimeLeftText(std::string_view soon) {
    const TimeSpan left = TimeLeft();
    return left.TotalSeconds() <= 0 ? std::string(soon) : StringUtils::FormatTime(left, 2);
}

int64_t MyId() {
    // Without a loaded player the id is -1, so callers need no null check of their own.
    return GameState::Player ? GameState::Player->Id() : -1;
}

std::string AssetName(std::string_view name) {
    // A league's own path names its picture by its last part, which is then looked up in the folder asked for.
    constexpr std::string_view LeagueFolder = "UI/Leagues/";
    // "UI/Leagues/Badges/Gold" becomes "Gold". The whole path is checked before the cut, as only
    // its last part is left to check afterwards.
    if (name.starts_with(LeagueFolder) && IsPackagedAssetPath(name)) {
        name = name.substr(name.rfind('/') + 1);
    }
    // A slash that is still here means a path from another folder: "UI/Shop/Gold" gives an empty
    // name.
    if (name.find('/') != std::string_view::npos || !IsPackagedAssetPath(name)) {
        return {};
    }
    return std::string(name);
}

std::string Asset(std::string_view folder, std::string_view name) {
    const std::string plain = AssetName(name);
    // A refused name stays empty instead of becoming a path that ends at the folder.
    return plain.empty() ? std::string() : fmt::format("UI/Leagues/{}/{}", folder, plain);
}

std::string TierName(std::string_view id) {
    // An empty id takes the first entry of TierIds, which gives the key "LeagueName_Beginner1".
    return Loc::alize(LocalizationSheet::Events, fmt::format("LeagueName_{}", id.empty() ? TierIds.front() : id));
}

} // namespace glimmer::LeagueViews
