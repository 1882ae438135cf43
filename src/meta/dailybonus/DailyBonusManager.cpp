/*
 * Turns a template id into the pieces that a daily bonus needs, its template, behaviour and claim
 * policy, and runs each request against the state saved in the player's record. Find does that
 * lookup for updates, claims and queries, while the reminder pass makes its own over the saved
 * states. The manager keeps no copy of any state: updates and claims change the record's entry in
 * place, and readers look it up afresh. DoUpdate has to run before a claim can pay, because it
 * creates the entry that ClaimDailyBonusReward requires.
 */
#include "meta/dailybonus/DailyBonusManager.h"

#include "common/Containers.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "meta/dailybonus/DailyBonusClaimPolicies.h"
#include "meta/dailybonus/DailyBonusImplementations.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DailyBonusManager"};

} // namespace

// The player's accessors live with the feature, so that the player's own files need not know it.
DailyBonusManager& Player::DailyBonuses() {
    if (!_dailyBonuses) {
        _dailyBonuses = std::make_shared<DailyBonusManager>(*this);
    }
    return *_dailyBonuses;
}

const DailyBonusManager& Player::DailyBonuses() const {
    // Made on first use by readers too; the const form hands out only the reading operations.
    return const_cast<Player&>(*this).DailyBonuses();
}

/// A daily bonus's template with the two objects that its component selects.
struct DailyBonusManager::Bonus {
    // Borrowed from the player's templates, not owned. Component() dereferences it unchecked, so a
    // Bonus must be filled by Find before use.
    const game::EntityTemplate* Template = nullptr;
    std::shared_ptr<DailyBonusBehaviour> Behaviour;
    std::shared_ptr<IDailyBonusClaimPolicy> Policy;

    const game::DailyBonusSystemComponent& Component() const { return Template->components().daily_bonus(); }
};

std::optional<DailyBonusManager::Bonus> DailyBonusManager::Find(int entityTemplateId) const {
    const game::EntityTemplate* et = _player.GetEntityTemplateById(entityTemplateId);
    if (!et) {
        Log.Error("Couldn't find daily bonus manager by id {}", entityTemplateId);
        return std::nullopt;
    }
    if (!et->components().has_daily_bonus()) {
        Log.Error("Daily bonus was null!{}", entityTemplateId);
        return std::nullopt;
    }
    Bonus bonus{et, ImplementationOf(et->components().daily_bonus()), ClaimPolicyOf(et->components().daily_bonus())};
    // Callers dereference both pointers without a check of their own, so a Bonus leaves here
    // complete or not at all. A component that selects no behaviour or no policy is therefore
    // treated like a missing template.
    if (!bonus.Behaviour || !bonus.Policy) {
        Log.Error("Daily bonus {} lacks its claim policy or its implementation", entityTemplateId);
        return std::nullopt;
    }
    return bonus;
}

// The three claimable queries ask this first, so a hidden or locked bonus counts as having nothing
// to claim. DailyBonusUpdateRequired and TimeUntilClaimable do not ask it and answer for such a
// bonus too.
bool DailyBonusManager::IsVisibleAndUnlocked(const Bonus& bonus, DateTime currentTime) const {
    return RequirementManager::CheckVisibleAndUnlocked(bonus.Component(), _player, currentTime);
}

// The pointer leads into the player's record, so it shows later updates and claims and must not
// outlive the entry. An unknown id gives null here without a log line, unlike Find.
const game::DailyBonusState* DailyBonusManager::GetState(int entityTemplateId) const {
    return FindOrNull(_player.Record().daily_bonus(), entityTemplateId);
}

bool DailyBonusManager::DailyBonusUpdateRequired(int entityTemplateId, DateTime currentTime) const {
    const auto bonus = Find(entityTemplateId);
    if (!bonus) {
        return false;
    }
    const game::DailyBonusState* state = GetState(entityTemplateId);
    // A missing state settles the answer before the behaviour is asked, so IsUpdateRequired gets a
    // non-null state from here.
    return !state || bonus->Behaviour->IsUpdateRequired(*bonus->Template, _player, state, *bonus->Policy, currentTime);
}

