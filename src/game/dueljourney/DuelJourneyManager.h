#pragma once

#include "common/Slot.h"
#include "common/TimeSpan.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "schema/grants.pb.h"
#include "schema/player_command.pb.h"
#include "schema/tuning_match.pb.h"
#include "services/social/events/EventRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {
class DuelJourneyLocalState;
}

namespace glimmer {

class Player;
class Random;

/// What the journey's flows show on the way; the views fill it. Without it the rewards are paid unseen.
class DuelJourneyPresenter {
public:
    virtual ~DuelJourneyPresenter() = default;
    virtual Task<> ShowRewardChest(std::string chestType, std::vector<game::Grant> grants) = 0;
    /// Answers whether the player asked to see the collection.
    virtual Task<bool> ShowBossDefeated() = 0;
    /// The player's own collection of bosses.
    virtual Task<> ShowMyBossStats() = 0;
};

/// The duel journey: a timed event of the event service in which the player climbs a ladder of local matches against
/// bots up to the event's boss, losing a life for each lost match and reviving for coins. The ladder is generated on
/// the device from the event's configuration; the run is the player's, changed only by the journey's commands.
class DuelJourneyManager final : public Object {
public:
    using Character = game::DuelJourneyLocalComponent::Character;

    /// One level of the ladder, in memory only.
    struct Level {
        std::string boardDifficulty;
        int botDifficultyEtid = 0;
        std::string opponentName;
        std::string opponentIcon;
    };

    static constexpr char SeenEventFlag[] = "duel_journey_seen_event";
    static constexpr char BossBadgeFlag[] = "duel_journey_boss_badge";
    static constexpr char DuelJourneyMatchId[] = "duel_journey";
    static constexpr int DefaultReviveCost = 10;
    static constexpr char MatchEndPromptExperiment[] = "dj_match_end_prompt";
    static constexpr char BotDifficultyExperiment[] = "dj_bot_difficulty";

    // The event and the run (DuelJourneyManager.cpp)

    /// The events feature and the journey's own are both unlocked.
    bool IsUnlocked() const;
    EventInstancePtr GetCurDuelJourneyEvent() const;
    EventInstancePtr GetNextDuelJourneyEvent() const;
    /// Keeps only the journeys, in place.
    static std::vector<EventInstancePtr>& FilterEvents(std::vector<EventInstancePtr>& list);
    /// The journey on show: the running one, else the last ended one that the player's run belongs to, else the
    /// next one. Null when there is none.
    EventInstancePtr GetEventInstance() const;
    int64_t GetEventInstanceId() const;
    /// The minimum date-time when no journey is coming.
    DateTime GetNextDuelJourneyStartTime() const;
    DateTime GetNextDuelJourneyStartTime(EventInstancePtr& next) const;

    /// The run of the event: the stored one, or else a fresh run, stored in the player when one is given and the id
    /// is not 0. A fresh run that is not stored is a copy that nothing saves.
    game::DuelJourneyLocalState GetState(int64_t eventId, Player* player) const;
    game::DuelJourneyLocalState GetState() const;
    game::DuelJourneyLocalState GetNewState(int64_t eventId) const;
    int GetTotalLives() const;
    /// By the player's lifetime spend.
    const game::DuelJourneyLocalComponent& GetTuningComponent() const;

    /// Both need a journey on show: without one there is nothing to complete or claim.
    bool IsCurDuelJourneyComplete() const;
    bool CanClaimRewards() const;
    /// A journey runs now and the run has levels left to play.
    bool HasPlayableDuelJourney() const;
    bool SeenCurrentEvent() const;
    /// Marks the journey on show as opened, and its boss as met.
    Task<> SetSeenCurrentEvent();
    bool IsDuelsJourneyMatch(const std::string& matchId) const;
    /// "3 days, 5h" from a day on, else "02:03:04", in English whatever the player's language, so no screen shows it:
    /// the journey's screens write their times with `StringUtils::FormatTime`, in the player's language.
    static std::string FormatTime(TimeSpan span);

