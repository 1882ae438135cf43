/*
 * Ties the level managers to moments in the game's life: one is created at process start and torn
 * down on demand, the other is built anew for each player loaded.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/LevelManager.h"
#include "common/Random.h"
#include "game/bots/BotManager.h"
#include "player/Player.h"
#include "services/social/SocialManager.h"

namespace glimmer {

void InstallTileCollection(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::ProcessStart, SL::LevelManager, [] {
        // An existing manager is kept, so running this again does not drop its state.
        if (!SL::LevelManager) {
            SL::LevelManager.Emplace();
        }
    });
    const auto tearDown = [] {
        if (SL::LevelManager) {
            SL::LevelManager->TearDown();
        }
    };
    // New remote config tears down the manager's state but leaves the object in place.
    install.At(Moment::RemoteConfigUpdated, SL::LevelManager, tearDown);
    install.At(Moment::TearDown, SL::LevelManager, tearDown);
    install.At(Moment::PlayerLoaded, SL::CollectionLevelManager, [] {
        SL::CollectionLevelManager.Emplace(Random::Shared().Next()).Init(*GameState::Player, GameTime::Now());
    });
    // The bots' tiles last a while; a start after that draws new ones, and so does a new day in a game left open.
    install.At(Moment::DayTurned, SL::CollectionLevelManager, [] {
        // The day can turn before a player or the bots are there; the refresh is then skipped.
        if (SL::CollectionLevelManager && GameState::Player && SL::Social && SL::Social->Bots()) {
            SL::CollectionLevelManager->RefreshBotTiles(*GameState::Player, GameTime::Now(),
                                                        SL::Social->Bots()->BotPlayerIds());
        }
    });
}

} // namespace glimmer
