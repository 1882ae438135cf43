#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/UpdateManager.h"
#include "schema/meta_state.pb.h"
#include "schema/templates.pb.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace glimmer {

class Player;

/// One quantity that the game reports with a scoring action, such as the points of a turn.
struct AchievementScoreValue {
    game::AchievementScoreRequirementType Type = game::TestRequirement;
    std::variant<int, std::string> Value = 0;
};

/// What a reporter passes: nothing at all for the actions that report no values.
using AchievementScoreValues = std::optional<std::vector<AchievementScoreValue>>;

/// How one achievement was scored by a report.
struct AchievementScoreResult {
    const game::EntityTemplate* AchievementEt = nullptr;
    int ScoreBefore = 0;
    /// What was added, after the cap.
    int ScoreInc = 0;
    /// Those of the all-list first; a requirement appears once for each value that passed it.
    std::vector<game::AchievementScoreRequirement> PassingScoreRequirements;
    std::vector<AchievementScoreValue> PassingScoreValues;

    bool ContainsPassingValueType(game::AchievementScoreRequirementType type) const;
};

/// A group's view of its members and of the player's state for it.
class AchievementGroup {
public:
    AchievementGroup(int groupEtid, const game::EntityTemplate* groupEt) : _etid(groupEtid), _groupEt(groupEt) {}

    int Etid() const { return _etid; }
    /// Null when the content lacks the group's template.
    const game::EntityTemplate* GroupEt() const { return _groupEt; }
    /// Empty for a missing template.
    const game::AchievementGroupComponent& Component() const;
    /// Its members, in the content's order.
    const std::vector<const game::EntityTemplate*>& AchievementEts() const { return _achievementEts; }
    void Add(const game::EntityTemplate* achievementEt) { _achievementEts.push_back(achievementEt); }

    /// The active player's state for the group, or null.
    const game::AchievementGroupState* State() const;
    /// The single id of an older save first, then the set; empty without a state.
    std::vector<int> ActiveAchievementEtids() const;
    /// The templates of those ids that the content has.
    std::vector<const game::EntityTemplate*> ActiveAchievementEts() const;
    /// The first of them, or null.
    const game::EntityTemplate* ActiveAchievementEt() const;

private:
    int _etid;
    const game::EntityTemplate* _groupEt;
    std::vector<const game::EntityTemplate*> _achievementEts;
};

/// Where the game reports what the player did, for achievements. It decides which achievements are active, scores
/// those whose action and requirements match a report, resets scores at the end of a day or when a report misses,
/// and reads the tiers for the views. It keeps no progress of its own: the player's record holds it, and only the
/// achievement commands change it. Main thread only.
class AchievementsManager final : public Object, public IUpdateable {
public:
    // Life cycle

    /// Sorts the achievement templates into plain ones, groups and seasons, and begins the updates.
    void Init();
    /// Whether this start falls on a new day, or, while the game runs, that a new day has begun. Readiness waits for
    /// the start's report.
    void SetNewDay(bool isNewDay);
    /// Ready: the feature is unlocked, the experiments have arrived, the player has a social profile and the day has
    /// been reported. Once ready, it stays so for the run.
    bool IsEnabled() const { return _isReady; }
    float UpdateFrequencySeconds() const override { return 0.5f; }
    void Update() override;
    /// A new remote configuration may unlock the feature: looks again at once.
    void OnRemoteConfigLoaded();
    /// The day has turned while the game runs: the scores whose day has ended are reset as a start would reset them,
    /// so that a game left open overnight does not carry yesterday's progress into today, and a new day that has been
    /// reported (`SetNewDay`) counts as opened.
    Task<> OnDayTurned();

    const std::vector<const game::EntityTemplate*>& AllAchievementEts() const { return _allAchievementEts; }
    const std::vector<AchievementGroup>& AchievementGroups() const { return _achievementGroups; }
    /// The first group of that id; with `checkRequirements`, null while its requirements fail.
    const AchievementGroup* GetAchievementGroup(int achievementGroupEtid, bool checkRequirements) const;

    // Groups: their refresh cycle, picks and notifications (AchievementsManagerGroups.cpp)

    Task<> RefreshGroups();
    Task<> RefreshGroup(int achievementGroupEtid);
    /// What the group may hand out now, in its order, for its command to draw from.
    std::vector<game::GroupAchievementCandidate> GroupCandidates(int achievementGroupEtid);
    Task<std::vector<int>> ReplaceCompletedAchievements(int achievementGroupEtid);
    Task<int> ReplaceAchievement(int achievementGroupEtid, int achievementToReplace);
    DateTime GetNextGroupAchievementStartTime(const AchievementGroup& group) const;
    void ScheduleLocalNotifications();

    // Scoring

    /// Scores every active achievement that the report matches, one after the other, and answers how. Nothing while
    /// not ready.
    Task<std::vector<AchievementScoreResult>> TryScore(game::AchievementScoreActionType scoreActionType,
                                                       AchievementScoreValues values, int scoreInc = 1);

