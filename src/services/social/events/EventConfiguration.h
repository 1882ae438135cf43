#pragma once

#include "common/Json.h"
#include "content/requirements/IGetRequirementsValue.h"
#include "schema/grants.pb.h"
#include "services/social/events/DuelJourneyConfiguration.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

/// A kind of player action that an event counts. The names are those of the service's rulesets.
enum class EventActionType : int32_t {
    Auto = 0,
    PlayWord = 1,
    CompleteLevel = 2,
    PlayBonusWord = 3,
    TeamEventBest = 4,
    TeamEventTotal = 5,
    HighScoreEvent = 6,
    TotalScoreEvent = 7,
    JourneyCompleted = 8,
    DailyBestTurn = 9,
    DailyHighScore = 10,
    DailyTotalScore = 11,
    DailyWins = 12,
    QuibboPointsEarned = 13,
};

std::optional<EventActionType> ParseEventActionType(std::string_view name);
std::string_view NameOf(EventActionType type);

/// Values that a reporter passes with an action, against which the action's requirements are checked.
using EventActionValues = std::map<std::string, int>;

/// One kind of action that counts for an event, and what must hold of the values reported with it.
struct EventAction {
    /// The value that holds the length of a played word.
    static constexpr char EVENT_REQUIREMENT_WORD_LENGTH[] = "length";

    EventActionType ActionType = EventActionType::Auto;
    RequirementList Requirements;
};

/// How the player enters the event.
struct EventRegistrationConfiguration {
    bool AllowEarlyRegistration = false;
    std::string RulesetRaw;
    std::vector<EventAction> RegistrationActions;
    RequirementList Requirements;

    bool BaseParse(const Json& raw);
};

/// How points are earned.
struct EventScoringConfiguration {
    std::string PrimaryScoreName;
    std::string RulesetRaw;
    std::vector<EventAction> ScoringActions;
    RequirementList Requirements;

    bool BaseParse(const Json& raw);
};

/// The generation settings of a duel-journey event, kept as the service sent them and as they were read.
struct EventScopeJourneyConfiguration {
    Json GenerationConfig = Json::object();
    DuelJourneyConfiguration djConfig;

    bool ParseJourneyConfig(std::string_view generationConfigRaw);
};

/// The kind of event, which names the feature that runs it.
struct EventScopeConfiguration {
    enum class EventType : int32_t {
        None = 0,
        Solo = 1,
        League = 2,
        Global = 3,
        Journey = 4,
        RewardPass = 5,
        Seasonal = 6,
        TeamEventBest = 7,
        TeamEventTotal = 8,
        HighScore = 9,
        TotalScore = 10,
        DailyTotalScore = 11,
        DailyHighScore = 12,
        DailyWins = 13,
        DailyBestTurn = 14,
        QuibboGlobalDaily = 15,
    };

    EventType Type = EventType::None;
    std::optional<EventScopeJourneyConfiguration> Journey;

    bool BaseParse(const Json& raw);

    bool IsGlobal() const { return _isGlobal; }
    void SetIsGlobal(bool isGlobal) { _isGlobal = isGlobal; }
    bool IsSolo() const { return Type == EventType::Solo; }
    bool IsLeague() const { return Type == EventType::League; }
    bool IsJourney() const { return Type == EventType::Journey; }
    bool IsRewardPass() const { return Type == EventType::RewardPass; }
    bool IsSeasonal() const { return Type == EventType::Seasonal; }
    /// Either kind of team event.
    bool IsTeamEventBest() const { return Type == EventType::TeamEventBest || Type == EventType::TeamEventTotal; }
    bool IsHighScore() const { return Type == EventType::HighScore; }
    bool IsTotalScore() const { return Type == EventType::TotalScore; }
    bool IsDailyTotalScore() const { return Type == EventType::DailyTotalScore; }
    bool IsDailyHighScore() const { return Type == EventType::DailyHighScore; }
    bool IsDailyWins() const { return Type == EventType::DailyWins; }
    bool IsDailyBestTurn() const { return Type == EventType::DailyBestTurn; }
    bool IsQuibboGlobal() const { return Type == EventType::QuibboGlobalDaily; }
    /// A board of best results: its score is the best that it was told, which no report lowers.
    bool KeepsBest() const {
        return Type == EventType::HighScore || Type == EventType::DailyHighScore || Type == EventType::DailyBestTurn ||
               Type == EventType::TeamEventBest;
    }

private:
    bool _isGlobal = false;
};

std::optional<EventScopeConfiguration::EventType> ParseEventType(std::string_view name);
std::string_view NameOf(EventScopeConfiguration::EventType type);

/// Names and pictures. The three keys are texts of the events sheet, the rest packaged layouts or pictures.
struct EventPresentationConfiguration {
    static constexpr char DefaultScoreIconPrefab[] = "UI/Events/ScoreIcons/WeeklyEventScoreIcon";
    static constexpr char DefaultScoreDooberPrefab[] = "UI/EventDoober";

    std::string FullNameKey;
    std::string ShortNameKey;
    std::string ShortRulesKey;
    std::string SplashPrefab;
    std::string HudIconPrefab;
    std::string ScoreIconPrefab = DefaultScoreIconPrefab;
    std::string ScoreDooberPrefab = DefaultScoreDooberPrefab;

    /// Always succeeds. A path that could lead outside the packaged assets is dropped (or takes its default).
    bool BaseParse(const Json& raw);
};

/// Whether a name from the service can stand for a packaged asset: a relative path of plain segments, such as
/// "UI/Events/Splash", and nothing that could lead elsewhere.
bool IsPackagedAssetPath(std::string_view path);

/// One prize band. Position tiers hold 0-based ranks, score tiers scores.
struct EventRewardTier {
    static constexpr char DefaultChestType[] = "wood";

    int TierNum = -1;
    int ThresholdType = -1;
    int StartThreshold = -1;
    int EndThreshold = -1;
    float StartPercentThreshold = -1;
    float EndPercentThreshold = -1;
    std::string IconPrefab;
    std::string RewardsRaw;
    bool HideQuantity = false;
    /// A plain name (letters, digits and '_'); anything else reads as the default.
    std::string ChestType = DefaultChestType;
    std::vector<game::Grant> Rewards;

    bool BaseParse(int tierNum, const Json& raw);
    Json ToJsonDictionary() const;
    void LoadJsonDictionary(Json& res) const;
};

/// The prize bands of an event, in order.
struct EventRewardStructure {
    std::vector<EventRewardTier> PrizeTiers;

    bool BaseParse(const Json& raw);
    /// The first band that holds the 0-based position, bounds included.
    const EventRewardTier* GetRewardForPosition(int position) const;
    /// The first band whose start, scaled by the player's engagement, is above the score; else the last.
    const EventRewardTier* GetNextRewardTier(int score, int engagementModEtid) const;
    Json ToJsonDictionary() const;
    void LoadJsonDictionary(Json&) const {}
};

struct EventTeamConfiguration {
    bool HasInterTeamLeaderboard = false;

    bool BaseParse(const Json& raw);
};

/// How a player registers for an event, its kind, its scoring, its looks and its prizes.
struct EventConfiguration {
    EventRegistrationConfiguration Registration;
    EventScopeConfiguration Scope;
    EventScoringConfiguration Scoring;
    EventPresentationConfiguration Presentation;
    EventRewardStructure Rewards;
    std::optional<EventTeamConfiguration> TeamConfiguration;

    /// The instance's id and name go into the error lines.
    bool BaseParse(const Json& raw, int64_t uniqueId, std::string_view templateName);
};

} // namespace glimmer
