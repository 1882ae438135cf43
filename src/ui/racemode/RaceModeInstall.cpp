#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/racemode/RaceModeManager.h"
#include "player/Player.h"
#include "ui/developer/ToolDialog.h"
#include "ui/racemode/RaceModeDialogs.h"

namespace glimmer {
namespace {

class RaceModeDialogs final : public RaceModePresenter {
public:
    Task<bool> ShowStartDialog(bool autoOpen) override { return RaceModeStartDialog::Display(autoOpen); }
    Task<bool> ShowRaceDialog(bool starting) override { return RaceModeDialog::Display(starting); }
};

/// Puts the race a point from its last turn, so that the header shows a small rise.
void SetTestScores() {
    game::Player& record = GameState::Player->Record();
    if (record.has_race_mode_state()) {
        record.mutable_race_mode_state()->set_prev_score(2);
        record.mutable_race_mode_state()->set_score(3);
    }
}

void AddTurn(int points) {
    ServiceLocator::RaceMode->UpdateScore(*GameState::Player, points, 0);
}

} // namespace

void InstallRaceMode(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::RaceMode, [] { SL::RaceMode.Emplace().Init(); });
    install.At(Moment::Bootstrap, SL::RaceModePresenter, [] { SL::RaceModePresenter.Emplace<RaceModeDialogs>(); });
    OfferedTools::Offer("race-mode", {{"Race Mode 2 > 3", SetTestScores},
                                      {"Race Mode +50", [] { AddTurn(50); }},
                                      {"Race Mode +500", [] { AddTurn(500); }}});
}

} // namespace glimmer