    // The ladder (DuelJourneyLevels.cpp)

    /// The ladder of the journey on show; empty when there is none.
    const std::vector<Level>& GetLevels() const;
    int NumLevels() const { return static_cast<int>(GetLevels().size()); }
    std::optional<std::vector<Level>> GenerateLevels(EventInstancePtr eventInstance) const;
    /// The override layout of the event's run, chosen once and then kept.
    const DuelJourneyConfiguration::OverrideConfig*
    TryGetOverrideConfigToUse(const EventInstance& eventInstance, const DuelJourneyConfiguration& config) const;
    static const DuelJourneyConfiguration::Level*
    PickLevelConfig(const std::vector<DuelJourneyConfiguration::Level>& levels, Random& random);
    int PickBotDifficulty(int levelNum, const DuelJourneyConfiguration::Level& layout) const;
    static int GetBotDifficultyEtidOverride(int etid);
    /// The boss of an event, rotating along the cast from event to event.
    const Character& GetBossCharacter(const EventInstance* eventInstance) const;
    const Character& GetBossCharacter() const;
    /// Where a boss's name stands. Languages put an article before some names and decline it, so a sentence takes
    /// the form of its place: "Countess Newt" on a label is "La comtesse Triton t'attend" and "Bats la comtesse Triton"
    /// in French, and "¡Vence a la condesa Tritón!" in Spanish.
    enum class BossPlace { Alone, Subject, Object };
    /// A boss's name in the player's language, in the form of its place: the content's own name where its texts give
    /// none. A boss match keeps the name that it began with.
    static std::string BossName(const Character& boss, BossPlace place = BossPlace::Alone);
    /// What the final-boss line calls the boss beside its name, agreeing with it: "the Wordmaster", "maîtresse des
    /// mots", "die Wortmeisterin". Empty where its texts give none.
    static std::string BossTitle(const Character& boss);
    /// The index of the override used by the last generation, -1 for the event's own layout.
    int GeneratedConfigIndex() const { return _generatedConfigIndex; }

    // Matches, revives and rewards (DuelJourneyMatches.cpp)

    /// Prepares the local match of a level (-1: the run's next one), or finds the running one. True when a match of
    /// the journey on show can be opened.
    Task<bool> BeginDuelsJourneyMatch(int levelIndex, bool winningDevGame, bool losingDevGame);
    /// The end of the journey's match, booked for the journey it was begun in.
    game::PlayerCommand FinishMatchCommand(bool playerWon, bool draw = false) const;
    Task<> HandleMatchComplete(bool playerWon, bool draw);
    int GetReviveCost() const;
    /// Claims the completed journey's rewards and shows them. None when nothing was claimed.
    Task<std::optional<std::vector<game::Grant>>> ClaimRewards(bool force);

    // Reminders and reports (DuelJourneyNotifications.cpp)

    /// When the reminder of a journey that ends at `endsOn` falls (in UTC), and the whole hours it leaves.
    struct EndingReminderTime {
        DateTime At;
        int Hours = 0;
    };
    /// Five hours before the end, moved into the day's waking hours, and never after the end itself.
    static EndingReminderTime EndingReminder(DateTime endsOn);
    void ScheduleLocalNotifs() const;
    void LogDuelJourneyEnter(std::string source) const;
    void LogDuelJourneyPlay(int level) const;
    void LogDuelJourneyViewPayToContinue(bool accepted) const;
    void LogDuelJourneyViewEndMatchAccepted(bool accepted) const;

private:
    mutable std::optional<std::vector<Level>> _generatedLevels;
    mutable int64_t _generatedLevelsEventId = 0;
    mutable int _generatedConfigIndex = -1;
};

namespace ServiceLocator {
inline Slot<glimmer::DuelJourneyManager> DuelJourney{"DuelJourney"};
inline Slot<glimmer::DuelJourneyPresenter> DuelJourneyPresenter{"DuelJourneyPresenter"};
} // namespace ServiceLocator

} // namespace glimmer
