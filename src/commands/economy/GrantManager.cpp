/*
 * Applies grants to the player and records what they gave. A list goes through `ProcessGrants`,
 * which hands its grants one by one to `ProcessGrant`; that checks the requirements and lets a
 * short-lived `GrantApplier` pick the handler for the type. The handlers change the player first
 * and then add to the shared result, which is flattened once at the end of the list. The remaining
 * functions roll, filter or sum grants without applying them.
 */
#include "commands/economy/GrantManager.h"

#include "commands/economy/TileGrants.h"
#include "commands/leagues/LeagueCommands.h"
#include "common/ExactMath.h"
#include "common/Timestamps.h"
#include "content/requirements/RequirementManager.h"
#include "content/rewards/Grants.h"
#include "engine/core/Logger.h"
#include "events/ModelEvents.h"
#include "game/album/AlbumEventManager.h"
#include "player/LootTableManager.h"
#include "player/Player.h"
#include "player/RandomManager.h"

#include <algorithm>
#include <iterator>

namespace glimmer {
namespace {

constexpr Logger Log{"GrantManager"};

/// Applies grants for one reason at one time, and reports them to one result.
class GrantApplier {
public:
    // Keeps references to all but the time, so the player, the result and the context must outlive
    // the applier.
    GrantApplier(Player& player, DateTime now, GrantResult& result, const GrantContext& context)
        : _player(player), _now(now), _result(result), _context(context) {}

    // A type without a case changes nothing and leaves no entry in the result.
    void Apply(const game::Grant& grant) {
        switch (grant.grant_type()) {
        case game::ResourceGrant:
            return GiveResource(grant);
        case game::RandomResourceGrant:
            return GiveRandomResource(grant);
        case game::ExpiringResourceGrant:
            return GiveExpiringResource(grant);
        case game::DiscountedResourceGrant:
            return GiveDiscount(grant);
        case game::CounterGrant:
            _player.IncrementCounter(grant.grant_subject(), grant.grant_amount());
            return _result.Add(grant);
        case game::LootTableGrant:
        case game::LootGrant:
            return GiveLoot(grant);
        case game::ExtendAdFreeGrant:
            return Extend(*_player.Record().mutable_ad_free_date(), grant);
        case game::ExtendUnlimitedEnergyGrant:
            return Extend(*_player.Record().mutable_energy_state()->mutable_unlimited_energy_date(), grant);
        case game::NoAdsGrant:
            return _player.Record().set_no_ads_purchased(true);
        case game::TileStyleGrant:
            return GiveTileStyle(grant.grant_subject_id());
        case game::TileSetCurrencyGrant:
            return TileGrants::ProcessTileSetCurrencyGrant(_player, grant, _now, nullptr, &_result, _context);
        case game::TilePartGrant:
            return TileGrants::ProcessTilePartGrant(_player, grant, _now, nullptr, &_result, _context);
        case game::AlbumCardPackGrant:
            return AlbumEventManager::ProcessAlbumPackGrant(_player, grant, _now, _result, _context);
        case game::LeagueScoreGrant:
            // The handler only raises the event, so the grant is added to the result here.
            GiveLeaguePoints(grant);
            return _result.Add(grant);
        case game::LeagueBoosterGrant:
            return GiveLeagueBooster(grant);
        default:
            return;
        }
    }

private:
    void GiveResource(const game::Grant& grant) {
        _player.GrantResource(grant.grant_subject_id(), grant.grant_amount(), _now, _context);
        _result.Add(grant);
    }

    // What lands in the result is the plain resource grant with the amount drawn, not the range,
    // so flattening sums it with other grants of that resource.
    void GiveRandomResource(const game::Grant& grant) {
        game::Grant rolled = GrantManager::RollResourceGrant(grant, _player, RandomManager::DefaultRandomNameState);
        // The roll carries over only the id and an amount, so the subject text has to be copied
        // back.
        rolled.set_grant_subject(grant.grant_subject());
        GiveResource(rolled);
    }

