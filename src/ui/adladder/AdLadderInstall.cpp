#include "base/GameState.h"
#include "base/Installation.h"
#include "monetization/adladder/AdLadderManager.h"
#include "player/Player.h"

namespace glimmer {

void InstallAdLadders(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::AdLadders, [] { SL::AdLadders.Emplace(); });
    install.At(Moment::PlayerLoaded, SL::AdLadders, [] { SL::AdLadders->Init(*GameState::Player); });
}

} // namespace glimmer
