#pragma once

#include "common/Slot.h"
#include "engine/core/UpdateManager.h"
#include "schema/event_content.pb.h"
#include "services/social/events/EventRecords.h"

namespace glimmer {

/// What shows the chest of a score event's reward; the views fill it. Without it the reward is paid unseen.
class ScoreEventPresenter {
public:
    virtual ~ScoreEventPresenter() = default;
    /// `source` is "high_score" or "total_score"; `rank` is from 1.
    virtual Task<> DisplayEventChest(std::string chestType, std::vector<game::Grant> grants, int rank,
                                     std::string source) = 0;
};

/// The rank reward of an ended event: the tier (none without one) and the place from 1 (-1 when unknown).
struct ScoreEventReward {
    std::optional<game::BaseEventReward> RewardTier;
    int RewardedRank = -1;
};

/// One of the two kinds of score event, whose games are solo boards ranked on the event's board: the best game counts
/// in a high-score event, the sum of all games in a total-score event. The state is the player's and the service's.
class ScoreEventManager : public Object, public IUpdateable {
public:
    static constexpr float UpdateFrequency = 30;

    void Init();
    void Update() override;
    /// A new day looks again, as a start does, for kept events that the service no longer lists.
    void OnDayTurned() { _checkedOldEvents = false; }
    float UpdateFrequencySeconds() const override { return UpdateFrequency; }

    bool IsFeatureUnlocked() const;
    /// The running event of this kind, or null.
    EventInstancePtr HasActiveLeaderboard() const;
    /// Whether the running event can be played for free now.
    bool HasFreePlay() const;
    /// The player's entered games in the event (0 without an entry).
    int NumTries(int64_t eventId) const;
    int NumFreeTries() const;
    int TicketCost() const;
    const google::protobuf::RepeatedPtrField<game::BaseEventReward>& Rewards() const;

    /// Sends what a finished game adds to the running event. False when nothing was taken.
    Task<bool> SubmitLeaderboardScore(int newScore);
    ScoreEventReward GetRewardForEvent(const EventInstance& eventInstance) const;
    /// Pays the reward of an ended event once, while the player still has an entry in it, and shows its chest.
    Task<> TriggerRewardSequence(EventInstancePtr eventInstance, int rewardedRank,
                                 std::optional<game::BaseEventReward> rewardTier);
    void ScheduleLocalNotifications() const;

    /// The id of the local match under which every game of the kind is played.
    const char* MatchId() const;
    bool IsHighScore() const { return _isHighScore; }

protected:
    explicit ScoreEventManager(bool isHighScore) : _isHighScore(isHighScore) {}

private:
    bool HasEntry(int64_t eventId) const;
    int FeatureEtid() const;

    bool _isHighScore;
    bool _checkedOldEvents = false;
};

class HighScoreEventManager final : public ScoreEventManager {
public:
    static constexpr char HighScoreMatchId[] = "high_score_event";

    HighScoreEventManager() : ScoreEventManager(true) {}
    /// Enters the event's game, or resumes it.
    Task<> PlayHighScoreEvent(std::string source, int64_t eventId, bool isRv);
};

class TotalScoreEventManager final : public ScoreEventManager {
public:
    static constexpr char TotalScoreMatchId[] = "total_score_event";

    TotalScoreEventManager() : ScoreEventManager(false) {}
    Task<> PlayTotalScoreEvent(std::string source, int64_t eventId, bool isRv);
};

namespace ServiceLocator {
inline Slot<glimmer::HighScoreEventManager> HighScoreEventManager{"HighScoreEventManager"};
inline Slot<glimmer::TotalScoreEventManager> TotalScoreEventManager{"TotalScoreEventManager"};
inline Slot<glimmer::ScoreEventPresenter> ScoreEventPresenter{"ScoreEventPresenter"};
} // namespace ServiceLocator

} // namespace glimmer
