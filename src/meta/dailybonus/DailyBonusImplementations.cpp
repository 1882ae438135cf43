/*
 * Deals, renews and pays the two kinds of daily bonus: a set of cards and a ladder of rewards with
 * a free one beside it. ImplementationOf picks the kind by the component's case. The caller then
 * owns the DailyBonusState: Init makes it, IsUpdateRequired tells when Update should renew it, and
 * ClaimReward marks the claim in it before paying through GrantManager. Periods and cooldowns come
 * from the claim policy passed in. The objects hold only a reference into the component, which
 * must outlive them.
 */
#include "meta/dailybonus/DailyBonusImplementations.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/economy/GrantManager.h"
#include "common/ProtoJson.h"
#include "common/Timestamps.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "meta/dailybonus/DailyBonusClaimPolicies.h"
#include "player/LootTableManager.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DailyBonusManager"};

/// The summed resources, then the rest: the form in which a claim is shown.
std::vector<game::Grant> Shown(GrantResult result) {
    result.Flatten();
    std::vector<game::Grant> shown = std::move(result.FlattenedResourceGrants);
    std::ranges::move(result.OtherGrants, std::back_inserter(shown));
    return shown;
}

// Never negative: a claim that opens at 14:00 gives 45 minutes at 13:15 and zero at 14:05. A bonus
// not dealt yet, or without a generation date, also gives zero, as nothing holds it back.
TimeSpan UntilNext(const game::EntityTemplate& et, const Player& player, const game::DailyBonusState* state,
                   const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) {
    if (!state || !state->has_state_generation_date()) {
        return TimeSpan::Zero();
    }
    const DateTime next = claimPolicy.NextClaimDate(et, player, currentTime);
    return next <= currentTime ? TimeSpan::Zero() : next - currentTime;
}

// Takes one grant even if the table yielded several, since a card shows a single reward. The empty
// grant covers a table that gave no result or no resources.
game::Grant FirstResourceGrant(const std::optional<LootTableResult>& loot) {
    return loot && !loot->ResourceGrants.empty() ? loot->ResourceGrants.front() : game::Grant();
}

// The cards are drawn when the set is dealt, not when the player picks. The first pick gets the
// first card and the second pick the second, wherever they lie; the claimed index only records the
// position chosen.
class RandomCards final : public DailyBonusBehaviour {
public:
    explicit RandomCards(const game::DailyBonusRandomCards& cards) : _cards(cards) {}

    bool IsUpdateRequired(const game::EntityTemplate& et, const Player& player, const game::DailyBonusState* state,
                          const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) const override {
        if (!state || !state->has_random_cards()) {
            return true;
        }
        // A set whose first card was never taken stays, however old.
        if (!state->random_cards().first_card_claimed()) {
            return false;
        }
        // The stored date is the start of the period the set was dealt in, so the strict
        // comparison keeps the set for the rest of that period and renews it in a later one.
        return ToDateTime(state->state_generation_date()) < claimPolicy.TodaysClaimDate(et, player, currentTime);
    }

    game::DailyBonusState Init(const game::EntityTemplate& et, Player& player,
                               const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) const override {
        game::DailyBonusState state;
        state.set_streak(0);
        Update(et, player, state, claimPolicy, currentTime);
        return state;
    }

    // Stamps the period's start, not the time of the deal: under a fixed opening at 14:00, a set
    // dealt at 18:00 is still renewable from the next 14:00. The policy may read the previous
    // stamp from the player's record, and it is asked before that stamp is overwritten. The streak
    // carries over.
    void Update(const game::EntityTemplate& et, Player& player, game::DailyBonusState& state,
                const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) const override {
        *state.mutable_random_cards() = Deal(player);
        *state.mutable_state_generation_date() = ToTimestamp(claimPolicy.TodaysClaimDate(et, player, currentTime));
    }

