#include "base/Installation.h"
#include "game/album/AlbumEventManager.h"

namespace glimmer {

void InstallAlbum(Installation& install) {
    install.At(Moment::Bootstrap, ServiceLocator::AlbumEventManager,
               [] { ServiceLocator::AlbumEventManager.Emplace(); });
}

} // namespace glimmer