void DailyBonusManager::DoUpdate(int entityTemplateId, DateTime currentTime) {
    const auto bonus = Find(entityTemplateId);
    if (!bonus) {
        return;
    }
    // Looked up rather than indexed: operator[] on the map would insert an empty state for a new
    // bonus, which would then be updated as an existing offer instead of being dealt by Init.
    if (game::DailyBonusState* state = FindOrNull(*_player.Record().mutable_daily_bonus(), entityTemplateId)) {
        bonus->Behaviour->Update(*bonus->Template, _player, *state, *bonus->Policy, currentTime);
        return;
    }
    // Dealt before it is stored: dealing draws from the player's streams, which live in the same record.
    game::DailyBonusState state = bonus->Behaviour->Init(*bonus->Template, _player, *bonus->Policy, currentTime);
    (*_player.Record().mutable_daily_bonus())[entityTemplateId] = std::move(state);
}

std::optional<std::vector<game::Grant>> DailyBonusManager::ClaimDailyBonusReward(int entityTemplateId,
                                                                                 const game::Grant& claimedGrant,
                                                                                 DateTime currTime, int claimedIndex) {
    const auto bonus = Find(entityTemplateId);
    if (!bonus) {
        return std::nullopt;
    }
    // A claim never deals an offer by itself. Without an entry it pays nothing and leaves the
    // record untouched.
    game::DailyBonusState* state = FindOrNull(*_player.Record().mutable_daily_bonus(), entityTemplateId);
    if (!state) {
        return std::nullopt;
    }
    // The state goes in by mutable reference, so what the behaviour marks as claimed is already in
    // the record when this returns.
    return bonus->Behaviour->ClaimReward(*bonus->Template, _player, *state, *bonus->Policy, claimedGrant, currTime,
                                         claimedIndex);
}

bool DailyBonusManager::HasClaimableFreeReward(int entityTemplateId, DateTime currentTime) const {
    const auto bonus = Find(entityTemplateId);
    if (!bonus || !IsVisibleAndUnlocked(*bonus, currentTime)) {
        return false;
    }
    const game::DailyBonusState* state = GetState(entityTemplateId);
    // A visible bonus that was never dealt counts as holding a free reward, and the behaviour is
    // not consulted.
    return !state ||
           bonus->Behaviour->CanClaimFreeReward(*bonus->Template, _player, state, *bonus->Policy, currentTime);
}

bool DailyBonusManager::HasClaimableReward(int entityTemplateId, DateTime currentTime) const {
    const auto bonus = Find(entityTemplateId);
    if (!bonus || !IsVisibleAndUnlocked(*bonus, currentTime)) {
        return false;
    }
    const game::DailyBonusState* state = GetState(entityTemplateId);
    return !state || bonus->Behaviour->CanClaimAnyReward(*bonus->Template, _player, state, *bonus->Policy, currentTime);
}

int DailyBonusManager::GetNumClaimableRewards(int entityTemplateId, DateTime currentTime) const {
    const auto bonus = Find(entityTemplateId);
    if (!bonus || !IsVisibleAndUnlocked(*bonus, currentTime)) {
        return 0;
    }
    // Unlike the two queries above, this hands a null state on, so every behaviour must be able to
    // count the rewards of a bonus that was never dealt.
    return bonus->Behaviour->GetNumClaimableRewards(*bonus->Template, _player, GetState(entityTemplateId),
                                                    *bonus->Policy, currentTime);
}

TimeSpan DailyBonusManager::TimeUntilClaimable(int entityTemplateId, DateTime currentTime) const {
    const auto bonus = Find(entityTemplateId);
    const game::DailyBonusState* state = GetState(entityTemplateId);
    if (!bonus || !state) {
        // Zero stands for an unknown bonus and for one without a state, as well as for whatever
        // the behaviour itself reports as zero. It does not prove that the bonus exists.
        return TimeSpan::Zero();
    }
    return bonus->Behaviour->TimeRemainingToNextClaim(*bonus->Template, _player, state, *bonus->Policy, currentTime);
}

void DailyBonusManager::ScheduleDailyBonusNotifications(DateTime time) const {
    // The map's own iteration order is unspecified; sorting the ids queues the reminders in the
    // same order on every run.
    for (const int etid : SortedKeys(_player.Record().daily_bonus())) {
        const game::EntityTemplate* et = _player.GetEntityTemplateById(etid);
        // A saved state can name a template that the content no longer has, or that is no daily
        // bonus. Such an entry is passed over quietly, where Find would log an error for it.
        if (!et || !et->components().has_daily_bonus()) {
            continue;
        }
        const auto behaviour = ImplementationOf(et->components().daily_bonus());
        const auto policy = ClaimPolicyOf(et->components().daily_bonus());
        if (behaviour && policy) {
            behaviour->ScheduleNotifications(*et, _player, GetState(etid), *policy, time);
        }
    }
}

} // namespace glimmer
