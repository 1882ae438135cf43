/*
 * Works out where a player stands on a ladder from two stored values, the begin time of the run
 * and its tier. IsRunLive is the base of the other questions: a run that has lapsed is treated as
 * absent, so its stored state needs no clean-up. The manager adds the set of known ladder ids,
 * which Init must fill before reminders or free rewards can be asked for.
 */
#include "monetization/adladder/AdLadderManager.h"

#include "base/Feature.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdLadderManager"};

} // namespace

// Null both for an unknown id and for a template that is no ladder.
const game::AdLadderComponent* AdLadder::FindComponent(const Player& player, int ladderEtid) {
    const game::EntityTemplate* ladder = player.GetEntityTemplateById(ladderEtid);
    return ladder && ladder->components().has_ad_ladder() ? &ladder->components().ad_ladder() : nullptr;
}

bool AdLadder::IsRunLive(const Player& player, int ladderEtid, const game::AdLadderComponent& ladder, DateTime now) {
    const game::AdLadderState* state = player.GetAdLadderState(ladderEtid);
    // The end itself is outside the run: with a duration of 3600, it is live at 3599 seconds and
    // over at 3600. A begin time later than now counts as live too.
    return state && (now.ToUniversalTime() - ToDateTime(state->begin_claim_time())).TotalSeconds() <
                        static_cast<double>(ladder.duration_seconds());
}

int AdLadder::CurrentTier(const Player& player, int ladderEtid, const game::AdLadderComponent& ladder, DateTime now) {
    // A live run implies a stored state, so the pointer is not null when it is followed.
    return IsRunLive(player, ladderEtid, ladder, now) ? player.GetAdLadderState(ladderEtid)->current_tier() : 0;
}

std::optional<DateTime> AdLadder::RunEnd(const Player& player, int ladderEtid, const game::AdLadderComponent& ladder,
                                         DateTime now) {
    if (!IsRunLive(player, ladderEtid, ladder, now)) {
        return std::nullopt;
    }
    // The first instant at which IsRunLive is false: a run begun at 10:00 with 7200 seconds ends
    // at 12:00.
    return ToDateTime(player.GetAdLadderState(ladderEtid)->begin_claim_time())
        .AddSeconds(static_cast<double>(ladder.duration_seconds()));
}

void AdLadderManager::Init(const Player& player) {
    // A second Init replaces the set, so ladders that have left the content do not linger.
    _allAdLadders.clear();
    for (const game::EntityTemplate* ladder : player.GetEntityTemplatesByTag(game::EntityTag::AdLadder, true)) {
        if (!ladder->components().has_ad_ladder()) {
            Log.Error("{} had a AdLadder tag but was not an ad ladder", ladder->entity_template_id());
        } else if (!ladder->components().has_feature()) {
            // The unlock checks below treat the ladder's id as that of a feature, so a ladder
            // without one is left out.
            Log.Error("{} had a AdLadder tag but was not a feature", ladder->entity_template_id());
        } else {
            _allAdLadders.insert(ladder->entity_template_id());
        }
    }
}

void AdLadderManager::ScheduleLocalNotifs(const Player& player) const {
    for (const int etid : _allAdLadders) {
        const game::AdLadderComponent* component = AdLadder::FindComponent(player, etid);
        const game::AdLadderState* state = player.GetAdLadderState(etid);
        // While there is no feature service, no ladder counts as unlocked and nothing is
        // scheduled.
        if (!component || !component->has_period_reset_notif() || !state || !ServiceLocator::Features ||
            !ServiceLocator::Features->IsFeatureUnlocked(etid)) {
            continue;
        }
        const DateTime end =
            ToDateTime(state->begin_claim_time()).AddSeconds(static_cast<double>(component->duration_seconds()));
        ServiceLocator::LocalNotifs->ScheduleLocalNotification(end,
                                                               {.Body = Loc::alize(component->period_reset_notif())});
    }
}

bool AdLadderManager::IsFreeRewardAvailable(const Player& player, int entityTemplateId) const {
    const game::AdLadderComponent* ladder = AdLadder::FindComponent(player, entityTemplateId);
    // The id must be known to Init, still be a ladder in the player's content, and be unlocked.
    if (!_allAdLadders.contains(entityTemplateId) || !ladder || !Feature::IsUnlocked(entityTemplateId)) {
        return false;
    }
    const int tier = AdLadder::CurrentTier(player, entityTemplateId, *ladder, GameTime::Now());
    // The bound is tested first: in a fully claimed run the tier equals the number of tiers and
    // would index past the last one.
    return tier < ladder->tiers_size() && ladder->tiers(tier).isfree();
}

} // namespace glimmer
