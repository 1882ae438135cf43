#include "base/GameRoot.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/admin/AdminCommand.h"
#include "content/KnownETs.h"
#include "engine/core/Waits.h"
#include "meta/tutorial/FtueUnlockingFeaturesManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/matchend/ChestRewardOffers.h"

namespace glimmer {

// FeatureTeasersMatchEnd.cpp
void OfferFeatureTeasersMatchEnd();

namespace {

Task<> SkipFtue() {
    ServiceLocator::SimulationManager->SetPersistenceEnabled(true);
    if (ServiceLocator::UXScripts) {
        ServiceLocator::UXScripts->ForceCompleteCurrentScript();
    }
    co_await Enqueue(AdminCommand::SkipFtue());
    // Skipped, the lobby's and the chest's lessons do not come after it either.
    co_await Enqueue(AdminCommand::CompleteFirstLessons());
    co_await Delay(500ms);
    ServiceLocator::SimulationManager->Suspend();
    co_await Delay(500ms);
    GameRoot::Current->Restart();
}

/// The lobby's own lesson, if it is due.
bool StartLobbyLesson() {
    if (!Tutorial::LookForAndStartScripts(game::LobbyScreenContext)) {
        return false;
    }
    Stats::Count(StatsAction::ftue_view_main_lobby);
    return true;
}

/// Until the lobby's first-game lesson is done, a tap on the new game counts only where the lesson points. With no
/// lesson running, the tap starts it, so that it points there; one that cannot start holds nothing back.
bool LetsNewGameStart() {
    if (GameState::Player->IsUXScriptComplete(KnownETs::FtueLobbyNewGame)) {
        return true;
    }
    if (!Tutorial::IsScriptActive()) {
        return !StartLobbyLesson();
    }
    if (!ServiceLocator::UXScripts->FirstHighlighted()) {
        return false;
    }
    Stats::Count(StatsAction::ftue_tap_new_match);
    return true;
}

} // namespace

void InstallTutorialViews(Installation& /*install*/) {
    // A running lesson is never interrupted by a prompt.
    InterstitialHolds.Offer("Tutorial", &Tutorial::IsScriptActive);
    CarouselHolds.Offer("Tutorial", &Tutorial::IsScriptActive);
    LobbyHomeLessons.Offer("Tutorial", &StartLobbyLesson);
    HomeGates.Offer("Tutorial", {.HoldsAutoDialogs = &Tutorial::IsScriptActive, .LetsNewGameStart = &LetsNewGameStart});
    HomeAutoDialogs.Offer("LessonGift", {.TryShow = [] {
                              const std::optional<int> gift = ServiceLocator::UXScripts
                                                                  ? ServiceLocator::UXScripts->TakeUncollectedGift()
                                                                  : std::nullopt;
                              if (gift) {
                                  WrapErrors(SingleTimeGrantDialog::Display(*gift));
                              }
                              return CompletedTask(gift.has_value());
                          }});
    HomeAutoDialogs.Offer("FeatureUnlocked", {.TryShow = [] {
                              return CompletedTask(
                                  ServiceLocator::FtueUnlockingFeaturesManager->TryShowFeatureUnlockedDialog());
                          }});
    OfferFeatureTeasersMatchEnd();
    // A running lesson may point at the chest, whose help opens.
    ChestHelpPrompts.Offer("Tutorial", &Tutorial::IsScriptActive);
    CommonDeveloperTools.Offer("SkipFtue", {{.Label = "Skip FTUE", .Action = Starts(SkipFtue), .LeavesHub = true}});
}

} // namespace glimmer
