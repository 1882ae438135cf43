/*
 * Answers from the hard bot content whether the next match is a hard one, which bot plays it and
 * which offer goes with it. Init has to run first, as it copies the content that the other methods
 * read, apart from the unlock check.
 */
#include "game/bots/FeatureHardBotManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "game/rules/MatchSetUpRandom.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"

#include <algorithm>
#include <limits>

namespace glimmer {

void FeatureHardBotManager::Init() {
    _tuning = ET::Require(KnownETs::FeatureHardBot).components().feature_hard_bot();
}

bool FeatureHardBotManager::IsFeatureUnlocked() const {
    return Feature::IsUnlocked(KnownETs::FeatureHardBot);
}

bool FeatureHardBotManager::ShouldNextBotMatchBeHard() const {
    if (!IsFeatureUnlocked()) {
        return false;
    }
    // A range written upside down in the content counts as its lower bound alone, as the bots' other ranges do.
    const auto& cooldown = _tuning.hard_bot_match_cooldown();
    const int32_t high = std::max(cooldown.min(), cooldown.max());
    // With a cooldown of 3 to 5 the threshold is 3, 4 or 5, so 4 games since the last hard match
    // are enough for two of the three. At the largest int the added 1 is left out, because it
    // would overflow.
    const int threshold =
        MatchSetUpRandom().Next(cooldown.min(), high == std::numeric_limits<int32_t>::max() ? high : high + 1);
    return GameState::Player->Record().games_since_hard_bot_match() >= threshold;
}

int FeatureHardBotManager::GetNextHardBotEtid() const {
    const auto& etids = _tuning.hard_bot_match_etids();
    return etids.empty() ? 0 : etids[MatchSetUpRandom().Next(etids.size())];
}

const game::HardBotOffer* FeatureHardBotManager::GetOffer() const {
    // The first offer that qualifies wins, so the order in the content sets the priority. An offer
    // of type Rv also needs a video to be available.
    const auto found = std::ranges::find_if(_tuning.offers(), [](const game::HardBotOffer& offer) {
        return RequirementManager::CheckRequirements(offer.requirements()) &&
               (offer.offer_type() != game::HardBotOfferType_Rv || IsVideoAvailable());
    });
    // Points into this manager's copy of the content, so it must not be kept across another Init.
    return found == _tuning.offers().end() ? nullptr : &*found;
}

} // namespace glimmer
