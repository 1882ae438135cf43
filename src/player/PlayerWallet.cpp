/*
 * Keeps the player's resource balances, each made of a stored amount in the wallet map and of
 * expiring units held as one timestamp apiece. GrantResource takes signed amounts: a spend uses up
 * expiring units first, soonest expiry first, and the rest goes to SetResourceValue, which bounds
 * the stored amount, runs level and collection effects and then writes it. A resource without a
 * wallet entry reads as its initial value until something is stored. Times are mostly passed in,
 * so that one command sees a single moment throughout.
 */
#include "player/Player.h"

#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Stats.h"
#include "base/configuration/UniversalGameConfigurationManager.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/GrantManager.h"
#include "commands/economy/LevelManager.h"
#include "common/Containers.h"
#include "common/EnumCodeNames.h"
#include "common/Timestamps.h"
#include "content/EntityTemplate.h"
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"
#include "engine/core/Logger.h"
#include "events/ModelEvents.h"
#include "player/CoinLetters.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Player"};

// Tells analytics which half of a balance a reported value and delta belong to, as the two are
// logged separately.
enum class Units { Stored, Expiring };

void LogResourceChanged(int etid, int newVal, int delta, const GrantContext& context, Units units) {
    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->LogResourceChanged(etid, newVal, delta, context, units == Units::Expiring);
    }
}

/// A windfall must stop at the resource's bound, not wrap around to the other one.
int SaturatingAdd(int left, int right) {
    using Limits = std::numeric_limits<int>;
    // The sum is made in 64 bits, where two ints cannot overflow, and then cut to the int range:
    // the largest int plus 5 stays the largest int.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{left} + right, Limits::min(), Limits::max()));
}

bool CheckStorage(const game::ResourceComponent& resource) {
    if (resource.storage() != game::WalletStorageLocation) {
        Log.Error("Unsupported resource location {}", EnumCodeName(resource.storage()));
        return false;
    }
    return true;
}

/// Pays what it can of a negative amount from a flushed wallet, soonest expiry first, and returns the units spent.
int SpendExpiringUnits(game::Player& record, int etid, int amount) {
    game::ExpiringResource* units = FindOrNull(*record.mutable_expiring_wallet(), etid);
    if (!units) {
        return 0;
    }
    // The clamp limits the spend to the units held and turns a positive amount into 0. With 3
    // units, an amount of -5 spends 3 and leaves 2 for the stored balance, while an amount of 4
    // spends none.
    const int spent = -std::clamp(amount, -units->expirations_size(), 0);
    units->mutable_expirations()->DeleteSubrange(0, spent);
    return spent;
}

/// Marks the level's reward as waiting, if it has one, and returns the reward's name for analytics.
std::string ReachCollectionLevel(Player& player, int level, DateTime currTime, const GrantContext& context) {
    const CollectionLevelManager* collection = ServiceLocator::CollectionLevelManager.Get();
    const std::optional<game::CollectionLevelReward> reward =
        collection ? collection->RewardAt(player, level) : std::nullopt;
    if (!reward) {
        return "none";
    }
    (*player.Record().mutable_collection_level_thresholds_uncollected())[level] = true;
    // A tile set is granted right here, in addition to the mark; the other kinds are only marked
    // and named.
    if (reward->tile_set_unlock_etid() > 0) {
        GrantManager::ProcessGrant(reward->grant(), player, currTime, nullptr, context);
        return "tiles";
    }
    return reward->chest_type().empty() ? "xp" : "chest_" + reward->chest_type();
}

void OnResourceGained(Player& player, const game::EntityTemplate& resource, int oldVal, int newVal, DateTime currTime,
                      const GrantContext& context) {
    const int etid = resource.entity_template_id();
    // Remembers when a collectible was last gained, in Unix seconds; a later gain overwrites the
    // time.
    if (HasTag(resource, game::EntityTag::Collectible)) {
        (*player.Record().mutable_collectible_timestamps())[etid] = WrapToInt(ToUnixSeconds(currTime));
    }
    ServiceLocator::LevelManager->OnResourceAdded(player, etid, WrappingSubtract(newVal, oldVal), currTime);
    if (etid != KnownETs::ResourceCollectionLevel) {
        return;
    }
    // A jump over several levels handles each one in turn: going from 3 to 6 reaches 4, 5 and 6,
    // so no reward or statistic is skipped.
    for (int previous = oldVal; previous < newVal; ++previous) {
        const int level = previous + 1;
        const std::string reward = ReachCollectionLevel(player, level, currTime, context);
        Stats::CountOnceSaved(StatsAction::collection_level_increase,
                              {{StatsProp::collection_level, level}, {StatsProp::reward, reward}});
    }
}