    void GiveExpiringResource(const game::Grant& grant) {
        // A lifetime under one second is refused before the player is touched; the rest of the
        // list still runs.
        if (grant.expiring_seconds() < 1) {
            Log.Error("tried to grant expiring resource with non-positive expiration timer");
            return;
        }
        _player.GrantExpiringResource(grant.grant_subject_id(), grant.grant_amount(), _now, grant.expiring_seconds(),
                                      _context);
        _result.Add(grant);
    }

    void GiveDiscount(const game::Grant& grant) {
        if (grant.expiring_seconds() < 1) {
            Log.Error("tried to grant discount resource with non-positive expiration timer");
            return;
        }
        _player.GrantResourceDiscount(grant.grant_subject_id(), grant.grant_amount(), _now, grant.expiring_seconds(),
                                      _context);
        _result.Add(grant);
    }

    void GiveLoot(const game::Grant& grant) {
        // The amount is the number of rolls, and zero or less gives none. Each roll's loot is
        // applied before the next roll is made, so a later roll meets the player as the earlier
        // ones left them.
        for (int roll = 0; roll < grant.grant_amount(); ++roll) {
            // A `LootGrant` carries its loot within itself, while a `LootTableGrant` names a table
            // by id.
            const std::optional<LootTableResult> loot = grant.grant_type() == game::LootGrant
                                                            ? _player.Loot().Process(grant.loot())
                                                            : _player.Loot().Process(grant.grant_subject_id());
            if (loot) {
                loot->Execute(_player, _now, _context);
                std::ranges::copy(loot->ResourceGrants, std::back_inserter(_result.AllGrants));
                std::ranges::copy(loot->OtherGrants, std::back_inserter(_result.AllGrants));
            }
        }
    }

    /// Time not yet used is added to; time that has lapsed starts again from now.
    void Extend(google::protobuf::Timestamp& until, const game::Grant& grant) {
        // The amount is in minutes. At 12:00, a grant of 60 moves an end of 12:30 to 13:30, and a
        // lapsed end of 11:00 to 13:00.
        until = ToTimestamp(std::max(ToDateTime(until), _now).AddMinutes(grant.grant_amount()));
        _result.Add(grant);
    }

    /// The league manager hands the points to the league service once the batch has run: the grant counts whatever
    /// the service answers.
    void GiveLeaguePoints(const game::Grant& grant) {
        // A grant with a subject sends that text with 0 points; only one without a subject sends
        // its amount as points.
        LeaguePointsGrantedModelEvent::Raise(_player, grant.grant_subject().empty() ? grant.grant_amount() : 0,
                                             grant.grant_subject());
    }

    /// Free, from the time of the grant, lasting its seconds; its amount is the tier from 1 (0 for the next one).
    void GiveLeagueBooster(const game::Grant& grant) {
        const game::PlayerCommandResult applied = ActivateLeagueBoosterCommand::ApplyBooster(
            _player, false, true, _now, grant.expiring_seconds(), grant.grant_amount());
        // A booster that is refused is logged and left out of the result, so the result does not
        // promise what the player did not get.
        if (applied.successful()) {
            _result.Add(grant);
        } else {
            Log.Warn("{}", applied.error_message());
        }
    }

    void GiveTileStyle(int styleEtid) {
        auto& ownedStyles = *_player.Record().mutable_cosmetics_state()->mutable_tile_states();
        const game::EntityTemplate* style = _player.GetEntityTemplateById(styleEtid);
        // A style already owned is left alone; without that test, a repeated grant would set an
        // upgraded style back to level 1.
        if (style && style->components().has_tile_style() && !ownedStyles.contains(styleEtid)) {
            ownedStyles[styleEtid].set_level(1);
        }
    }

