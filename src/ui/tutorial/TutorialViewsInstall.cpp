#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "content/KnownETs.h"
#include "meta/tutorial/FtueUnlockingFeaturesManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {
namespace {

/// Until the lobby's first-game lesson is done, a tap on the new game counts only where the lesson points.
bool LetsNewGameStart() {
    if (GameState::Player->IsUXScriptComplete(KnownETs::FtueLobbyNewGame)) {
        return true;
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
    HomeGates.Offer("Tutorial", {.HoldsAutoDialogs = &Tutorial::IsScriptActive, .LetsNewGameStart = &LetsNewGameStart});
    HomeAutoDialogs.Offer("FeatureUnlocked", {.TryShow = [] {
                              return CompletedTask(
                                  ServiceLocator::FtueUnlockingFeaturesManager->TryShowFeatureUnlockedDialog());
                          }});
}

} // namespace glimmer