/// Only a spend from a full resource starts its timer; below the cap it is already running.
void OnResourceSpent(Player& player, const game::EntityTemplate& resource, int oldVal, DateTime currTime) {
    const int etid = resource.entity_template_id();
    // With a cap of 5, a spend from 5 sets the due time, while one from 4 leaves the existing time
    // alone so that progress is not lost. Balances above the cap count as full too.
    if (HasTag(resource, game::EntityTag::RegeneratingResource) &&
        oldVal >= player.GetRegeneratingResourceMaxValue(etid)) {
        const DateTime due = currTime.AddSeconds(resource.components().resource().regenerate_resource_seconds());
        (*player.Record().mutable_regenerating_resource_state())[etid] = ToTimestamp(due);
    }
}

} // namespace

// Returns null both for an unknown id and for a template that is no resource, and logs here only
// in the second case. Most wallet methods start with this lookup and do nothing, or return 0, on
// null.
const game::ResourceComponent* Player::FindResource(int etid) const {
    const game::EntityTemplate* found = GetEntityTemplateById(etid);
    if (!found) {
        return nullptr;
    }
    if (!found->components().has_resource()) {
        Log.Error("{} wasn't a resource", etid);
        return nullptr;
    }
    return &found->components().resource();
}

int Player::GetResourceValue(int etid, DateTime currTime, bool includeExpiring) const {
    const game::ResourceComponent* resource = FindResource(etid);
    if (!resource || !CheckStorage(*resource)) {
        return 0;
    }
    // A stored 0 is a real balance and is returned as such; only a missing entry falls back to the
    // initial value. That fallback is computed and not written, so it can differ at another
    // currTime.
    const int* entry = FindOrNull(_record.wallet(), etid);
    const int stored = entry ? *entry : GetInitialResourceValue(*resource, currTime);
    return includeExpiring ? SaturatingAdd(stored, GetExpiringResourceValue(etid, currTime)) : stored;
}

int Player::GetCoins(DateTime currTime) const {
    return GetResourceValue(KnownETs::Coins, currTime);
}

int Player::GetInitialResourceValue(int etid) const {
    return GetInitialResourceValue(etid, GameTime::Now());
}

int Player::GetInitialResourceValue(int etid, DateTime at) const {
    const game::ResourceComponent* resource = FindResource(etid);
    return resource ? GetInitialResourceValue(*resource, at) : 0;
}

int Player::GetInitialResourceValue(const game::ResourceComponent& resource) const {
    return GetInitialResourceValue(resource, GameTime::Now());
}

// The choice depends on the player and the time given, and 0 is used when no entry is selected.
int Player::GetInitialResourceValue(const game::ResourceComponent& resource, DateTime at) const {
    const game::InitialValue* initial = FirstPassing(resource.initial_values(), *this, at);
    return initial ? initial->value() : 0;
}

int Player::GetResourceMaxValue(int etid) const {
    const game::ResourceComponent* resource = FindResource(etid);
    return resource ? resource->max_value() : 0;
}

// The level at which regeneration counts as full, which may be lower than the hard limit. With a
// regeneration cap of 5 and a maximum of 999, grants can still raise the balance to 999. A cap of
// 0 or less means the maximum itself.
int Player::GetRegeneratingResourceMaxValue(int etid) const {
    const game::ResourceComponent* resource = FindResource(etid);
    if (!resource) {
        return 0;
    }
    const int cap = resource->regenerate_resource_max_amount();
    return cap > 0 ? cap : resource->max_value();
}

