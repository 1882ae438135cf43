#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "schema/achievement_content.pb.h"
#include "schema/templates.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimmer {

/// Seasons: achievements that run for a window of the calendar, many of them every year. This decides which occurrence
/// is the player's active one and starts the first that can start when the player is loaded; the achievements manager
/// scores and claims it like any other achievement. The whole feature waits for
/// `KnownETs::FeatureSeasonalAchievements`.
class SeasonalAchievementsManager final : public Object {
public:
    /// The gate of the whole feature.
    static constexpr int FeatureEtid = 96435;
    static constexpr char Experiment[] = "seasonal_achievements";
    static constexpr int GemsVariant = 3;
    static constexpr int ReminderVariant = 4;
    /// A season is tested against the country of the discovery's geo answer.
    static constexpr char UsaCountry[] = "United States";
    static constexpr int NotificationHorizonDays = 60;

    /// One occurrence of a season.
    class SeasonalAchievement {
    public:
        SeasonalAchievement(int etid, DateTime startTimeUtc, DateTime endTimeUtc)
            : Etid(etid), StartTimeUtc(startTimeUtc), _endTimeUtc(endTimeUtc) {}

        int Etid;
        DateTime StartTimeUtc;

        /// The season's template. Throws once the content no longer has it.
        const game::EntityTemplate& EntityTemplate() const;
        const game::SeasonalAchievementComponent& SeasonalComponent() const {
            return EntityTemplate().components().seasonal_achievement();
        }
        /// The planned end, or the end of the extension the player bought, which moves every occurrence's end.
        DateTime EndTimeUtc() const;
        int StartYear() const { return StartTimeUtc.Year(); }
        bool IsLeaderboard() const {
            return SeasonalComponent().event_type() == game::SeasonalAchievementEventType_Leaderboard;
        }
        bool Holds(DateTime now) const { return StartTimeUtc <= now && now < EndTimeUtc(); }

        friend bool operator==(const SeasonalAchievement& left, const SeasonalAchievement& right) {
            return left.Etid == right.Etid && left.StartTimeUtc == right.StartTimeUtc;
        }

    private:
        DateTime _endTimeUtc;
    };

    /// An occurrence that may start, with its event instance: -1 for an achievement season.
    using Startable = std::pair<SeasonalAchievement, std::int64_t>;

    /// Builds the occurrences, once, and starts the first that can start.
    void Init();
    /// The day has turned while the game runs: the occurrences are built again for the new day, and a season whose
    /// window has opened starts, as a start that day would start it.
    void OnDayTurned();
    void CheckAndStartSeasonalAchievement();

    /// None without a player, or while the feature is locked and `ignoreFtueUnlocking` is false, or while the
    /// player's active occurrence still runs.
    std::optional<std::vector<Startable>> GetStartableSeasonalAchievements(bool ignoreFtueUnlocking) const;

    /// The occurrence of the player's active season that holds now. A completed achievement season counts only with
    /// `ignoreCompleteCheck`, so that its widget stays until its window ends.
    std::optional<SeasonalAchievement> GetActiveSeasonalAchievement(bool ignoreFtueUnlocking = false,
                                                                    bool ignoreCompleteCheck = false) const;
    bool IsVisible() const;
    bool IsActive() const;

    static std::string GetIntroPopupFlag(const SeasonalAchievement& season);
    static std::string GetLastChancePopupFlag(int etid);
    static std::string GetEndedPopupFlag(int etid);

    /// The ended occurrence of the active season for which the last chance is on offer, or none.
    std::optional<SeasonalAchievement> ShouldShowExtendDialog() const;
    /// The occurrence whose bought extension ran out before the achievement was complete, or none.
    std::optional<SeasonalAchievement> ShouldShowEndedDialog() const;
    /// The ended leaderboard occurrence whose outcome is due, or none.
    Task<std::optional<SeasonalAchievement>> ShouldRewardLeaderboardEvent();

    void ScheduleLocalNotifs() const;

    const std::vector<SeasonalAchievement>& Instances() const { return _seasonalAchievementEts; }

private:
    /// The active occurrence once it has ended; for a yearly season only that of the recorded start year.
    std::optional<SeasonalAchievement> GetEndedActiveInstance() const;
    /// The template that the player's active state names, while its feature is unlocked; else null.
    const game::EntityTemplate* ActiveTemplate() const;
    static bool PassesLocale(const game::SeasonalAchievementComponent& season);

    bool _isInit = false;
    std::vector<SeasonalAchievement> _seasonalAchievementEts;
};

namespace ServiceLocator {
inline Slot<glimmer::SeasonalAchievementsManager> SeasonalAchievements{"SeasonalAchievements"};
} // namespace ServiceLocator

} // namespace glimmer
