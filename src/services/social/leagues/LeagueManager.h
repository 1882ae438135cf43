#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "services/ServiceCommand.h"
#include "services/social/PlayerProfile.h"
#include "services/social/events/EventRecords.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/leagues/LeagueReward.h"

#include <memory>
#include <optional>
#include <string>

namespace glimmer {

class ITimeProvider;
class SocialManager;
struct InitSocialResult;

/// The social service's league client: the league configuration of this run, my league state as the service last
/// described it (my profile), and the board of the league I am in. The game-side league manager is the only one that
/// sends; screens read. A new social start-up makes a new one, and a new day's start-up answer is read again into it.
class LeagueManager final : public Object, public ILeaderboardContainer {
public:
    /// Reads the init answer's "League" and "LeagueLeaderboard" sections. Without a usable "League" leagues stay off.
    void Init(Ref<glimmer::SocialManager> social, const InitSocialResult& result,
              std::shared_ptr<const ITimeProvider> provider);
    /// Offline: no configuration, no board, and my profile is the offline player.
    void InitDisabled(Ref<glimmer::SocialManager> social, const InitSocialResult& fauxResult);

    bool IsEnabled() const { return _isEnabled; }
    /// Null while leagues are off.
    const LeagueConfiguration* Configuration() const { return _configuration ? &*_configuration : nullptr; }
    /// -1 while leagues are off; else the season of the game's time, season 1 starting at `RecurBaseTime`.
    int CurrentSeason() const;
    /// The season in which the service last counted me.
    int PlayerSeason() const { return _currentPlayer ? _currentPlayer->LeagueSeason : 0; }
    /// My tier's id; empty until I am registered.
    std::string CurrentLeague() const { return _currentPlayer ? _currentPlayer->CurrentLeague : std::string(); }
    /// My points this season; 0 when the service has none for me.
    int LeaguePoints() const { return _currentPlayer ? _currentPlayer->LeaguePoints : 0; }
    bool IsRegistered() const { return _currentPlayer && !_currentPlayer->CurrentLeague.empty(); }
    /// Replaced by every answer: look it up again after a wait.
    const PlayerProfilePtr& Me() const { return _currentPlayer; }
    int64_t PlayerId() const override { return _currentPlayer ? _currentPlayer->PlayerId : -1; }
    /// My league's board; null until one is loaded. It is replaced, not refilled, by a refresh.
    const std::shared_ptr<EventLeaderboard>& LeagueLeaderboard() const { return _leagueLeaderboard; }
    /// The clock of the seasons: the game's time, without the developer tools' shift.
    const ITimeProvider* TimeProvider() const { return _timeProvider.get(); }

    // Lookups by exact id. Null, or index 0, without a configuration or a matching tier.
    const LeagueTier* GetLeagueTier(std::string_view name) const;
    int GetLeagueTierIndex(std::string_view name) const;
    LeagueRewardPtr GetRewardForSeason(int season) const;
    LeagueRewardPtr GetFirstUnclaimedReward() const;

    // The league service's commands. Each answers the service's success; its answer's profile replaces mine whatever
    // it says, and a transport failure faults the task.
    Task<bool> RegisterForLeagues();
    /// Negative amounts are sent as they are.
    Task<bool> UpdateScore(int amount);
    /// As `UpdateScore`, under a key that the service counts once, as a request sent again carries it.
    Task<ServiceResponse> ReportScore(int amount, std::string deedKey);
    /// Tells the service that the season's result was seen; the player command pays it.
    Task<bool> ClaimLeagueReward(LeagueRewardPtr rewardTier);
    /// As `ClaimLeagueReward` for the season, under a key that the service takes once, as a request sent again carries
    /// it.
    Task<ServiceResponse> ReportClaim(int season, std::string deedKey);
    Task<bool> RefreshLeaderboard();
    /// One of the development backend's actions: "FillLeagueWithBots", "SimulateEnd", "AddLeagueTier", "SubLeagueTier".
    Task<bool> AdminAction(std::string actionType);

    // Called back by the commands.
    void UpdateMyState(PlayerProfilePtr me);
    /// Replaces the board, unless the object has no event id or no scores.
    void LoadLeagueLeaderboard(const Json& raw);

    /// Raised after my profile was replaced.
    Event<PlayerProfilePtr> OnMyProfileUpdated;
    /// Raised after my league's board was replaced by a loaded one, also by one that was read only in part.
    Event<> OnLeaderboardReplaced;

private:
    PlayerProfilePtr _currentPlayer;
    Ref<glimmer::SocialManager> _socialManager;
    bool _isEnabled = false;
    std::optional<LeagueConfiguration> _configuration;
    std::shared_ptr<const ITimeProvider> _timeProvider;
    std::shared_ptr<EventLeaderboard> _leagueLeaderboard;
};

} // namespace glimmer
