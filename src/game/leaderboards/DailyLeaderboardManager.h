#pragma once

#include "common/Slot.h"
#include "engine/core/UpdateManager.h"
#include "schema/event_content.pb.h"
#include "services/social/events/EventRecords.h"

#include <map>

namespace glimmer {

/// A board of the day or of the week in force: its event and what it ranks.
struct ActiveDailyLeaderboard {
    EventInstancePtr EventInstance;
    game::DailyLeaderboardType DailyLeaderboardType = game::DailyLeaderboardType_Wins;
};

/// What a finished board pays: the tier (none without one), the place from 1 (-1 when unknown) and the score.
struct DailyLeaderboardReward {
    std::optional<game::BaseEventReward> RewardTier;
    int RewardedRank = -1;
    int Score = 0;
};

/// The reward that an ended board holds for the player, found before it is collected.
struct EndedBoardReward {
    EventInstancePtr EventInstance;
    /// From 1.
    int Rank = -1;
    game::BaseEventReward EventReward;
    int Score = 0;
    bool IsDaily = true;
};

/// What shows the end of a board; the views fill it. Without it the reward is paid unseen.
class DailyLeaderboardPresenter {
public:
    virtual ~DailyLeaderboardPresenter() = default;
    /// `rank` is from 0.
    virtual Task<bool> ShowLeaderboardOver(bool isDaily, game::BaseEventReward rewardTier, int rank, int score,
                                           game::DailyLeaderboardType type) = 0;
    /// `rank` is from 1; `source` is "daily_leaderboard" or "weekly_leaderboard".
    virtual Task<bool> ShowRewardChest(std::string chestType, std::vector<game::Grant> grants, int rank,
                                       std::string source) = 0;
};

/// The boards of the day and of the week: short competitions in one measure of play, each period an event of the
/// event service. The daily board is filled with bots whose scores follow the player's own. It finds the event of
/// each period, records it, submits scores, ranks the board with its bots and pays the rank's tier at the end.
class DailyLeaderboardManager final : public Object, public IUpdateable {
public:
    static constexpr float UpdateFrequency = 30;

    void Init();
    void Update() override;
    float UpdateFrequencySeconds() const override { return UpdateFrequency; }

    /// Takes up the new day's boards from the catalogue read again, and forgets the states of events that it no
    /// longer lists, as a start does.
    Task<> OnDayTurned();
    Task<> RefreshDailyLeaderboard();
    Task<> RefreshWeeklyLeaderboard();
    void CleanupOldEvents();
    bool IsFeatureUnlocked() const;

    const game::DailyLeaderboardComponent& Tuning() const;
    /// The type of a place in the cycle, which wraps; `Wins` for an empty cycle.
    game::DailyLeaderboardType TypeAt(int index, bool isWeekly) const;
    std::string GetNameForDailyLeaderboardType(int index, bool isWeekly) const;
    std::string GetDescForDailyLeaderboardType(int index, bool isWeekly) const;
    std::string GetLockedDescForDailyLeaderboardType(int index, bool isWeekly) const;

    std::map<int64_t, int32_t> GetBotStatesForDailyLeaderboard(game::DailyLeaderboardType type,
                                                               int& estimatedPlayerScore) const;
    /// The event's members and the bots, ranked from 0; `myRank` is the player's place or -1.
    void GetLeaderboardWithBots(std::vector<EventLeaderboardMember>& leaderboardMembers,
                                const EventInstance& eventInstance, game::DailyLeaderboardType leaderboardType,
                                int& myRank);
    /// Higher score first; ties by the smaller id, as the service ranks them.
    bool SortLeaderboardMembers(const EventLeaderboardMember& a, const EventLeaderboardMember& b) const;
    static game::DailyLeaderboardType GetLeaderboardTypeForEventAction(EventScopeConfiguration::EventType eventType);
    static void GetEventType(game::DailyLeaderboardType type, EventScopeConfiguration::EventType& eventType,
                             EventActionType& eventActionType);
    EventInstancePtr HasActiveLeaderboard(game::DailyLeaderboardType type) const;

    /// Sends a score of play to the running board of that type, as the board counts it.
    Task<> SubmitLeaderboardScore(game::DailyLeaderboardType dailyLeaderboardType, int newScore);
    DailyLeaderboardReward GetRewardForEvent(const EventInstance& eventInstance, bool isDaily);
    /// Pays the reward of a finished board once, and shows its end and its chest.
    Task<> TriggerRewardSequence(EventInstancePtr eventInstance, int rewardedRank, game::BaseEventReward rewards,
                                 bool isDaily, int score);
    void ScheduleLocalNotifications() const;

    /// The boards of the player's that have ended and hold a reward, the daily ones first, each with its board
    /// fetched. An ended board without a tier is left out.
    Task<std::vector<EndedBoardReward>> GetEndedBoardRewards();

    std::optional<ActiveDailyLeaderboard> ActiveDailyLeaderboard;
    std::optional<glimmer::ActiveDailyLeaderboard> ActiveWeeklyLeaderboard;

private:
    Task<> Refresh(bool isWeekly);

    bool _checkedOldEvents = false;
    bool _isRefreshingDaily = false;
    bool _isRefreshingWeekly = false;
    std::vector<EventLeaderboardMember> _leaderboardMembers;
    std::map<int64_t, std::map<int64_t, int32_t>> _cachedBotScores;
    std::map<int64_t, double> _updateBotScoresAt;
};

namespace ServiceLocator {
inline Slot<glimmer::DailyLeaderboardManager> DailyLeaderboardManager{"DailyLeaderboardManager"};
inline Slot<glimmer::DailyLeaderboardPresenter> DailyLeaderboardPresenter{"DailyLeaderboardPresenter"};
} // namespace ServiceLocator

} // namespace glimmer
