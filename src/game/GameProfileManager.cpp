/*
 * Sends the player's metadata, level and score to the social profile, and has the leaderboards
 * updated along the way. Calls without force are limited by the time of the last attempt, while a
 * level-up forces one through.
 */
#include "game/GameProfileManager.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "common/Json.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "events/ModelEventBus.h"
#include "game/leaderboards/GameLeaderboardManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

constexpr double SyncIntervalSeconds = 300;

} // namespace

Task<bool> GameProfileManager::UpdateProfileMeta(bool force) {
    // After a sync at 1000 seconds, an unforced call at 1300 returns true without sending, and one
    // at 1301 publishes.
    if (!force && _lastSync && Clock::Realtime() - *_lastSync <= SyncIntervalSeconds) {
        co_return true;
    }
    // Returns before the time is noted, so the next call tries again without waiting out the
    // interval.
    if (!GameState::Player || !ServiceLocator::Social || !ServiceLocator::Social->Profiles()) {
        co_return false;
    }
    // Noted before the request, so unforced calls made while it is under way do not send another.
    // A request that fails holds them off as well.
    _lastSync = Clock::Realtime();

    // The score that the team's rows show and the progression board holds: the score currency, as the team's own
    // commands send it too.
    const int progressionScore = GameState::Player->GetResourceValue(KnownETs::ScoreCurrency, GameTime::Now());
    const MetaAndLevel progress = GetMetaAndLevel();
    const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
    // The local copy of the profile is brought up to date first, without waiting for the service's
    // answer.
    if (profiles->Me()) {
        profiles->Me()->ParseIfNecessary(progress.Meta);
        profiles->Me()->ProgressionScore = progressionScore;
    }
    if (ServiceLocator::GameLeaderboard) {
        // The boards of progress move with the profile.
        WrapErrors(ServiceLocator::GameLeaderboard->UpdateValidWordSubmittedAndProgressionScore());
    }
    co_return co_await profiles->UpdatePlayerMeta(progress.Meta, progress.Level, progressionScore);
}

void GameProfileManager::FollowLevelUps(Player& player) {
    // Removing the earlier subscription first keeps a repeated call for the same player from
    // publishing each level-up twice.
    player.Events().Unsubscribe<game::LevelUpModelEvent>(this);
    player.Events().Subscribe<game::LevelUpModelEvent>(
        this, [this](const game::LevelUpModelEvent&) { WrapErrors(UpdateProfileMeta(/*force=*/true)); });
}

MetaAndLevel GameProfileManager::GetMetaAndLevel() {
    // Needs a loaded player; UpdateProfileMeta checks for one before it calls this.
    const Player& player = *GameState::Player;
    return {.Meta = ToJsonText(player.GenerateMetadata(GameTime::Now())), .Level = player.PlayerLevel()};
}

} // namespace glimmer
