#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/UpdateManager.h"
#include "game/ServiceOutbox.h"
#include "services/social/LiveOpsManager.h"
#include "services/social/PlayerProfile.h"
#include "services/social/leagues/LeagueReward.h"

#include <map>
#include <string>
#include <string_view>

namespace glimmer {

class LeagueManager;
struct LeagueConfiguration;
struct LeagueTier;

/// The names of the actions for which the game's own code awards league points.
namespace LeagueAction {
inline constexpr char CompleteLeagueTutorial[] = "CompleteLeagueTutorial";
inline constexpr char WinMatch[] = "WinMatch";
inline constexpr char WinMatchDuelJourney[] = "WinMatchDJ";
inline constexpr char CompleteDailyChallenge[] = "CompleteDaily";
} // namespace LeagueAction

/// The game's side of weekly leagues. It keeps no league state: every answer comes from the league client, the saved
/// player and the game's clock. It registers the player once leagues unlock, keeps the board fresh, walks the ladder,
/// picks the league shown for bots, finds results still to be shown, schedules the reminders, turns actions into
/// league points and sends them.
class GameLeagueManager final : public Object, public IUpdateable {
public:
    static constexpr float UpdateFrequency = 3;
    /// The ending-soon reminder falls on the local day this long before the season's end, at 17:00.
    static constexpr int ReminderHoursBeforeEnd = 36;
    static constexpr int ReminderLocalHour = 17;
    /// Above 0 once the league tutorial has been shown.
    static constexpr char TutorialAutoPromptFlag[] = "LeaguesTutorialAutoPrompt";

    /// Null before the social service has started.
    LeagueManager* Service() const;
    bool IsEnabled() const;
    bool IsRegistered() const;
    /// My tier; null while leagues are off, before I am registered, and when the configuration lacks my tier.
    const LeagueTier* CurrentTier() const;
    /// My place on the board from 1; 0 when I am not on the loaded board; -1 while off, unregistered or without one.
    int Position() const;
    /// Until the player's season ends, by the game's clock without the developer tools' shift. Zero without a
    /// configuration.
    TimeSpan TimeTillNextLeague() const;
    /// The end of the season that the player plays in, in Unix seconds: the current one, or the next when the service
    /// ended the current one early. 0 without a configuration.
    int64_t SeasonEndUnixSeconds() const;

    Task<bool> Init();
    /// Starts the periodic update while leagues are on.
    void OnSessionStart();
    void Update() override;
    float UpdateFrequencySeconds() const override { return UpdateFrequency; }

    /// Registers once leagues are on and unlocked and I have no tier; false without a request otherwise.
    Task<bool> RegisterIfRequired();
    Task<bool> RefreshLeaderboard();
    /// Has the next update refresh the board, when one is loaded.
    void DirtyLeaderboard();

    // The ladder, lowest tier first. An id that no tier has counts as the lowest.
    int GetLeagueIndex(std::string_view league) const;
    const LeagueTier* GetPreviousLeague(std::string_view currentLeague) const;
    const LeagueTier* GetNextLeague(std::string_view currentLeague) const;

    /// The highest tier that a bot's league may step into this season.
    std::string GetMaxBotLeague() const;
    /// The tier shown for a bot opponent of a player in `currentLeague`: from two below to two above, by its id.
    std::string GetBotLeague(const PlayerProfile& botProfile, const std::string& currentLeague) const;

    /// The first result that neither the service nor the saved player has recorded as claimed, and whose claim is not
    /// on its way to the service.
    LeagueRewardPtr GetFirstUnclaimedReward() const;
    /// Counts the end-of-season sequence as seen and tells the service, whether it holds the claim; false for no
    /// reward. A reward paid on the device went to the service with its payment (`ClaimLeagueRewardsCommand`); one
    /// that paid nothing is kept as it is told, and told again after a crash.
    Task<bool> MarkLeagueRewardSeen(LeagueRewardPtr lr, int score);

    /// The season's end, and the ending-soon reminder at 17:00 local on the day 36 hours before it.
    void ScheduleLocalNotifications();
    /// That reminder's time, in UTC, for a season that ends at `seasonEnd` (UTC).
    static DateTime EndingSoonReminderTime(DateTime seasonEnd);
    bool ShouldShowLeagueContent() const;

    // Developer tools: each asks the development backend, then marks the board for a refresh.
    Task<bool> AdminFillLeagueWithBots();
    Task<bool> AdminFinishLeague();
    Task<bool> AdminIncreaseLeague();
    Task<bool> AdminDecreaseLeague();

    // Points.

    /// The live-ops multiplier of an action: 1 plus the excess of every running effect that names it or "*".
    double GetModifierForAction(std::string_view action) const;
    /// -1 for no points: an action without an entry in the scoring table, or fewer than one point.
    int GetLeaguePointsForAction(std::string_view action, int quantity, bool includeBoost) const;
    int GetLeaguePointsForWinChallenges(std::string_view difficulty, int stakeAmount) const;
    /// Awards one occurrence of the action, times `baseMultiplier`, boosted.
    Task<bool> LogLeagueAction(std::string action, int baseMultiplier);
    /// Awards a number of points, times `baseMultiplier`, boosted; `logAction` names the source.
    Task<bool> GivePoints(int points, int baseMultiplier, std::string logAction);
    /// Sends the amount as it is, and does the bookkeeping of every award.
    Task<bool> UpdateScore(int amount);

    // The rule itself, on what the lookups above find.

    /// 1 plus (multiplier - 1) of every league-points effect of the instances that names the action or "*" and whose
    /// requirements the active player meets.
    static double ModifierFrom(const std::vector<LiveOpsInstancePtr>& activeInstances, std::string_view action);
    /// The last scoring entry of the action times the quantity, scaled by the modifier (rounded half to even); -1 for
    /// no entry, no configuration or fewer than one point before scaling.
    static int PointsFrom(const LeagueConfiguration* configuration, std::string_view action, int quantity,
                          double modifier);
    /// The active player's booster on `points`, when one runs at `now`: (100 + percent) / 100 of them, rounded half
    /// to even. The points unchanged otherwise.
    static int ApplyBoost(int points, DateTime now);

private:
    Task<bool> AdminAction(std::string actionType);
    static Task<ServiceOutbox::Delivery> SendKeptScore(game::ServiceOutboxEntry entry);
    static Task<ServiceOutbox::Delivery> SendKeptClaim(game::ServiceOutboxEntry entry);
    /// The key of the season's claim that the save keeps for the service; empty when it keeps none.
    static std::string KeptClaimOf(int season);
    Task<ServiceOutbox::Delivery> PostClaim(int season);

    /// The points that the device has granted and the league has not yet answered.
    ServiceOutbox _outbox{game::ServiceOutboxEntry::kLeagueScore, &GameLeagueManager::SendKeptScore};
    /// The seasons' claims that the device has made and the league has not yet answered.
    ServiceOutbox _claims{game::ServiceOutboxEntry::kLeagueRewardClaim, &GameLeagueManager::SendKeptClaim};
    /// The claims that the seasons' payments sent in this run, by season.
    std::map<int, Task<ServiceOutbox::Delivery>> _claimsSent;
};

namespace ServiceLocator {
inline Slot<glimmer::GameLeagueManager> Leagues{"Leagues"};
} // namespace ServiceLocator

} // namespace glimmer
