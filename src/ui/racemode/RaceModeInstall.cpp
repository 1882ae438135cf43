#include "base/Feature.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "commands/admin/AdminCommand.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/racemode/RaceModeManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/racemode/RaceModeDialogs.h"
#include "ui/racemode/RaceModeViews.h"

namespace glimmer {
namespace {

class RaceModeDialogs final : public RaceModePresenter {
public:
    Task<bool> ShowStartDialog(bool autoOpen) override { return RaceModeStartDialog::Display(autoOpen); }
    Task<bool> ShowRaceDialog(bool starting) override { return RaceModeDialog::Display(starting); }
};

/// Puts the race a point from its last turn, so that the header shows a small rise.
void SetTestScores() {
    WrapErrors(EnqueueAndSave(AdminCommand::RaceModeTestScores()));
}

/// Adds a turn to the race as a submitted turn does, bots and all.
void AddTurn(int points) {
    ServiceLocator::RaceMode->UpdateScore(*GameState::Player, points, 0);
}

InterstitialChoice GetRaceModeInterstitial(const std::string& context) {
    if (!RequirementManager::CheckFeature(KnownETs::FeatureRaceMode) || !RaceModeStartDialog::ShouldAutoShow()) {
        return std::nullopt;
    }
    // The pacing is reported, but the invitation's own timer decides.
    return InterstitialPlanner::Wrap(AdTuningComponent::ShouldShow(KnownETs::FeatureRaceMode), context,
                                     KnownETs::FeatureRaceMode);
}

/// The race's invitation, or its dialog, as opened by itself.
Task<InterstitialPresented> OpenRaceMode() {
    if (RaceModeManager* const raceMode = ServiceLocator::RaceMode.Get()) {
        co_await raceMode->OpenDialog(/*autoOpen=*/true);
    }
    co_return InterstitialPresented{.Accepted = true};
}

} // namespace

void InstallRaceMode(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::RaceMode, [] { SL::RaceMode.Emplace().Init(); });
    install.At(Moment::Bootstrap, SL::RaceModePresenter, [] { SL::RaceModePresenter.Emplace<RaceModeDialogs>(); });
    AllDeveloperTools.Offer("RaceModeScores", {{"Race Mode 2 > 3", SetTestScores}});
    AllDeveloperTools.Offer("RaceModeTurns",
                            {{"Race Mode +50", [] { AddTurn(50); }}, {"Race Mode +500", [] { AddTurn(500); }}});
    InterstitialCandidates.Offer("RaceMode", {.Choose = &GetRaceModeInterstitial});
    InterstitialPresentations.Offer("RaceMode", {.Templates = {KnownETs::FeatureRaceMode},
                                                 .Present = [](const InterstitialResult&) { return OpenRaceMode(); }});
    HomeBottomLeftPills.Offer(
        "RaceMode", HomePill::WhileUnlocked<RaceModeHUDButton>("UI/RaceMode/RaceModeHUDButton", "raceModeHudButton",
                                                               KnownETs::FeatureRaceMode, &RaceModeHUDButton::Setup));
}

} // namespace glimmer