// Accepts a negative amount as a spend. There is no check that the player can afford it: whatever
// the expiring units do not cover reaches the stored balance, where SetResourceValue stops at the
// lower bound.
void Player::GrantResource(int etid, int amount, DateTime currTime, const GrantContext& context) {
    if (!FindResource(etid)) {
        return;
    }
    Log.Info("Granting {} x{}", etid, amount);
    // Must come before the spend, so that expired units cannot pay and the soonest to expire are
    // at the front.
    FlushAndSortExpiringWallet(currTime);
    const int spent = SpendExpiringUnits(_record, etid, amount);
    LogResourceChanged(etid, GetExpiringResourceValue(etid, currTime), -spent, context, Units::Expiring);
    // The stored part is read without expiring units, which would otherwise be written into the
    // permanent balance. For a spend of 5 with 3 units used, amount + spent is -2; for a gain,
    // spent is 0 and the full amount is added.
    SetResourceValue(etid, SaturatingAdd(GetResourceValue(etid, currTime, false), amount + spent), currTime, context);
}

// Sets the stored part only; expiring units are neither counted nor changed. The return value is
// the bounded balance, which may differ from the one asked for.
int Player::SetResourceValue(int etid, int newVal, DateTime currTime, const GrantContext& context) {
    const game::ResourceComponent* resource = FindResource(etid);
    if (!resource) {
        return 0;
    }
    // Not std::clamp: content may put the lower bound above the upper one, and then the lower one wins.
    newVal = std::max(std::min(newVal, resource->max_value()), resource->min_value());
    const int oldVal = GetResourceValue(etid, currTime, false);
    // Taken after bounding, so events and analytics report the change that really applies. A grant
    // to a full resource gives 0 and triggers neither the gain nor the spend step.
    const int delta = WrappingSubtract(newVal, oldVal);

    // These still see the old balance, and may grant other resources in their turn.
    if (const CollectionLevelManager* collection = ServiceLocator::CollectionLevelManager.Get()) {
        collection->OnResourceChanged(*this, etid, oldVal, newVal);
        collection->FixMissedCollectionSetUnlocks(*this, currTime);
    }
    if (newVal > oldVal) {
        OnResourceGained(*this, RequireEntityTemplate(etid), oldVal, newVal, currTime, context);
    } else if (newVal < oldVal) {
        OnResourceSpent(*this, RequireEntityTemplate(etid), oldVal, currTime);
    }
    ResourceChangedModelEvent::Raise(*this, std::to_string(etid), delta);

    if (!CheckStorage(*resource)) {
        return 0;
    }
    (*_record.mutable_wallet())[etid] = newVal;
    LogResourceChanged(etid, newVal, delta, context, Units::Stored);
    return newVal;
}

// Adds units that all expire at the same moment. They bypass SetResourceValue, so the resource's
// maximum does not limit them and no level, collection or regeneration step runs.
int Player::GrantExpiringResource(int etid, int amount, DateTime commandTime, int expirationSeconds,
                                  const GrantContext& context) {
    if (!FindResource(etid)) {
        return 0;
    }
    Log.Info("Granting expiring resource{} x{}", etid, amount);
    const google::protobuf::Timestamp expiry = ToTimestamp(commandTime.AddSeconds(expirationSeconds));
    game::ExpiringResource& units = (*_record.mutable_expiring_wallet())[etid];
    for (int i = 0; i < amount; ++i) {
        *units.add_expirations() = expiry;
    }
    // Restores the sorted order after the append. It also drops the new units at once if
    // expirationSeconds is 0 or less, because their expiry is then not after commandTime.
    FlushAndSortExpiringWallet(commandTime);

    const int held = GetExpiringResourceValue(etid, commandTime);
    LogResourceChanged(etid, held, amount, context, Units::Expiring);
    ResourceChangedModelEvent::Raise(*this, std::to_string(etid), amount);
    return held;
}

int Player::GetExpiringResourceValue(int etid, DateTime currTime) const {
    return GetExpiringUnits(etid, currTime).Count;
}

