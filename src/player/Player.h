#pragma once

#include "common/DateTime.h"
#include "content/IEntityTemplateProvider.h"
#include "content/requirements/IGetRequirementsValue.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "schema/player.pb.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

class EntityTemplateManager;
class Environment;
class ExperimentManager;
class GrantContext;
class LootTableManager;
class DailyBonusManager;
class ModelEventBus;
class RandomManager;
struct ResourceConversionOffer;

/// The units of a resource that have not expired yet. Without any, both times are the time asked about.
struct ExpiringUnits {
    int Count = 0;
    DateTime FirstExpiration;
    DateTime LastExpiration;
};

struct KeepStreakPrice {
    int CoinCost = 0;
    /// The state that the offer's dialog switches to for this price.
    std::string State;
};

struct PendingSubscriberGrant {
    /// Reward periods due.
    int GrantCount = 0;
    /// The grants of one reward.
    std::vector<game::Grant> Grants;
};

/// The live game model: the saved record of one player, and the rules that read and change it.
///
/// Anyone may read; only player commands call what changes it. Pointers and references into the record are good until
/// the next command. Errors in the content are logged and answered with 0, false or nothing, unless a comment says
/// otherwise. Each section below is implemented in the file it names.
class Player final : public IEntityTemplateProvider, public IGetRequirementsValue {
public:
    static constexpr std::int64_t FirstEntityId = 1000;
    static constexpr auto DefaultMatchMakingScore = "DefaultMatchmaking";
    static constexpr int DefaultMatchmakingScoreValue = 1200;
    static constexpr auto Flag_RateApp = "has_done_rate_app_prompt";
    static constexpr auto Flag_WatchedRV = "watched_rv";
    static constexpr auto COUNTER_PURCHASED_PREFIX = "purchased_";
    static constexpr auto LAST_SPEND_AMT = "last_spend_amt";
    static constexpr auto Counter_MatchesStarted = "matches_started";

    /// Whether a finished match was resolved since the process started.
    static inline bool MatchFinishedInSession = false;

    // Life cycle, content and companions (Player.cpp)

    static std::shared_ptr<Player> Create(DateTime currentTime, std::int64_t userId);
    explicit Player(game::Player record);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player() override;

    /// Prepares a created or loaded player for use; nothing that needs content works before.
    void Init(std::shared_ptr<EntityTemplateManager> etm, DateTime currentTime);
    void BeginSession();

    const game::Player& Record() const { return _record; }
    game::Player& Record() { return _record; }
    std::int64_t Id() const { return _record.id(); }

    /// The time of the command being executed.
    DateTime CommandTime() const { return _commandTime; }
    void SetCommandTime(DateTime time) { _commandTime = time; }
    /// Null until the player has been identified.
    const Environment* CurrentEnvironment() const { return _environment; }
    void SetCurrentEnvironment(const Environment* environment) { _environment = environment; }

    ModelEventBus& Events() { return *_events; }
    RandomManager& Random();
    LootTableManager& Loot();
    /// The daily bonuses, made on first use. Its reading operations are those of a const player.
    DailyBonusManager& DailyBonuses();
    const DailyBonusManager& DailyBonuses() const;

    /// Throws before `Init`.
    EntityTemplateManager& Templates() const;
    const game::EntityTemplate* GetEntityTemplateById(int etid) const override;
    const game::EntityTemplate* GetEntityTemplateByNameThisIsExpensive(std::string_view etname) const override;
    bool EntityTemplateExists(std::string_view etname) const override;
    std::vector<const game::EntityTemplate*> GetEntityTemplatesByTag(game::EntityTag::Enum tag,
                                                                     bool includeAbstract = false) const override;
    game::EntityInstance CreateEntityInstance(int etid) override;
    /// For a template that the caller cannot do without: throws `std::out_of_range` for an unknown id.
    const game::EntityTemplate& RequireEntityTemplate(int etid) const;
    const game::GlobalTuningComponent& Tuning() const;

    /// From the discovery answer's instrumentation payload, empty when it had none.
    void InitializeExperiments(const std::string& instrumentation);
    /// Null, with an error logged, before `InitializeExperiments`.
    ExperimentManager* Experiments() const;
    int GetExperimentVariant(std::string_view expName, int defaultValue = 0) const;

