#include "base/GameState.h"
#include "base/Installation.h"
#include "commands/prizewheel/PrizeWheelCommands.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/developer/ToolDialog.h"
#include "ui/prizewheel/MatchWheels.h"

namespace glimmer {

void InstallPrizeWheels(Installation& install) {
    // A paid spin whose game ended before its prize was granted is paid now.
    install.At(Moment::PlayerLoaded, "PrizeWheels", [] {
        if (GameState::Player->Record().has_unclaimed_prize_wheel_prize()) {
            WrapErrors(Enqueue(SettlePrizeWheelPrizeCommand::Create({.Pay = true})));
        }
    });
    OfferedTools::Offer("prize-games", {{"Game won wheel", [] { WrapErrors(GameWonPrizeWheel::DisplayGameWon()); }}});
}

} // namespace glimmer
