#include "base/Feature.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifOffers.h"
#include "commands/account/FlagCommands.h"
#include "commands/admin/AdminCommand.h"
#include "commands/leaderboards/DailyLeaderboardCommands.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "game/MatchEndReporters.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "game/leaderboards/GameLeaderboardManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/leaderboards/DailyLeaderboardViews.h"
#include "ui/leaderboards/LeaderboardHUDButton.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {
namespace {

class DailyLeaderboardDialogs final : public DailyLeaderboardPresenter {
public:
    Task<bool> ShowLeaderboardOver(bool isDaily, game::BaseEventReward rewardTier, int rank, int score,
                                   game::DailyLeaderboardType type) override {
        return DailyLeaderboardOverDialog::Display(isDaily, std::move(rewardTier), rank, score, type);
    }

    Task<bool> ShowRewardChest(std::string chestType, std::vector<game::Grant> grants, int rank,
                               std::string source) override {
        return EventChestOverlayDialog::Display(std::move(chestType), std::move(grants), rank, std::move(source));
    }
};

/// Celebrates and pays the rewards, and lets the chain go on.
Task<bool> PayEndedBoardRewards(std::vector<EndedBoardReward> rewards) {
    for (const EndedBoardReward& reward : rewards) {
        if (!ServiceLocator::DailyLeaderboardManager) {
            break;
        }
        co_await ServiceLocator::DailyLeaderboardManager->TriggerRewardSequence(
            reward.EventInstance, reward.Rank, reward.EventReward, reward.IsDaily, reward.Score);
    }
    co_return false;
}

/// The boards that ended with a reward for me.
Task<HomeShowing> FindEndedBoardRewards() {
    if (!ServiceLocator::DailyLeaderboardManager) {
        co_return nullptr;
    }
    std::vector<EndedBoardReward> rewards = co_await ServiceLocator::DailyLeaderboardManager->GetEndedBoardRewards();
    if (rewards.empty()) {
        co_return nullptr;
    }
    co_return [rewards = std::move(rewards)] { return PayEndedBoardRewards(rewards); };
}

/// Shows the daily board after every dozen turns, and the weekly one after every five wins.
bool PopBoardAfterPlay() {
    constexpr double SettlingSeconds = 60;
    constexpr int TurnsBetweenDailyPops = 12;
    constexpr int WinsBetweenWeeklyPops = 5;
    const Ref<DailyLeaderboardManager> boards = ServiceLocator::DailyLeaderboardManager.Get();
    const game::Player& record = GameState::Player->Record();
    if (!boards || !boards->IsFeatureUnlocked() || !record.has_daily_leaderboard_state() ||
        Clock::Realtime() < SettlingSeconds || !boards->ActiveDailyLeaderboard || !boards->ActiveWeeklyLeaderboard) {
        return false;
    }
    const game::DailyLeaderboardState& state = record.daily_leaderboard_state();
    // The flag keeps the count at the last showing. A count below it was set back since (the week's wins, as the
    // next week begins), and counts from nought again: the board would otherwise wait for more wins than the last
    // week's.
    const auto popsAfter = [&](int count, const char* flag, int step) {
        const int shownAt = GameState::Player->GetFlag(flag);
        return count >= step && count - (shownAt <= count ? shownAt : 0) >= step;
    };
    if (popsAfter(state.player_history_turns_recorded(), "DLB_daily_pop", TurnsBetweenDailyPops)) {
        WrapErrors(DailyLeaderboardDialog::Display("auto_daily", true));
        WrapErrors(Enqueue(
            SetFlagCommand::Create({.FlagName = "DLB_daily_pop", .FlagValue = state.player_history_turns_recorded()})));
        return true;
    }
    if (popsAfter(state.num_weekly_wins(), "DLB_weekly_pop", WinsBetweenWeeklyPops)) {
        WrapErrors(DailyLeaderboardDialog::Display("auto_weekly", false));
        WrapErrors(
            Enqueue(SetFlagCommand::Create({.FlagName = "DLB_weekly_pop", .FlagValue = state.num_weekly_wins()})));
        return true;
    }
    return false;
}

/// A match's score goes to the boards of the day and the week, and a win counts towards the week and its board.
Task<> SubmitToDailyLeaderboards(int score, bool didWin) {
    const Ref<DailyLeaderboardManager> boards = ServiceLocator::DailyLeaderboardManager.Get();
    if (!boards) {
        co_return;
    }
    // Each board's score is kept before any is awaited, so that a kill while one is on its way loses none.
    std::vector<Task<>> submitted{boards->SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, score),
                                  boards->SubmitLeaderboardScore(game::DailyLeaderboardType_TotalScore, score)};
    if (didWin && boards->IsFeatureUnlocked()) {
        // A week that has ended gives way to the next before the win is counted: taking up the next week empties the
        // count, and would take this win with it.
        co_await boards->RefreshWeeklyLeaderboard();
        co_await Enqueue(IncrementWeeklyWinsCommand::Create());
        submitted.push_back(boards->SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 1));
    }
    for (const Task<>& each : submitted) {
        co_await each;
    }
}