    /// Created on first use.
    game::HighStakesState& HighStakes();
    static std::map<std::string, int> GetDefaultMatchmakingScores();
    int GetHistoryValue(std::string_view name) const;
    /// The player's level now, as the screens show it; a command asks at its own time.
    int PlayerLevel() const;
    int PlayerLevel(DateTime at) const;
    int PlayerLevelZeroIndexed() const;
    int PlayerLevelZeroIndexed(DateTime at) const;
    int SecondsSinceInstall() const;
    DateTime NextPuzzleDate() const;
    DateTime CurrPuzzleDate() const;
    /// That hour of today, local time, until the hour is over; then tomorrow's.
    DateTime NextLocalHour(int hour) const;

    // Counters, flags and timers (PlayerCounters.cpp)

    int GetCounterValue(std::string_view name) const;
    int IncrementCounter(std::string_view name, int amount = 1);
    int DecrementCounter(std::string_view name, int amount = 1);
    void SetCounter(std::string_view name, int amount);
    int GetFlag(std::string_view name, int defaultValue = 0) const;
    /// Whether the flag is above `checkVal`; `defaultValue` if it was never set.
    bool CheckFlag(std::string_view name, bool defaultValue = false, int checkVal = 0) const;
    bool HasCompletedTutorial() const;
    /// In Unix seconds; 0 if it was never set.
    std::int64_t GetTimer(std::string_view timerName) const;
    std::optional<DateTime> TryGetTimerDateTime(std::string_view timerName) const;
    std::int64_t GetTimeSinceTimer(std::string_view timerName) const;
    bool IsUXScriptComplete(int scriptEtid) const;
    void MarkUXScriptComplete(int scriptEtid);
    bool HasClaimedSingleTimeReward(int requirementCheckSubjectId) const;
    void MarkSingleRewardClaimed(int requirementCheckSubjectId);

    // Wallet (PlayerWallet.cpp)

    int GetResourceValue(int etid, DateTime currTime, bool includeExpiring = true) const;
    int GetCoins(DateTime currTime) const;
    int GetCash(DateTime currTime) const { return GetCoins(currTime); }
    /// What a resource starts at for this player, by the first of its initial values whose requirements pass at `at`
    /// (now, when none is given).
    int GetInitialResourceValue(int etid) const;
    int GetInitialResourceValue(int etid, DateTime at) const;
    int GetInitialResourceValue(const game::ResourceComponent& resource) const;
    int GetInitialResourceValue(const game::ResourceComponent& resource, DateTime at) const;
    int GetResourceMaxValue(int etid) const;
    int GetRegeneratingResourceMaxValue(int etid) const;
    /// A negative amount spends, expiring units first. A debt is clamped, not refused: check the balance before.
    void GrantResource(int etid, int amount, DateTime currTime, const GrantContext& context);
    /// Stores the value, clamped to the resource's bounds, and returns what was stored.
    int SetResourceValue(int etid, int newVal, DateTime currTime, const GrantContext& context);
    /// Returns the number of expiring units held afterwards.
    int GrantExpiringResource(int etid, int amount, DateTime commandTime, int expirationSeconds,
                              const GrantContext& context);
    int GetExpiringResourceValue(int etid, DateTime currTime) const;
    ExpiringUnits GetExpiringUnits(int etid, DateTime currTime) const;
    void FlushAndSortExpiringWallet(DateTime commandTime);
    /// Stores the starting amounts, so that later changes in their requirements no longer move them.
    void AssertAllResourceInitialValues();
    /// Throws for any but a default coin.
    void RedeemCoin(const game::CoinLetter& letter, DateTime commandTime);

    // Discounts and prices (PlayerPrices.cpp)

    /// In percent.
    int GetResourceDiscount(int etid) const;
    /// The unexpired ones, strongest first.
    std::vector<game::DiscountedResource> GetResourceDiscounts(int etid) const;
    /// As above, the ones running at `now`, as a command reads them.
    std::vector<game::DiscountedResource> GetResourceDiscounts(int etid, DateTime now) const;
    /// Discounts of one resource run one after another, strongest first.
    void GrantResourceDiscount(int etid, int percentage, DateTime commandTime, int expirationSeconds,
                               const GrantContext& context);
    std::optional<ResourceConversionOffer> GetResourceOffer(int resourceDesired, int amountDesired, DateTime time,
                                                            int currencyToUse) const;
    /// In coins; 0 if coins cannot buy it.
    int GetPremiumPrice(int resourceDesired, int amountDesired, DateTime time) const;
    KeepStreakPrice GetKeepWinStreakCoinCost(int streak) const;
    int GetKeepDailyStreakCoinCost(int streak) const;

