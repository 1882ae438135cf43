/*
 * Runs a short series of daily rewards from two kinds of saved data: one timer for the start and
 * one flag for each day claimed. The reminders' times are derived from the timer, and a reminder's
 * link, when it comes back through ClaimReward, is turned into a day, marked and paid. The link
 * text ties the steps together, as it is the notification's link, the key of its localized text
 * and, without the suffix, the name of the claim flag. Changing a link therefore also loses sight
 * of claims saved under the old one.
 */
#include "meta/dailybonus/FirstDaysChest.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/RewardCommands.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/core/Logger.h"
#include "meta/dailybonus/DailyBonusPresenter.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DailyBonusChestOverlayDialog"};

// Sizes both the link table and the reward table in DayRewards, so another day needs a new entry
// in each.
constexpr int DayCount = 3;
constexpr int ExpiringSwapAmount = 3;
constexpr int ExpiringSwapSeconds = 86400;
constexpr int DebugDelaySeconds = 60;

constexpr const char* DayLinks[DayCount] = {FirstDaysChest::D1RewardNotifLink, FirstDaysChest::D2RewardNotifLink,
                                            FirstDaysChest::D3RewardNotifLink};

/// 1 to 3 for a day's own link, else 0.
int DayOf(std::string_view dayLink) {
    for (int day = 1; day <= DayCount; ++day) {
        // Compares the text, not the pointers, and needs an exact match, so the insist suffix has
        // to be cut off first.
        if (dayLink == DayLinks[day - 1]) {
            return day;
        }
    }
    return 0;
}

void Schedule(DateTime time, const std::string& link) {
    ServiceLocator::LocalNotifs->ScheduleLocalNotification(
        time, {.Body = Loc::alize(LocalizationSheet::Notifications, link), .Link = link});
}

} // namespace

void FirstDaysChest::SetStartTimestamp() {
    // A second call must not move the start, or all the reminders still ahead would shift with it.
    if (!GameState::Player->TryGetTimerDateTime(StartTimer)) {
        WrapErrors(Enqueue(SetTimerCommand::Create(StartTimer)));
    }
}

void FirstDaysChest::ScheduleNotifications() {
    const Player& player = *GameState::Player;
    const std::optional<DateTime> start = player.TryGetTimerDateTime(StartTimer);
    if (player.GetExperimentVariant(ExperimentNames::FtueRewardNotifs) < 1 || !start) {
        return;
    }
    for (int day = 1; day <= DayCount; ++day) {
        const DateTime now = GameTime::Now();
        const std::string dayLink = DayLinks[day - 1];
        // With a start on Monday at 10:00, day 1 falls on Tuesday at 10:00 and its second reminder
        // at 11:00; day 3 falls on Thursday.
        const DateTime dayTime = Debug ? now.AddSeconds(DebugDelaySeconds) : start->AddDays(day);
        const DateTime insistTime = Debug ? dayTime : dayTime.AddHours(1);
        if (now < dayTime) {
            Schedule(dayTime, dayLink);
            if (Debug) {
                return;
            }
        }
        // Tested apart from the first reminder, so a call at 10:30 for a day due at 10:00 still
        // queues the one for 11:00. A claimed day has its flag set and gets no second reminder.
        if (player.GetFlag(dayLink) == 0 && now < insistTime) {
            Schedule(insistTime, dayLink + InsistSuffix);
            if (Debug) {
                return;
            }
        }
    }
}

bool FirstDaysChest::CheckLink(std::string_view link) {
    // A prefix test that admits both forms, such as "fndb_d1" and "fndb_d1_insist". The exact
    // match is left to ClaimReward.
    return link.starts_with("fndb_d");
}

std::optional<std::vector<game::Grant>> FirstDaysChest::DayRewards(int day) {
    // One row for each day, holding a resource and its amount. Day 2 reads row 1 and so pays 10
    // coins beside the 3 expiring swaps.
    static constexpr int SecondResource[DayCount][2] = {
        {KnownETs::ResourceTileUpgrade, 50}, {KnownETs::Coins, 10}, {KnownETs::Coins, 25}};
    if (day < 1 || day > DayCount) {
        return std::nullopt;
    }
    game::Grant swaps = MakeResourceGrant(KnownETs::ResourceSwap, ExpiringSwapAmount);
    swaps.set_grant_type(game::ExpiringResourceGrant);
    swaps.set_expiring_seconds(ExpiringSwapSeconds);
    const auto [resource, amount] = SecondResource[day - 1];
    return std::vector{swaps, MakeResourceGrant(resource, amount)};
}

Task<bool> FirstDaysChest::ClaimReward(std::string rewardNotifLink) {
    const bool isInsist = rewardNotifLink.ends_with(InsistSuffix);
    // Both reminders of a day lead to the same flag, so opening the second after the first pays
    // nothing more. "fndb_d2_insist" has 14 characters and loses 7, which leaves "fndb_d2".
    const std::string dayLink =
        isInsist ? rewardNotifLink.substr(0, rewardNotifLink.size() - std::string_view(InsistSuffix).size())
                 : rewardNotifLink;
    const int day = DayOf(dayLink);
    if (day == 0 || GameState::Player->GetFlag(dayLink) != 0) {
        co_return false;
    }
    Log.Info("Claiming {}", dayLink);
    // The day is 1 to 3 here, so DayRewards has a value to dereference. The list is kept because
    // the chest shows it after the save.
    const std::vector<game::Grant> grants = *DayRewards(day);
    // The mark and the reward in one batch, saved before the claim is reported: a crash a moment later neither pays
    // it again nor reports it twice.
    std::vector<game::PlayerCommand> claim;
    claim.push_back(SetFlagCommand::Create({.FlagName = dayLink, .FlagValue = 1}));
    claim.push_back(
        RewardGrantsCommand::Create({.Rewards = grants, .GrantContextType = GrantContextType::FtueDailyReward}));
    co_await EnqueueTogetherAndSave(std::move(claim));
    Stats::Count(StatsAction::reward_push_notification_accepted,
                 {{StatsProp::day, day}, {StatsProp::type, isInsist ? "insist" : "first"}});
    // The dialog's answer is ignored: the reward is already granted, so the result is true however
    // the chest closes.
    co_await ServiceLocator::DailyBonusPresenter->ShowFirstDaysChest(ChestType, grants, day, isInsist);
    co_return true;
}

} // namespace glimmer