// Counts units without removing expired ones and does not rely on the list being sorted, so it
// gives the right answer between flushes. With no live units, Count is 0 and both dates equal
// currTime.
ExpiringUnits Player::GetExpiringUnits(int etid, DateTime currTime) const {
    ExpiringUnits live{.FirstExpiration = currTime, .LastExpiration = currTime};
    const game::ExpiringResource* units = FindResource(etid) ? FindOrNull(_record.expiring_wallet(), etid) : nullptr;
    if (!units) {
        return live;
    }
    for (const google::protobuf::Timestamp& timestamp : units->expirations()) {
        const DateTime expiry = ToDateTime(timestamp);
        if (expiry > currTime) {
            // The first live unit must replace the starting value outright: every live expiry is
            // later than currTime, so a plain minimum would never move away from it. The maximum
            // below has no such problem.
            live.FirstExpiration = live.Count == 0 ? expiry : std::min(live.FirstExpiration, expiry);
            live.LastExpiration = std::max(live.LastExpiration, expiry);
            ++live.Count;
        }
    }
    return live;
}

void Player::FlushAndSortExpiringWallet(DateTime commandTime) {
    // Protobuf maps iterate in no fixed order; going through sorted keys makes the resulting log
    // entries come in a stable one.
    for (const int etid : SortedKeys(_record.expiring_wallet())) {
        game::ExpiringResource& units = ValueAt(*_record.mutable_expiring_wallet(), etid);
        units.set_entity_template_id(etid);
        auto& expirations = *units.mutable_expirations();
        const int before = expirations.size();
        // A unit expiring exactly at commandTime is gone, which matches GetExpiringUnits, where
        // only a strictly later expiry counts.
        EraseIf(expirations, [&](const auto& expiry) { return ToDateTime(expiry) <= commandTime; });
        std::ranges::sort(expirations, {}, ToDateTime);
        // Reports the loss once per resource as a negative delta, and nothing when no unit
        // expired.
        if (const int expired = before - expirations.size(); expired > 0) {
            LogResourceChanged(etid, expirations.size(), -expired, GrantContextType::ExpiredResource, Units::Expiring);
        }
    }
}

// Stores starting balances for tagged resources that have no wallet entry yet. Afterwards those
// balances no longer follow the initial values in the content.
void Player::AssertAllResourceInitialValues() {
    for (const game::EntityTemplate* resource : GetEntityTemplatesByTag(game::EntityTag::ResourceWithIV)) {
        AssertResourceInitialValue(resource);
    }
}

void Player::AssertResourceInitialValue(const game::EntityTemplate* resourceTemplate) {
    if (!resourceTemplate) {
        Log.Error("ET was null - could not assert IV");
        return;
    }
    const int etid = resourceTemplate->entity_template_id();
    if (!resourceTemplate->components().has_resource()) {
        Log.Error("{} wasn't a resource - could not assert IV", etid);
        return;
    }
    const game::ResourceComponent& resource = resourceTemplate->components().resource();
    // Existing entries, even 0, are left alone, so running this again changes nothing.
    if (CheckStorage(resource) && !_record.wallet().contains(etid)) {
        // Coins take their start from the universal configuration when the player has one, and
        // otherwise from the content like the rest. The value is written directly, without bounds,
        // events or analytics.
        const auto* const universal = etid == KnownETs::Coins ? UniversalGameConfigurationManager::For(*this) : nullptr;
        const int value = universal ? universal->HardCurrencyStartingValue() : GetInitialResourceValue(resource);
        (*_record.mutable_wallet())[etid] = value;
    }
}

// An empty result means the letter can be redeemed; otherwise the text is the reason for refusal.
std::optional<std::string> WhyCoinCannotBeRedeemed(const game::CoinLetter& letter) {
    if (letter.coin_type() == game::CoinLetterType_Default) {
        return std::nullopt;
    }
    constexpr std::string_view prefix = "CoinLetterType_";
    std::string name = game::CoinLetterType_Name(letter.coin_type());
    if (name.starts_with(prefix)) {
        name.erase(0, prefix.size());
    }
    // Protobuf gives an empty name for a number the enum does not know, so the number itself is
    // shown instead.
    return "Unimplemented letter type " + (name.empty() ? std::to_string(letter.coin_type()) : name);
}

void Player::RedeemCoin(const game::CoinLetter& letter, DateTime commandTime) {
    // Refuses by throwing before the wallet is touched, so a rejected letter leaves the balance
    // unchanged. An accepted one is worth a single coin.
    if (const std::optional<std::string> refusal = WhyCoinCannotBeRedeemed(letter)) {
        throw std::invalid_argument(*refusal);
    }
    GrantResource(KnownETs::Coins, 1, commandTime, GrantContextType::RedeemCoin);
}

} // namespace glimmer
