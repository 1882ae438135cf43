/*
 * Turns a daily bonus's claim settings into period boundaries. ClaimPolicyOf picks one of three
 * policies by the component's case. The two cooldown policies look up the player's stored state
 * with FindState and choose a length with ChooseCooldownSeconds, while the fixed-hour one needs
 * only the record's UTC offset. Each policy keeps a reference into the component, so the component
 * must outlive it.
 */
#include "meta/dailybonus/DailyBonusClaimPolicies.h"

#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/requirements/RequirementManager.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr int SecondsPerDay = 86400;

// Null when the player's record has no entry for this bonus, which the cooldown policies read as
// due now.
const game::DailyBonusState* FindState(const game::EntityTemplate& dailyBonusEt, const Player& player) {
    return FindOrNull(player.Record().daily_bonus(), dailyBonusEt.entity_template_id());
}

/// Opens at a fixed hour of the player's local day, by the device's offset from UTC that the player's record holds.
class FixedTimeOfDay final : public IDailyBonusClaimPolicy {
public:
    explicit FixedTimeOfDay(const game::DailyBonusClaimFrequencyFixedTimeOfDay& policy) : _policy(policy) {}

    DateTime TodaysClaimDate(const game::EntityTemplate& dailyBonusEt, const Player& player,
                             DateTime currTime) const override {
        return NextClaimDate(dailyBonusEt, player, currTime).AddHours(-24);
    }

    DateTime NextClaimDate(const game::EntityTemplate&, const Player& player, DateTime currTime) const override {
        const int offset = player.Record().utc_offset_seconds();
        DateTime local = currTime.AddSeconds(offset);
        // With local_hour 9, a frequency of 24 and an offset of -18000, 13:00 UTC is 8:00 local,
        // so the next claim opens today at 14:00 UTC. At 15:00 UTC it is 10:00 local, so the date
        // moves on and the claim opens tomorrow at 14:00 UTC.
        if (local.Hour() >= _policy.local_hour()) {
            local = local.AddHours(_policy.reward_frequency_hours());
        }
        // Builds the local hour as if it were UTC, which drops minutes and seconds, then takes the
        // offset away again to get the real UTC time.
        return DateTime::Utc(local.Year(), local.Month(), local.Day(), _policy.local_hour()).AddSeconds(-offset);
    }

    int SecondsBetweenClaims(const Player&, DateTime) const override { return SecondsPerDay; }

private:
    const game::DailyBonusClaimFrequencyFixedTimeOfDay& _policy;
};

/// The cooldown of the last variant whose unlock list passes at `when`, else of the first. None for a list without
/// variants, which content should never have: such a bonus is claimed once and is then never due again.
std::optional<int>
ChooseCooldownSeconds(const google::protobuf::RepeatedPtrField<game::DailyBonusCoolDownVariant>& variants,
                      const Player& player, DateTime when) {
    if (variants.empty()) {
        return std::nullopt;
    }
    const game::DailyBonusCoolDownVariant* chosen = &variants[0];
    for (const game::DailyBonusCoolDownVariant& variant : variants) {
        // A variant without an unlock list passes for everyone. The loop does not stop at a match,
        // so such a variant placed last hides all those before it.
        if (!variant.has_requirements() || variant.requirements().unlock().empty() ||
            RequirementManager::CheckRequirements(variant.requirements().unlock(), player, when)) {
            chosen = &variant;
        }
    }
    return chosen->reward_frequency_seconds();
}

/// Counts from the moment the current offer was dealt.
class ExperimentalCoolDown final : public IDailyBonusClaimPolicy {
public:
    explicit ExperimentalCoolDown(const game::DailyBonusExperimentalClaimCoolDown& policy) : _policy(policy) {}

    DateTime TodaysClaimDate(const game::EntityTemplate& dailyBonusEt, const Player& player,
                             DateTime currTime) const override {
        const game::DailyBonusState* state = FindState(dailyBonusEt, player);
        if (!state) {
            return currTime;
        }
        const DateTime generated = ToDateTime(state->state_generation_date());
        const std::optional<int> cooldown = ChooseCooldownSeconds(_policy.variants(), player, currTime);
        // While the cooldown runs, the period is the one that began at the deal; after it, a new
        // one begins now. Dealt at 10:00 with 3600 seconds, this gives 10:00 up to and including
        // 11:00, and 11:01 when asked at 11:01. Without a cooldown the first period never ends.
        return !cooldown || generated.AddSeconds(*cooldown) >= currTime ? generated : currTime;
    }

    DateTime NextClaimDate(const game::EntityTemplate& dailyBonusEt, const Player& player,
                           DateTime currTime) const override {
        const game::DailyBonusState* state = FindState(dailyBonusEt, player);
        if (!state) {
            return currTime;
        }
        const std::optional<int> cooldown = ChooseCooldownSeconds(_policy.variants(), player, currTime);
        // MaxValue stands for never, so comparisons with the current time need no special case.
        return cooldown ? ToDateTime(state->state_generation_date()).AddSeconds(*cooldown) : DateTime::MaxValue();
    }

    int SecondsBetweenClaims(const Player& player, DateTime currTime) const override {
        return ChooseCooldownSeconds(_policy.variants(), player, currTime).value_or(0);
    }

private:
    const game::DailyBonusExperimentalClaimCoolDown& _policy;
};

/// Counts from the last claim; a period starts whenever it is asked about.
class LastClaimCooldown final : public IDailyBonusClaimPolicy {
public:
    explicit LastClaimCooldown(const game::DailyBonusLastClaimCooldown& policy) : _policy(policy) {}

    DateTime TodaysClaimDate(const game::EntityTemplate&, const Player&, DateTime currTime) const override {
        return currTime;
    }

    DateTime NextClaimDate(const game::EntityTemplate& dailyBonusEt, const Player& player,
                           DateTime currTime) const override {
        const game::DailyBonusState* state = FindState(dailyBonusEt, player);
        // A bonus that was dealt but never claimed is due at once; the cooldown starts only with a
        // claim.
        if (!state || !state->has_last_claim_date()) {
            return currTime;
        }
        const std::optional<int> cooldown = ChooseCooldownSeconds(_policy.variants(), player, currTime);
        return cooldown ? ToDateTime(state->last_claim_date()).AddSeconds(*cooldown) : DateTime::MaxValue();
    }

    int SecondsBetweenClaims(const Player& player, DateTime currTime) const override {
        return ChooseCooldownSeconds(_policy.variants(), player, currTime).value_or(0);
    }

private:
    const game::DailyBonusLastClaimCooldown& _policy;
};

} // namespace

std::unique_ptr<IDailyBonusClaimPolicy> ClaimPolicyOf(const game::DailyBonusSystemComponent& component) {
    switch (component.DailyBonusClaimPolicy_case()) {
    case game::DailyBonusSystemComponent::kTimeOfDay:
        return std::make_unique<FixedTimeOfDay>(component.time_of_day());
    case game::DailyBonusSystemComponent::kExperimentalCooldown:
        return std::make_unique<ExperimentalCoolDown>(component.experimental_cooldown());
    case game::DailyBonusSystemComponent::kLastClaimCooldown:
        return std::make_unique<LastClaimCooldown>(component.last_claim_cooldown());
    case game::DailyBonusSystemComponent::DAILYBONUSCLAIMPOLICY_NOT_SET:
        break;
    }
    // No policy is selected, so the caller has to check before use.
    return nullptr;
}

} // namespace glimmer
