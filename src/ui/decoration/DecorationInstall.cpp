/*
 * Wires the decoration feature into the game: the task service once a player is loaded, a feature
 * bar button, and a lobby tab. One experiment check decides whether button and tab are shown. The
 * tab's badge runs on a flag and a timer kept with the player: the badge update here starts and
 * renews them through commands, and the tab's task handling clears the flag when a task is done.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "content/KnownETs.h"
#include "meta/decoration/TaskManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/decoration/DecorationViews.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/widgets/tabs/TabButton.h"

namespace glimmer {

namespace {

constexpr char BadgeTimer[] = "DecorateBadgeTimer";

// Without a player there is no tab; variant 0 counts as off, 1 and above as on.
bool HasDecorationTab() {
    return GameState::Player && GameState::Player->GetExperimentVariant(ExperimentNames::DecorationMetagame) >= 1;
}

/// On for 12 hours while a decoration task can be completed, then held off for 24.
void UpdateDecorateBadge(TabButton& button) {
    // Off first, so that each early return below leaves the badge dark.
    button.BadgeContainer->SetActive(false);
    if (!ServiceLocator::Task) {
        return;
    }
    const Player& player = *GameState::Player;
    const DateTime now = GameTime::Now();
    const bool flagged = player.CheckFlag(DecorationTabContent::BadgeFlag);
    // The timer counts only together with the flag. With a badge lit at 08:00 on Monday it stands
    // at 20:00, the badge then stays dark until 20:00 on Tuesday, and the first update after that
    // sets it 12 hours ahead again. A flag cleared by a finished task makes an old timer void, so
    // the next task that can be done starts a fresh round.
    if (const std::optional<DateTime> timer = player.TryGetTimerDateTime(BadgeTimer); flagged && timer) {
        const DateTime heldOffUntil = *timer + TimeSpan::FromHours(24);
        if (now > *timer && now < heldOffUntil) {
            return;
        }
        if (now > heldOffUntil) {
            WrapErrors(Enqueue(
                SetTimerCommand::Create({.TimerName = BadgeTimer, .TimerValue = now + TimeSpan::FromHours(12)})));
        }
    }
    const game::DecorationWorldTuning* world = DecorationWorlds::Current(player);
    if (!world) {
        return;
    }
    for (const int task :
         ServiceLocator::Task->GetActiveTasksInGroup(DecorationWorlds::GroupOf(world->task_world_etid()))) {
        if (ServiceLocator::Task->CanTaskBeCompleted(task)) {
            button.BadgeContainer->SetActive(true);
            // Written once a round: doing so at each update would push the timer 12 hours ahead
            // every time, and the badge would never go dark.
            if (!flagged) {
                WrapErrors(
                    Enqueue(SetFlagCommand::Create({.FlagName = DecorationTabContent::BadgeFlag, .FlagValue = 1})));
                WrapErrors(Enqueue(
                    SetTimerCommand::Create({.TimerName = BadgeTimer, .TimerValue = now + TimeSpan::FromHours(12)})));
            }
            return;
        }
    }
}

} // namespace

void InstallDecoration(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::Task, [] { SL::Task.Emplace().Init(); });
    // The bar's button stands for the tab, which the lobby has only under the experiment.
    FeatureBarButtons::Offer<DecorationHudButton>({
        .Slot = FeatureBarSlot::Decoration,
        .Layout = DecorationHudButton::Layout,
        .IsShown = &HasDecorationTab,
    });
    // Under the experiment the tab comes at the end of the bar, and the home tab at its start.
    LobbyTabs.Offer("Decoration", {.Name = "decoration",
                                   .Emoji = "🪷",
                                   .Key = "General/tab_decoration",
                                   .Page = "UI/Decoration/DecorationTab",
                                   .StartsInBar = false,
                                   .Init =
                                       [](TabButton& button) {
                                           const bool hasTab = HasDecorationTab();
                                           button.SetActive(hasTab);
                                           if (hasTab) {
                                               button.SetFeature(KnownETs::FeatureDecoration);
                                           }
                                       },
                                   .PutsHomeFirst = true,
                                   .UpdateBadge =
                                       [](TabButton& button) {
                                           UpdateDecorateBadge(button);
                                           return CompletedTask();
                                       }});
}

} // namespace glimmer