    std::optional<std::vector<game::Grant>> ClaimReward(const game::EntityTemplate&, Player& player,
                                                        game::DailyBonusState& state, const IDailyBonusClaimPolicy&,
                                                        const game::Grant&, DateTime currTime,
                                                        int claimedIndex) const override {
        if (!state.has_random_cards()) {
            Log.Error("Had no random card state");
            return std::nullopt;
        }
        game::DailyBonusRandomCardsPersistentState& cards = *state.mutable_random_cards();
        game::Grant card;
        // If the first pick is at index 2, it pays the first card and stores 2. A second pick at 2
        // is then refused, while one at 0 pays the second card. The card is copied out so that
        // paying does not depend on the state.
        if (!cards.first_card_claimed() && cards.has_first_card()) {
            card = cards.first_card();
            cards.set_first_card_claimed(true);
            cards.set_first_card_player_index(claimedIndex);
        } else if (!cards.second_card_claimed() && cards.has_second_card() &&
                   claimedIndex != cards.first_card_player_index()) {
            // The card picked first lies face up: only another one can be the second pick.
            card = cards.second_card();
            cards.set_second_card_claimed(true);
            cards.set_second_card_player_index(claimedIndex);
        } else {
            // Both cards are taken, or the same position was picked twice. No claim has been
            // marked at this point.
            Log.Error("Failed to claim reward, could not match grant provided {}", ToProtoJson(state));
            return std::nullopt;
        }
        // A claim 23 hours after the period's start raises the streak; one at 24 hours or later
        // leaves it as it was.
        if ((player.CommandTime() - ToDateTime(state.state_generation_date())).TotalDays() < 1.0) {
            state.set_streak(state.streak() + 1);
        }
        // Paying may change the record that `state` lies in, so it comes last.
        GrantResult result;
        GrantManager::ProcessGrant(card, player, currTime, &result, GrantContext(GrantContextType::DailyBonus));
        return Shown(std::move(result));
    }

    bool CanClaimFreeReward(const game::EntityTemplate&, const Player&, const game::DailyBonusState* state,
                            const IDailyBonusClaimPolicy&, DateTime) const override {
        return state && state->has_random_cards() && !state->random_cards().first_card_claimed();
    }

    int GetNumClaimableRewards(const game::EntityTemplate&, const Player&, const game::DailyBonusState* state,
                               const IDailyBonusClaimPolicy&, DateTime) const override {
        if (!state || !state->has_random_cards()) {
            return 0;
        }
        // A fresh set counts 2, then 1 after the first pick and 0 after the second.
        return (state->random_cards().first_card_claimed() ? 0 : 1) +
               (state->random_cards().second_card_claimed() ? 0 : 1);
    }

    TimeSpan TimeRemainingToNextClaim(const game::EntityTemplate& et, const Player& player,
                                      const game::DailyBonusState* state, const IDailyBonusClaimPolicy& claimPolicy,
                                      DateTime currentTime) const override {
        return UntilNext(et, player, state, claimPolicy, currentTime);
    }

    void ScheduleNotifications(const game::EntityTemplate& et, const Player& player, const game::DailyBonusState* state,
                               const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) const override {
        if (!state || !state->has_random_cards() || state->random_cards().first_card_claimed()) {
            return;
        }
        const DateTime next = claimPolicy.NextClaimDate(et, player, currentTime);
        const int step = claimPolicy.SecondsBetweenClaims(player, currentTime);
        const std::string body = Loc::alize(LocalizationSheet::Notifications, DailyBonusRandomCards::NotificationKey);
        // Without a period there is nothing to repeat.
        const int count = step > 0 ? DailyBonusRandomCards::NotificationCount : 1;
        // With a step of 86400 the reminders fall on 30 days running, the first at the next claim
        // and the last 29 days later. The leading 1.0 makes the product a double, so a long step
        // cannot overflow an int.
        for (int k = 0; k < count; ++k) {
            ServiceLocator::LocalNotifs->ScheduleLocalNotification(next.AddSeconds(double{1.0} * k * step),
                                                                   {.Body = body});
        }
    }

private:
    // The draws must stay in this order, because each later one is given the cards already drawn.
    game::DailyBonusRandomCardsPersistentState Deal(Player& player) const {
        const int table = _cards.loot_table_entity_template_id();
        game::DailyBonusRandomCardsPersistentState cards;
        *cards.mutable_first_card() = FirstResourceGrant(player.Loot().Process(table));
        *cards.mutable_second_card() = FirstResourceGrant(player.Loot().Process(table, {cards.first_card()}));
        // The two claimable cards are part of the count: 5 cards leave 3 missed ones. A count
        // below 2 gives 0 instead of a negative number.
        const int missedCount = std::max(0, _cards.card_count() - 2);
        if (const auto missed = player.Loot().Fill(table, missedCount, {cards.first_card(), cards.second_card()})) {
            cards.mutable_missed_cards()->Add(missed->ResourceGrants.begin(), missed->ResourceGrants.end());
        }
        return cards;
    }

    const game::DailyBonusRandomCards& _cards;
};