    // Tile parts and album cards (PlayerCollections.cpp)

    void GrantTilePart(int tileEtid, int numParts, int firstCollectionIncrease, DateTime currTime,
                       const GrantContext& grantContext);
    /// Granted parts have completed a tile that the player lacked. Raised inside the granting command, with the tile.
    Event<int> TileCompletedByParts;
    void GrantAlbumCard(int cardEtid, int albumEventEtid);

    // Word levels (PlayerWordLevels.cpp)

    struct BonusWordGrantResult {
        std::optional<game::Grant> Grant;
        bool AtLevelCap = false;
        bool ExceededLevelCap = false;
        bool AtDailyCap = false;
        bool ExceededDailyCap = false;
    };

    game::EntityInstance& StartStage(const game::EntityTemplate& stage);
    game::WordLevelPersistentState& StartLevel(const game::EntityTemplate& level, game::EntityInstance& stage,
                                               DateTime now);
    static void RestartLevel(const game::EntityTemplate& level, DateTime now, game::WordLevelPersistentState& state);
    bool IsStageCompleted(int etid) const;
    bool IsLevelCompleted(int etid) const;
    /// Null for a stage or level that was never started.
    const game::EntityInstance* GetStageState(int etid) const;
    game::EntityInstance* GetStageState(int etid);
    const game::WordLevelPersistentState* GetLevelState(int etid) const;
    game::WordLevelPersistentState* GetLevelState(int etid);
    /// The entry for the longest length that the word reaches; null if it reaches none.
    static const game::WordGrant* GetWordGrant(const google::protobuf::RepeatedPtrField<game::WordGrant>& wordGrants,
                                               std::string_view word);
    /// Counts the words against the period's limit; the caller applies the grant.
    std::optional<game::Grant> GetBonusWordGrant(const game::WordLevelPersistentState& state, DateTime now);
    BonusWordGrantResult PeekBonusWordGrant(const game::WordLevelPersistentState& state, DateTime now) const;

    // Requirement values (PlayerRequirements.cpp)

    int GetCurrentRequirementsValue(const game::Requirement& requirement, DateTime currentTime) const override;

    // Subscriber status and rewards (PlayerSubscriber.cpp)

    Event<bool> SubscriptionStatusChanged;
    Event<bool> GratisStatusChanged;

    bool IsSubscriptionActive() const;
    bool IsTrialActive() const;
    void NotifySubscriptionStatusChanged();
    void SetGratis(bool isGratis, DateTime currentTime);
    void LogSubscriptionDetails();
    void SetSubscriberRewardClaimableOnDate(DateTime claimableDate);
    void SetPreviousSubscriberRewardDate(DateTime toDate);
    std::optional<PendingSubscriberGrant> CheckForSubscriberGrants(DateTime asOf) const;
    void ApplySubscriberRewards(int cycleCount, DateTime now);
    /// Null stands for the default terms of the global tuning, here and in the functions that take details.
    const game::SubscriberRewardGrantDetails* GetActiveSubscriberRewardGrantDetails() const;
    const game::SubscriberRewardGrantDetails* GetSubscriberRewardGrantDetails(std::string_view detailsKey) const;
    int GetSubscriberRewardGrantFrequencySecondsFromDetails(const game::SubscriberRewardGrantDetails* details) const;
    int GetSubscriberRewardGrantFrequencySeconds() const;
    int GetSubscriberRewardGrantListEntityTemplateId(const game::SubscriberRewardGrantDetails* details) const;
    const game::EntityTemplate* GetSubscriberRewardGrantListEntityTemplate() const;
    std::vector<game::Grant> GetSubscriberGrants() const;
    static std::vector<game::Grant> GetSubscriberGrants(const game::EntityTemplate* grantList);
    static std::string GetSubscriptionDetailsOfferedKey() { return {}; }
    const game::SubscriberRewardGrantDetails* GetSubscriptionRewardsOffered() const;
    int GetSubscriberRewardGrantFrequencySecondsOffered() const;
    const game::EntityTemplate* GetSubscriberRewardGrantListOfferedEntityTemplate() const;
    std::vector<game::Grant> GetSubscriptionOfferedGrants() const;

    // Purchases and lifetime value (PlayerRevenue.cpp)

