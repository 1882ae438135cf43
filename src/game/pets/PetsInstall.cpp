#include "base/Installation.h"
#include "game/pets/PetManager.h"

namespace glimmer {

void InstallPets(Installation& install) {
    install.At(Moment::Bootstrap, ServiceLocator::PetManager, [] { ServiceLocator::PetManager.Emplace(); });
}

} // namespace glimmer