// Two rewards with separate timing share one state. The free reward, claimed as index -1, follows
// the claim policy; the rungs, numbered from 0, are climbed in order and start over after the
// ladder's own reset time.
class RvLadder final : public DailyBonusBehaviour {
public:
    explicit RvLadder(const game::DailyBonusRvLadder& ladder) : _ladder(ladder) {}

    bool IsUpdateRequired(const game::EntityTemplate&, const Player&, const game::DailyBonusState* state,
                          const IDailyBonusClaimPolicy&, DateTime currentTime) const override {
        if (!state || !state->has_rv_ladder()) {
            return true;
        }
        const game::DailyBonusRvLadderPersistentState& ladder = state->rv_ladder();
        // No rung has been climbed since the last reset, so there is nothing to start over.
        if (ladder.last_rv_ladder_index_claimed() < 0) {
            return false;
        }
        // The time runs from the first rung, not the latest. With 3600 seconds and a first rung at
        // 10:00, the ladder is renewed after 11:00 even if another rung was claimed at 10:50.
        return currentTime >
               ToDateTime(ladder.first_rv_ladder_claimed_at()).AddSeconds(_ladder.rv_ladder_reset_seconds());
    }

    game::DailyBonusState Init(const game::EntityTemplate&, Player&, const IDailyBonusClaimPolicy&,
                               DateTime currentTime) const override {
        game::DailyBonusState state;
        Reset(state, currentTime);
        return state;
    }

    void Update(const game::EntityTemplate&, Player&, game::DailyBonusState& state, const IDailyBonusClaimPolicy&,
                DateTime currentTime) const override {
        Reset(state, currentTime);
    }

    std::optional<std::vector<game::Grant>> ClaimReward(const game::EntityTemplate& et, Player& player,
                                                        game::DailyBonusState& state,
                                                        const IDailyBonusClaimPolicy& claimPolicy, const game::Grant&,
                                                        DateTime currTime, int claimedIndex) const override {
        if (!state.has_rv_ladder()) {
            return std::nullopt;
        }
        // Only what is claimable now is paid: the free reward once its cooldown is over, and the next rung.
        game::Grant reward;
        if (claimedIndex == -1) {
            if (!CanClaimFreeReward(et, player, &state, claimPolicy, currTime)) {
                Log.Warn("The free reward of {} is not due yet", et.entity_template_id());
                return std::nullopt;
            }
            // The claim date stored with this reward is what LastClaimCooldown counts from, so
            // under that policy the next free reward waits a full cooldown from here.
            reward = DailyBonusRvLadder::GetFreeReward(_ladder, player, currTime);
            *state.mutable_last_claim_date() = ToTimestamp(currTime);
        } else {
            // The rungs are chosen afresh for the time of the claim, so the bounds check below
            // must use this list and not one the caller saw earlier.
            const std::vector<game::Grant> rungs = DailyBonusRvLadder::GetRVRewardLadder(_ladder, player, currTime);
            game::DailyBonusRvLadderPersistentState& ladder = *state.mutable_rv_ladder();
            // After rung 1 of a four-rung ladder only index 2 is accepted, and after rung 3 index
            // 4 is past the end. Skipped, repeated and too high indexes all end here, before the
            // list is indexed and before any claim is marked.
            if (claimedIndex != ladder.last_rv_ladder_index_claimed() + 1 || claimedIndex >= std::ssize(rungs)) {
                Log.Warn("Rung {} of {} is not the next one", claimedIndex, et.entity_template_id());
                return std::nullopt;
            }
            reward = rungs[claimedIndex];
            ladder.set_last_rv_ladder_index_claimed(claimedIndex);
            // The bottom rung starts the reset time that IsUpdateRequired measures; later rungs do
            // not extend it.
            if (claimedIndex == 0) {
                *ladder.mutable_first_rv_ladder_claimed_at() = ToTimestamp(currTime);
            }
        }
        // Paid last, after every change to the state, because paying may change the record that
        // holds it.
        GrantResult result;
        GrantManager::ProcessGrant(reward, player, currTime, &result,
                                   GrantContext(GrantContextType::DailyBonusRvLadderFree));
        return Shown(std::move(result));
    }

    bool CanClaimFreeReward(const game::EntityTemplate& et, const Player& player, const game::DailyBonusState* state,
                            const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) const override {
        // Shares UntilNext with the countdown, so the free reward opens exactly when the time
        // shown reaches zero.
        return state && state->has_rv_ladder() &&
               UntilNext(et, player, state, claimPolicy, currentTime).TotalSeconds() <= 0;
    }

