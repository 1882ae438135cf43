/*
 * Decides when the two season dialogs are due and fills them in. Both take the active season anew
 * at each step and do nothing without one. They are linked by a timer: showing the announcement
 * arms the first reminder, and each reminder shown arms the next. What was already announced is
 * kept in a player flag, so both conditions outlast the dialogs themselves.
 */
#include "ui/seasonal/SeasonalAchievementDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "content/ET.h"
#include "game/ZorbickGameManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/seasonal/SeasonalAchievementTiers.h"
#include "ui/seasonal/SeasonalAchievementViews.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

constexpr int TimerParts = 2;
constexpr char PlaySource[] = "seasonal_start";

// Gives no season when the service is absent, so callers need only one check.
std::optional<SeasonalAchievementsManager::SeasonalAchievement> ActiveSeason() {
    return ServiceLocator::SeasonalAchievements ? ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement()
                                                : std::nullopt;
}

std::string TimeLeft(const SeasonalAchievementsManager::SeasonalAchievement& season) {
    // Held at zero, so a dialog still open after the season's end does not show a negative time.
    const TimeSpan left = std::max(season.EndTimeUtc() - GameTime::Now(), TimeSpan::Zero());
    return Loc::alize("seasonal_ends_in", {{"time", StringUtils::FormatTime(left, TimerParts)}});
}

} // namespace

GLIMMER_SCRIPT(SeasonalAchievementStartingDialog);
GLIMMER_SCRIPT(SeasonalAchievementReminderDialog);

std::string
SeasonalAchievementStartingDialog::GetYearFlag(const SeasonalAchievementsManager::SeasonalAchievement& season) {
    return ET::GetName(season.EntityTemplate()) + "_year";
}

bool SeasonalAchievementStartingDialog::ShouldDisplay() {
    const auto season = ActiveSeason();
    // The flag stores a year rather than a yes or no: when the same season returns with another
    // start year the values differ, and it is announced again.
    return season && GameState::Player->GetFlag(GetYearFlag(*season)) != season->StartYear();
}

Task<> SeasonalAchievementStartingDialog::Display() {
    if (const auto season = ActiveSeason()) {
        co_await Open({season->SeasonalComponent().starting_dialog().path()});
    }
}

void SeasonalAchievementStartingDialog::Show() {
    const auto season = ActiveSeason();
    if (!season) {
        return;
    }
    // The reminder needs this timer to exist before it can fall due, so the announcement arms it.
    SeasonalAchievementReminderDialog::SetCooldown();
    const bool showsGems = ShowsGems();
    StateSwitch.Set(showsGems ? Look::Gems : Look::Chests);
    // Recorded on showing, not on closing, so the occurrence counts as announced however the
    // player leaves the dialog.
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = GetYearFlag(*season), .FlagValue = season->StartYear()})));
    TimerLabel->SetText(TimeLeft(*season));

    const SeasonTiers tiers(season->EntityTemplate());
    const Elements<TextLabel>& rewardLabels = showsGems ? GemRewardLabels : XpRewardLabels;
    int total = 0;
    for (int tier = 0; tier < tiers.Count(); ++tier) {
        const game::AchievementTierGoal& goal = tiers.Goal(tier);
        // Points labels show running totals, while reward labels show each tier's own reward.
        // Goals of 100, 200 and 300 read 100, 300 and 600. The sum also takes in tiers that have
        // no label, and each set of labels is checked against its own size.
        total += tiers.GoalScore(goal);
        if (tier < PointsLabels.Count()) {
            PointsLabels[tier]->SetText(FormatGrouped(total));
        }
        if (tier < rewardLabels.Count()) {
            rewardLabels[tier]->SetText(RewardAmountText(goal));
        }
    }
}

void SeasonalAchievementStartingDialog::OnPlayNowClicked() {
    Close();
    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(true, PlaySource, false));
}

std::string
SeasonalAchievementReminderDialog::GetTimerFlag(const SeasonalAchievementsManager::SeasonalAchievement& season) {
    // The start year is part of the name, so a timer left from an earlier occurrence cannot make
    // this one due.
    return fmt::format("{}_{}", ET::GetName(season.EntityTemplate()), season.StartYear());
}

bool SeasonalAchievementReminderDialog::ShouldDisplay() {
    if (GameState::Player->GetExperimentVariant(SeasonalAchievementsManager::Experiment) !=
        SeasonalAchievementsManager::ReminderVariant) {
        return false;
    }
    const auto season = ActiveSeason();
    if (!season) {
        return false;
    }
    const std::optional<DateTime> due = GameState::Player->TryGetTimerDateTime(GetTimerFlag(*season));
    // Without a timer the reminder is not due. One armed at 10:00 with the cooldown of 4 hours
    // falls due from 14:00 on.
    return due && GameTime::Now() >= *due;
}

Task<> SeasonalAchievementReminderDialog::Display() {
    if (const auto season = ActiveSeason()) {
        co_await Open({season->SeasonalComponent().reminder_dialog().path()});
    }
}

void SeasonalAchievementReminderDialog::SetCooldown() {
    if (const auto season = ActiveSeason()) {
        WrapErrors(Enqueue(SetTimerCommand::Create(
            {.TimerName = GetTimerFlag(*season), .TimerValue = GameTime::Now().AddHours(CooldownHours)})));
    }
}

void SeasonalAchievementReminderDialog::Show() {
    Ui->Setup();
    // Counts the next four hours from this showing, so the reminder does not stay due once it has
    // been seen.
    SetCooldown();
}

} // namespace glimmer
