#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/LevelManager.h"
#include "common/Random.h"
#include "player/Player.h"

namespace glimmer {

void InstallTileCollection(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::ProcessStart, SL::LevelManager, [] {
        if (!SL::LevelManager) {
            SL::LevelManager.Emplace();
        }
    });
    const auto tearDown = [] {
        if (SL::LevelManager) {
            SL::LevelManager->TearDown();
        }
    };
    install.At(Moment::RemoteConfigUpdated, SL::LevelManager, tearDown);
    install.At(Moment::TearDown, SL::LevelManager, tearDown);
    install.At(Moment::PlayerLoaded, SL::CollectionLevelManager, [] {
        SL::CollectionLevelManager.Emplace(Random::Shared().Next()).Init(*GameState::Player, GameTime::Now());
    });
}

} // namespace glimmer
