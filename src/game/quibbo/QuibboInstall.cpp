#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/quibbo/QuibboManager.h"

namespace glimmer {

void InstallQuibbo(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::QuibboManager, [] { SL::QuibboManager.Emplace(); });
}

} // namespace glimmer