    /// Whether the values pass the list: all of it, or one of it. Raises `overrideScoreInc` for the requirements that
    /// score by value or by count, and lists what passed.
    bool
    CheckScoreRequirements(const game::EntityTemplate& achievementEt,
                           const google::protobuf::RepeatedPtrField<game::AchievementScoreRequirement>& requirements,
                           const AchievementScoreValues& values, bool needAllPass, int& overrideScoreInc,
                           std::vector<game::AchievementScoreRequirement>& passingRequirements,
                           std::vector<AchievementScoreValue>& passingValues) const;
    static bool CheckStringScoreRequirement(const game::AchievementScoreRequirementString& expected,
                                            const AchievementScoreValue& given);
    static bool CheckIntScoreRequirement(const game::AchievementScoreRequirementInt& expected,
                                         const AchievementScoreValue& given);
    bool CheckCustomScoreRequirement(const game::AchievementScoreRequirementCustom& customReq,
                                     const AchievementScoreValue& given, const game::EntityTemplate& achievementEt,
                                     int& overrideScoreInc) const;

    // Activity

    bool IsAchievementActive(const game::EntityTemplate& achievementEt) const;
    /// The plain ones, in the content's order.
    std::vector<const game::EntityTemplate*> GetActiveAchievements() const;
    /// Each group's set, group by group.
    std::vector<const game::EntityTemplate*> GetActiveGroupAchievements() const;
    /// The plain ones, then the groups', then the running season's.
    std::vector<const game::EntityTemplate*> GetAllActiveAchievements() const;

    // Progress

    /// The active player's state, or one of all defaults that is stored nowhere.
    static const game::AchievementState& GetAchievementState(int achievementEtid);

    // Tiers

    int GetValidTierGoalIndex(const game::EntityTemplate& achievementEt, int tierIndex) const;
    /// Null for a tier without goals.
    const game::AchievementTierGoal* GetValidTierGoal(const game::EntityTemplate& achievementEt, int tierIndex) const;
    const game::AchievementTierGoal* GetCurrentTierGoal(const game::EntityTemplate& achievementEt) const;
    /// Null on the first tier.
    const game::AchievementTierGoal* GetPreviousTierGoal(const game::EntityTemplate& achievementEt) const;
    int GetGoalScore(const game::EntityTemplate& achievementEt, const game::AchievementTierGoal& goal) const;
    int GetMaxGoalScore(const game::EntityTemplate& achievementEt) const;
    /// The first tier's goal score above `score`, else the last one's; -1 without tiers.
    int GetNextTierGoalScore(const game::EntityTemplate& achievementEt, int score) const;
    int GetMaxClaimableTierIndex(const game::EntityTemplate& achievementEt) const;
    bool IsAchievementTierClaimable(const game::EntityTemplate& achievementEt) const;
    bool IsAchievementComplete(const game::EntityTemplate& achievementEt) const;
    int GetNumClaimableAchievements() const;

    // Claims and notices

    /// Claims the current tier when it is claimable, and answers what it gave; nothing when nothing was claimed.
    Task<std::optional<std::vector<game::Grant>>> ClaimAchievementTierRewards(int achievementEtid);
    /// The active achievements with a claimable tier that the player has not been told of, in order.
    std::vector<const game::EntityTemplate*> GetAchievementNotifications() const;
    /// The player has been told of the tiers reached so far.
    Task<> AchievementNotificationSeen(int achievementEtid);

    // Seen and new

    bool IsAchievementNew(const game::EntityTemplate& achievementEt, int days) const;
    void SetAchievementSeen(const game::EntityTemplate& achievementEt) const;
    bool HasAchievementBeenSeen(const game::EntityTemplate& achievementEt) const;
    /// Writes the flag into `player` where a command runs; without one, enqueues the change.
    void ClearAchievementSeenFlag(const game::EntityTemplate& achievementEt, Player* player) const;

    /// The description with the current goal's score put in, in the singular below 2.
    std::string GetDescriptionString(const game::EntityTemplate& achievementEt) const;

    // Reports

    void LogClaimStats(const game::EntityTemplate& achievementEt, int tierIndex,
                       const std::vector<game::Grant>& rewards) const;
    void LogCommunicationStats(const game::EntityTemplate& achievementEt, int tierIndex) const;
    void LogLevelUpStats(int newLevel) const;
    void LogViewScreenStats(const std::string& source) const;

private:
    Task<> DoUpdate();
    Task<> Ready();
    Task<> CheckAchievements();
    /// Scores the opening of the app on a new day, once the start or the turn of the day has said it is one.
    Task<> ScoreNewDayIfDue();
    bool IsReadyNow() const;
    /// Scores one achievement if the report matches it, or resets it if it resets on a miss.
    Task<std::optional<AchievementScoreResult>> TryScoreAchievement(int achievementEtid,
                                                                    game::AchievementScoreActionType scoreActionType,
                                                                    AchievementScoreValues values, int scoreInc);

    bool _isReady = false;
    bool _hasNewDayReported = false;
    bool _isNewDay = false;
    bool _isUpdating = false;
    std::vector<const game::EntityTemplate*> _allAchievementEts;
    std::vector<const game::EntityTemplate*> _achievementEts;
    std::vector<AchievementGroup> _achievementGroups;
};

namespace ServiceLocator {
inline Slot<glimmer::AchievementsManager> Achievements{"Achievements"};
} // namespace ServiceLocator

} // namespace glimmer