/// Five wins this week, on the week's count and on the running board of wins.
Task<> AddWeeklyWins() {
    co_await Enqueue(AdminCommand::DevAction({.Name = "AddWeeklyWins"}));
    if (ServiceLocator::DailyLeaderboardManager) {
        co_await ServiceLocator::DailyLeaderboardManager->SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 5);
    }
}

} // namespace

void InstallLeaderboards(Installation& install) {
    namespace SL = ServiceLocator;
    // The first run's steps find it before the bootstrap, and each run makes it anew.
    install.At(Moment::ProcessStart, SL::GameLeaderboard, [] { SL::GameLeaderboard.Emplace(); });
    install.At(Moment::Bootstrap, SL::GameLeaderboard, [] { SL::GameLeaderboard.Emplace(); });
    // Each start puts the player's progress on the boards, so that one who has played is on them before a level-up
    // moves them there.
    install.At(Moment::SocialStarted, SL::GameLeaderboard,
               [] { WrapErrors(SL::GameLeaderboard->UpdateValidWordSubmittedAndProgressionScore()); });
    install.At(Moment::Bootstrap, SL::DailyLeaderboardPresenter,
               [] { SL::DailyLeaderboardPresenter.Emplace<DailyLeaderboardDialogs>(); });
    install.At(Moment::PlayerLoaded, SL::DailyLeaderboardManager, [] {
        SL::DailyLeaderboardManager.Emplace();
        SL::DailyLeaderboardManager->Init();
    });
    install.Awaiting(Moment::DayTurned, SL::DailyLeaderboardManager, [] {
        return SL::DailyLeaderboardManager ? SL::DailyLeaderboardManager->OnDayTurned() : CompletedTask();
    });
    HomeRenderSteps.Offer("DailyLeaderboards", [] {
        if (SL::DailyLeaderboardManager) {
            SL::DailyLeaderboardManager->Update();
        }
    });
    HomeAutoDialogs.Offer("DailyLeaderboardRewards", {.FindDue = &FindEndedBoardRewards});
    HomeAutoDialogs.Offer("DailyLeaderboardPops", {.TryShow = [] { return CompletedTask(PopBoardAfterPlay()); }});
    MatchEndReporters.Offer("DailyLeaderboards", {.Report = [](MatchEndReport report) {
                                return SubmitToDailyLeaderboards(report.Score, report.Performance.did_win());
                            }});
    AllDeveloperTools.Offer("Leaderboards", {{"+ wkly wins", [] { WrapErrors(AddWeeklyWins()); }}});
    FeatureBarButtons::Offer<LeaderboardHUDButton>({
        .Slot = FeatureBarSlot::Leaderboards,
        .Layout = LeaderboardHUDButton::Layout,
        .IsShown = [] { return Feature::IsUnlocked(KnownETs::FeatureLeaderboard); },
    });
    HomeRightPills.Offer("DailyLeaderboards", {.Layout = "UI/Leaderboards/DailyLeaderboardPill",
                                               .Element = "dailyLeaderboardPill",
                                               .Applies =
                                                   [](GameObject& /*pill*/) {
                                                       return SL::DailyLeaderboardManager &&
                                                              SL::DailyLeaderboardManager->IsFeatureUnlocked();
                                                   },
                                               .Show =
                                                   [](GameObject& pill, const std::function<void()>& /*renderAgain*/) {
                                                       pill.SetActive(true);
                                                       if (const Ref<DailyLeaderboardHudView> view =
                                                               pill.GetComponent<DailyLeaderboardHudView>()) {
                                                           WrapErrors(view->Init());
                                                       }
                                                   }});
    LocalNotifSources.Offer("DailyLeaderboards", {.Queue = [](const Player&) {
                                if (ServiceLocator::DailyLeaderboardManager) {
                                    ServiceLocator::DailyLeaderboardManager->ScheduleLocalNotifications();
                                }
                            }});
}

} // namespace glimmer
