#include "base/Installation.h"
#include "ui/developer/ToolDialog.h"
#include "ui/prizewheel/MatchWheels.h"

namespace glimmer {

void InstallPrizeWheels(Installation&) {
    OfferedTools::Offer("prize-games", {{"Game won wheel", [] { WrapErrors(GameWonPrizeWheel::DisplayGameWon()); }}});
}

} // namespace glimmer