    int GetNumClaimableRewards(const game::EntityTemplate& et, const Player& player, const game::DailyBonusState* state,
                               const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) const override {
        if (!state || !state->has_rv_ladder()) {
            return 0;
        }
        const int free = CanClaimFreeReward(et, player, state, claimPolicy, currentTime) ? 1 : 0;
        const int rungs = static_cast<int>(DailyBonusRvLadder::GetRVRewardLadder(_ladder, player, currentTime).size());
        const int last = state->rv_ladder().last_rv_ladder_index_claimed();
        // Counts all the rungs still ahead, though they can be claimed only one after another:
        // with 4 rungs and last at 0 there are 3, plus the free reward if due. The first branch
        // also covers a ladder that is now shorter than the rung reached, which would otherwise
        // give a negative number.
        return last >= rungs - 1 ? free : free + (rungs - 1 - last);
    }

    TimeSpan TimeRemainingToNextClaim(const game::EntityTemplate& et, const Player& player,
                                      const game::DailyBonusState* state, const IDailyBonusClaimPolicy& claimPolicy,
                                      DateTime currentTime) const override {
        return UntilNext(et, player, state, claimPolicy, currentTime);
    }

    void ScheduleNotifications(const game::EntityTemplate& et, const Player& player, const game::DailyBonusState* state,
                               const IDailyBonusClaimPolicy& claimPolicy, DateTime currentTime) const override {
        if (!state) {
            return;
        }
        const DateTime next = claimPolicy.NextClaimDate(et, player, currentTime);
        // A free reward that is already due gets no reminder.
        if (next > currentTime) {
            ServiceLocator::LocalNotifs->ScheduleLocalNotification(
                next, {.Body = Loc::alize(LocalizationSheet::Notifications, DailyBonusRvLadder::NotificationKey)});
        }
    }

private:
    static void Reset(game::DailyBonusState& state, DateTime currentTime) {
        // The generation date is set only when the ladder is first made. A later reset touches
        // just the rung index, so starting the ladder over neither restarts nor shortens the
        // cooldown of the free reward.
        if (!state.has_rv_ladder()) {
            state.mutable_rv_ladder();
            *state.mutable_state_generation_date() = ToTimestamp(currentTime);
        }
        // -1 makes rung 0 the next one in ClaimReward. The old time of the first rung may stay, as
        // it is not read while the index is negative and is overwritten when rung 0 is claimed.
        state.mutable_rv_ladder()->set_last_rv_ladder_index_claimed(-1);
    }

    const game::DailyBonusRvLadder& _ladder;
};

} // namespace

std::unique_ptr<DailyBonusBehaviour> ImplementationOf(const game::DailyBonusSystemComponent& component) {
    switch (component.DailyBonusImplementation_case()) {
    case game::DailyBonusSystemComponent::kRandomCards:
        return std::make_unique<RandomCards>(component.random_cards());
    case game::DailyBonusSystemComponent::kRvLadder:
        return std::make_unique<RvLadder>(component.rv_ladder());
    case game::DailyBonusSystemComponent::DAILYBONUSIMPLEMENTATION_NOT_SET:
        break;
    }
    // The component names no behaviour, so there is nothing to deal or pay and the caller has to
    // check for null.
    return nullptr;
}

game::Grant DailyBonusRvLadder::GetFreeReward(const game::DailyBonusRvLadder& ladder, const Player& player,
                                              DateTime when) {
    // The first match wins, unlike the cooldown variants, where the last one does. A reward open
    // to everyone therefore belongs at the end of the list.
    for (const game::DailyBonusFreeReward& free : ladder.free_rewards()) {
        if (RequirementManager::CheckRequirements(free.requirements(), player, when)) {
            return free.grant();
        }
    }
    return {};
}

std::vector<game::Grant> DailyBonusRvLadder::GetRVRewardLadder(const game::DailyBonusRvLadder& ladder,
                                                               const Player& player, DateTime when) {
    // One ladder is taken whole and never merged with another. The choice is made on each call, so
    // a player whose requirements change moves to another ladder at the same rung index.
    for (const game::DailyBonusRewards& rewards : ladder.rv_reward_ladder()) {
        if (RequirementManager::CheckRequirements(rewards.requirements(), player, when)) {
            return {rewards.grants().begin(), rewards.grants().end()};
        }
    }
    // With no rungs, ClaimReward refuses every rung and only the free reward can be counted.
    return {};
}

} // namespace glimmer
