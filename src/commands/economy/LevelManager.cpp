#include "commands/economy/LevelManager.h"

#include "base/GameState.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEvents.h"
#include "player/Player.h"

#include <algorithm>
#include <iterator>

namespace glimmer {
namespace {

constexpr Logger Log{"LevelManager"};

int StoredLevelIndex(const Player& player, int levelConfigEtid) {
    const game::LevelState* state = FindOrNull(player.Record().level_state(), levelConfigEtid);
    return state ? state->level_index() : 0;
}

/// Null at the last level.
const game::LevelThreshold* NextLevel(const Player& player, int levelConfigEtid) {
    const auto& levels = player.RequireEntityTemplate(levelConfigEtid).components().level_config().levels();
    const int index = StoredLevelIndex(player, levelConfigEtid);
    return index < levels.size() - 1 ? &At(levels, index + 1) : nullptr;
}

void QueueRewards(game::LevelState& state, const game::LevelThreshold& level) {
    auto& unseen = *state.mutable_unseen_grants();
    unseen.MergeFrom(level.rewards());
    if (unseen.size() > LevelManager::kMaxGrantsBeforeFlatten) {
        const std::vector<game::Grant> flattened = LevelManager::FlattenLevelUpGrants(unseen);
        unseen.Assign(flattened.begin(), flattened.end());
    }
}

/// Climbs as many levels as the experience gathered pays for.
void DoLevelUp(Player& player, int levelConfigId, DateTime currTime) {
    game::LevelState& state = (*player.Record().mutable_level_state())[levelConfigId];
    const int startIndex = state.level_index();
    while (const game::LevelThreshold* next = NextLevel(player, levelConfigId)) {
        if (state.xp_in_level() < next->threshold()) {
            break;
        }
        state.set_xp_in_level(state.xp_in_level() - next->threshold());
        state.set_level_index(state.level_index() + 1);
        QueueRewards(state, *next);
    }
    if (state.level_index() == startIndex) {
        return;
    }

    LevelUpModelEvent::Raise(player, levelConfigId);
    const int playerLevel = player.PlayerLevel(currTime);
    player.GrantResource(KnownETs::ScoreCurrency,
                         playerLevel - player.GetResourceValue(KnownETs::ScoreCurrency, currTime), currTime,
                         GrantContextType::LevelSyncing);
    // The profile manager publishes the new level when it hears of the event, once the batch has run.
}

bool IsUnlockedTrack(const game::EntityTemplate& config, const Player& player, DateTime currTime) {
    if (!config.components().has_level_config()) {
        Log.Error("{} had a level config tag but was not a level config", config.entity_template_id());
        return false;
    }
    if (!config.components().has_feature()) {
        Log.Error("{} had a level config tag but was not a feature", config.entity_template_id());
        return false;
    }
    return RequirementManager::CheckUnlock(config.components().feature(), player, currTime);
}

/// Keeps one entry for each resource and lifetime, with those of one resource side by side.
void AddExpiring(std::vector<game::Grant>& sums, const game::Grant& grant) {
    const auto isOfResource = [&grant](const game::Grant& sum) {
        return sum.grant_subject_id() == grant.grant_subject_id();
    };
    auto sum = std::ranges::find_if(sums, isOfResource);
    for (; sum != sums.end() && isOfResource(*sum); ++sum) {
        if (sum->expiring_seconds() == grant.expiring_seconds()) {
            sum->set_grant_amount(WrappingAdd(sum->grant_amount(), grant.grant_amount()));
            return;
        }
    }
    game::Grant& first = *sums.emplace(sum);
    first.set_grant_type(game::ExpiringResourceGrant);
    first.set_grant_subject_id(grant.grant_subject_id());
    first.set_grant_amount(grant.grant_amount());
    first.set_expiring_seconds(grant.expiring_seconds());
}

/// A track that the player has gained on stays theirs; another counts a gain only once open at the gain's time,
/// whatever was asked of the manager since, at a later clock or for another player.
bool CountsAt(const Player& player, int levelConfigEtid, DateTime currTime) {
    if (player.Record().level_state().contains(levelConfigEtid)) {
        return true;
    }
    const game::EntityTemplate* const config = player.GetEntityTemplateById(levelConfigEtid);
    return config && IsUnlockedTrack(*config, player, currTime);
}

} // namespace

void LevelManager::Init(Player& player, DateTime currTime) {
    if (_isInit) {
        return;
    }
    _isInit = true;
    _levelConfigs.clear();
    _xpResourceToConfigId.clear();
    CheckForLevelConfigs(player, currTime);
    CheckLevelUps(player, currTime);
}

int LevelManager::GetLevelIndex(const Player& player, DateTime currTime, int levelConfigEtid) {
    PrepareQuery(player, currTime);
    return StoredLevelIndex(player, levelConfigEtid);
}

int LevelManager::GetNextLevelTheshold(const Player& player, DateTime currTime, int levelConfigEtid) {
    PrepareQuery(player, currTime);
    const game::LevelThreshold* next = IsCollected(levelConfigEtid) ? NextLevel(player, levelConfigEtid) : nullptr;
    return next ? next->threshold() : 0;
}

void LevelManager::OnResourceAdded(Player& player, int resourceEtid, int amount, DateTime currTime) {
    Init(player, currTime);
    CheckForLevelConfigs(player, currTime);
    const auto counted = std::ranges::find(_xpResourceToConfigId, resourceEtid, &CountedResource::ResourceEtid);
    if (counted == _xpResourceToConfigId.end()) {
        return;
    }
    // A copy, because a level-up grants a resource and so comes back here, perhaps with a track newly unlocked.
    for (const int configEtid : std::vector(counted->ConfigEtids)) {
        if (!CountsAt(player, configEtid, currTime)) {
            continue;
        }
        game::LevelState& state = (*player.Record().mutable_level_state())[configEtid];
        state.set_xp_in_level(WrappingAdd(state.xp_in_level(), amount));
        DoLevelUp(player, configEtid, currTime);
    }
}

std::vector<game::Grant> LevelManager::FlattenLevelUpGrants(const GrantSequence& grants) {
    FlattenedGrants split = GrantManager::GetFlattenedGrants(grants);
    std::vector<game::Grant> flattened;
    std::vector<game::Grant> expiring;
    for (game::Grant& grant : split.Others) {
        if (grant.grant_type() == game::ExpiringResourceGrant) {
            AddExpiring(expiring, grant);
        } else {
            flattened.push_back(std::move(grant));
        }
    }
    std::ranges::move(split.Resources, std::back_inserter(flattened));
    std::ranges::move(expiring, std::back_inserter(flattened));
    return flattened;
}

void LevelManager::PrepareQuery(const Player& player, DateTime currTime) {
    // Catching up changes the player, which a reader may cause only for the one that is being played.
    if (GameState::Player.Get() == &player) {
        Init(*GameState::Player, currTime);
    }
    CheckForLevelConfigs(player, currTime);
}

bool LevelManager::IsCollected(int levelConfigEtid) const {
    return std::ranges::find(_levelConfigs, levelConfigEtid) != _levelConfigs.end();
}

void LevelManager::CheckForLevelConfigs(const Player& player, DateTime currTime) {
    // A track may unlock at a level of another, and asking for that level leads back here.
    if (_isCollecting) {
        return;
    }
    const ScopeGuard collecting = HoldFlag(_isCollecting);
    for (const game::EntityTemplate* config : player.GetEntityTemplatesByTag(game::EntityTag::LevelConfig, true)) {
        const int configEtid = config->entity_template_id();
        if (IsCollected(configEtid) || !IsUnlockedTrack(*config, player, currTime)) {
            continue;
        }
        _levelConfigs.push_back(configEtid);
        const int resourceEtid = config->components().level_config().xp_currency_id();
        auto counted = std::ranges::find(_xpResourceToConfigId, resourceEtid, &CountedResource::ResourceEtid);
        if (counted == _xpResourceToConfigId.end()) {
            counted = _xpResourceToConfigId.insert(counted, {.ResourceEtid = resourceEtid});
        }
        counted->ConfigEtids.push_back(configEtid);
    }
}

void LevelManager::CheckLevelUps(Player& player, DateTime currTime) {
    // Copies, because a level-up grants a resource, which may collect a track newly unlocked.
    for (const CountedResource& counted : std::vector(_xpResourceToConfigId)) {
        for (const int configEtid : counted.ConfigEtids) {
            if (player.Record().level_state().contains(configEtid)) {
                DoLevelUp(player, configEtid, currTime);
            }
        }
    }
}

} // namespace glimmer
