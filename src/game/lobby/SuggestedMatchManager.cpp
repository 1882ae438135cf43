/*
 * Draws a random set of bots, each with a statistic and a background, and hands out as many as the
 * player is short of running matches. Init fills the list from the tuning, and stays with an empty
 * one when it cannot fill it whole. The getter returns copies from the front of the list, and
 * removal shortens it without drawing a replacement.
 */
#include "game/lobby/SuggestedMatchManager.h"

#include "base/Feature.h"
#include "base/ServiceLocator.h"
#include "common/Shuffle.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "game/lobby/LevelMatchManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {

void SuggestedMatchManager::Init(std::vector<std::int64_t> botPlayerIds) {
    _tuning = ET::Require(KnownETs::FeatureSuggestedMatches).components().suggested_matches();
    _suggestedMatches.clear();
    const int count = _tuning.num_active_games();
    // An empty list of statistics must stop here, since the loop below takes a remainder by its
    // size.
    if (count < 1 || std::ssize(botPlayerIds) < count || _tuning.stats().empty()) {
        return;
    }

    std::vector<int> stats(_tuning.stats().begin(), _tuning.stats().end());
    std::array backgrounds{1, 2, 3, 4};
    Shuffle(stats);
    Shuffle(botPlayerIds);
    Shuffle(backgrounds);
    // Cutting after the shuffle makes the bots that are kept a random pick.
    botPlayerIds.resize(count);
    for (size_t i = 0; i < botPlayerIds.size(); ++i) {
        // Both lists wrap around: with two statistics and five bots the indices run 0, 1, 0, 1, 0,
        // and the fifth bot has the first one's background again.
        _suggestedMatches.push_back({.BotId = botPlayerIds[i],
                                     .Stat = static_cast<game::SuggestedMatchStat>(stats[i % stats.size()]),
                                     .BackgroundId = backgrounds[i % backgrounds.size()]});
    }
    if (ServiceLocator::Social && ServiceLocator::Social->Profiles()) {
        WrapErrors(ServiceLocator::Social->Profiles()->LoadPlayerProfiles(std::move(botPlayerIds)));
    }
}

bool SuggestedMatchManager::IsFeatureUnlocked() const {
    // Between the unlocking of level matches and that of duels there are no suggestions, whatever
    // the feature's own state.
    if (LevelMatchManager::IsUnlocked() && !LevelMatchManager::IsDuelMatchUnlocked()) {
        return false;
    }
    return Feature::IsUnlocked(KnownETs::FeatureSuggestedMatches);
}

std::vector<SuggestedMatch> SuggestedMatchManager::GetSuggestedMatches(int numActiveGames) const {
    // With 4 tuned, 1 running and 2 bots left this is min(3, 2) = 2. More running matches than
    // tuned make it negative, which the next test catches before it reaches the iterators.
    const int count = std::min(_tuning.num_active_games() - numActiveGames, static_cast<int>(_suggestedMatches.size()));
    if (count < 1 || !IsFeatureUnlocked()) {
        return {};
    }
    return {_suggestedMatches.begin(), _suggestedMatches.begin() + count};
}

void SuggestedMatchManager::RemoveSuggestedMatch(const SuggestedMatch& suggestedMatch) {
    const auto found = std::ranges::find(_suggestedMatches, suggestedMatch.BotId, &SuggestedMatch::BotId);
    if (found != _suggestedMatches.end()) {
        _suggestedMatches.erase(found);
    }
}

} // namespace glimmer