    void TrackPurchase(const game::EntityTemplate& product);
    /// `trialDurationDays`, the store's free trial of the product, is only reported; without it, the product's own is.
    void TrackSubscriptionPurchase(int productId, std::optional<int> trialDurationDays);
    int GetIAPPurchaseCount() const;
    /// A short code for the player's spending, for support mails.
    std::string GetRevCode() const;
    int GetTotalLifetimeSpendCents() const;
    float GetTotalLifetimeSpendDollars() const;
    float GetTotalLifetimeIapSpendDollars() const;
    float GetTotalLifetimeSubscriptionSpendDollars() const;
    double GetTotalLifetimeAdsRevDollars() const;
    float GetTotalLifetimeValueDollars() const;

    // Advertising (PlayerAds.cpp)

    /// Run by its command: adds to the lifetime ad revenue, and reports the milestones crossed once that is saved.
    void TrackAdsRevenue(double rev, const std::string& currency);
    // These three are called outside commands, and enqueue their own.
    void LogRvAdjust() const;
    void TryLogAllIttAdjust() const;
    void TryLogIttAdjust(int numItt) const;
    void RecordAdRevenue(const std::string& categoryName, float observedCPM, DateTime currentTime, bool isHighCPM);
    void RecordAdRevenueDetailed(const std::string& categoryName, float observedCPM, DateTime currentTime);
    /// Over the oldest samples kept.
    float GetAverageCPM(std::string_view categoryName, int maxSamples) const;
    void LogIttFeedback(bool success);
    const game::AdLadderState* GetAdLadderState(int entityTemplateId) const;
    bool HasEverLoadedHighCPM() const;
    bool AreAdsDisabled() const;
    std::optional<std::string> AreAdsDisabledReason() const;
    const game::AdTuningComponent& ForcedInterstitialTuning() const;
    const game::AdTuningComponent& AdBarTuning() const;

    // Notifications (PlayerNotifications.cpp)

    /// Each takes what a notification of the player would say and completes at once with true: the player schedules,
    /// sends and clears nothing of its own; the social service keeps the badge.
    static Task<bool> SchedulePushNotificationForTime(std::string title, std::string body, int hourOfDay,
                                                      std::string pushNotifId);
    static Task<bool> SendPushNotif(std::string title, std::string body, std::optional<DateTime> sendOn,
                                    std::string pushNotifId);
    static Task<bool> ClearBadgeCount();

    // Engagement (PlayerEngagement.cpp)

    /// The multiplier stored under the id. One that has to be computed is stored by a command, and so stays fixed.
    std::optional<float> TryGetEngagementModValue(int engagementModEtid, const std::string& uniqueValueId,
                                                  bool forceRefresh = false) const;
    void ForceRefreshEngagementModValue(int engagementModEtid, const std::string& uniqueValueId) const;
    int GetValueModifiedByEngagement(int baseValue, int engagementModEtid, const std::string& uniqueValueId) const;
    float GetValueModifiedByEngagement(float baseValue, int engagementModEtid, const std::string& uniqueValueId) const;
    static Task<> ClearEngagementModValue(std::string uniqueValueId);
    int GetAverageDailyTurns() const;
    /// The summary that goes with the player's social profile.
    nlohmann::ordered_json GenerateMetadata(DateTime currTime) const;

private:
    /// Where a level's record lies in `level_progression_state`.
    struct LevelLocation {
        std::int64_t InstanceId = 0;
        int Index = 0;
    };

    /// Null, with an error logged, for a template that is missing or no resource.
    const game::ResourceComponent* FindResource(int etid) const;
    void AssertResourceInitialValue(const game::EntityTemplate* resourceTemplate);
    void BuildLevelAndStageMaps();
    void IndexLevels(std::int64_t instanceId, const game::WordStagePersistentState& stage);
    const LevelLocation* LocateLevel(int etid) const;

    game::Player _record;
    std::shared_ptr<EntityTemplateManager> _templates;
    const Environment* _environment = nullptr;
    DateTime _commandTime;
    /// Stage id to instance id.
    std::map<int, std::int64_t> _stageMap;
    /// By level id.
    std::map<int, LevelLocation> _levelMap;
    std::unique_ptr<ModelEventBus> _events;
    std::unique_ptr<RandomManager> _rng;
    std::unique_ptr<LootTableManager> _loot;
    /// Shared, so that the player's own files need not know the type to destroy it.
    mutable std::shared_ptr<DailyBonusManager> _dailyBonuses;
    std::unique_ptr<ExperimentManager> _experimentManager;
};

} // namespace glimmer