    Player& _player;
    DateTime _now;
    // Not owned: either the caller's result or the throwaway one in `ProcessGrant`.
    GrantResult& _result;
    const GrantContext& _context;
};

} // namespace

// Works from a copy of `AllGrants`, which stays whole, and replaces both lists, so a second call
// does not count anything twice.
void GrantResult::Flatten() {
    FlattenedGrants flattened = GrantManager::GetFlattenedGrants(AllGrants);
    FlattenedResourceGrants = std::move(flattened.Resources);
    OtherGrants = std::move(flattened.Others);
}

namespace GrantManager {

// An unknown id and a template of the wrong kind log different errors. A valid list whose grants
// all fail their requirements gives an empty result instead of none.
std::optional<GrantResult> ProcessGrantList(int entityTemplateId, Player& player, DateTime now,
                                            const GrantContext& context) {
    const game::EntityTemplate* list = player.GetEntityTemplateById(entityTemplateId);
    if (!list) {
        Log.Error("Couldn't find a grant list by id {}", entityTemplateId);
        return std::nullopt;
    }
    if (!list->components().has_grant_list()) {
        Log.Error("Entity template {} wasn't a grant list", entityTemplateId);
        return std::nullopt;
    }
    return ProcessGrants(list->components().grant_list().grants(), player, now, context);
}

GrantResult ProcessGrants(const GrantSequence& grants, Player& player, DateTime now, const GrantContext& context) {
    GrantResult result;
    // Order matters: a grant applied early can meet, or spoil, the requirements of a later one.
    for (const game::Grant& grant : grants) {
        ProcessGrant(grant, player, now, &result, context);
    }
    result.Flatten();
    return result;
}

void ProcessGrant(const game::Grant& grant, Player& player, DateTime now, GrantResult* result,
                  const GrantContext& context) {
    if (RequirementManager::CheckRequirements(grant.requirements(), player, now)) {
        // The applier needs a result to write to, so a caller that passes null gets this local
        // one, discarded on return.
        GrantResult dropped;
        GrantApplier(player, now, result ? *result : dropped, context).Apply(grant);
    }
}

game::Grant RollResourceGrant(const game::Grant& grant, Player& player, const std::string& stream) {
    // The minimum must be strictly below the maximum. Equal bounds count as misconfigured too: 5
    // and 5 with an amount of 3 gives 3, and nothing is drawn from the stream.
    if (grant.min_amount() >= grant.max_amount()) {
        Log.Error("Grant had misconfigured min/max amounts - defaulting to grant amount - min={} max={}",
                  grant.min_amount(), grant.max_amount());
        return MakeResourceGrant(grant.grant_subject_id(), grant.grant_amount());
    }
    return MakeResourceGrant(grant.grant_subject_id(),
                             player.Random().RollInclusive(stream, grant.min_amount(), grant.max_amount()));
}

// Every grant is checked against the same present state, with none applied, so one that depends on
// an earlier grant in the list can be missing here and still be given by `ProcessGrants`.
std::vector<game::Grant> GetRequirementPassingGrants(const GrantSequence& grants) {
    std::vector<game::Grant> passing;
    std::ranges::copy_if(grants, std::back_inserter(passing), [](const game::Grant& grant) {
        return RequirementManager::CheckRequirements(grant.requirements()).Successful;
    });
    return passing;
}

FlattenedGrants GetFlattenedGrants(const GrantSequence& grants) {
    FlattenedGrants flattened;
    for (const game::Grant& grant : grants) {
        // Only plain resource grants are summed; expiring, discounted and not yet rolled ones go
        // to the others, unchanged and in order. Coins 5, a booster and coins 7 become coins 12
        // and the booster.
        if (grant.grant_type() != game::ResourceGrant) {
            flattened.Others.push_back(grant);
            continue;
        }
        const auto sum =
            std::ranges::find(flattened.Resources, grant.grant_subject_id(), &game::Grant::grant_subject_id);
        if (sum == flattened.Resources.end()) {
            // The sum starts as a new grant with only the id and the amount, so requirements and
            // other fields of the source are not carried along.
            flattened.Resources.push_back(MakeResourceGrant(grant.grant_subject_id(), grant.grant_amount()));
        } else {
            // A sum beyond the range of the amount wraps around.
            sum->set_grant_amount(WrappingAdd(sum->grant_amount(), grant.grant_amount()));
        }
    }
    return flattened;
}

std::vector<game::Grant> GetFlattenedAndOtherGrants(const GrantSequence& grants) {
    FlattenedGrants flattened = GetFlattenedGrants(grants);
    std::ranges::move(flattened.Others, std::back_inserter(flattened.Resources));
    // The explicit move is needed because a member of a local is not moved on return by itself;
    // without it the whole list would be copied.
    return std::move(flattened.Resources);
}

} // namespace GrantManager
} // namespace glimmer
