/*
 * Runs the commands that change a player's resource balances: a direct grant or spend, timed
 * regeneration, conversion of one resource into another, and the daily count of gem videos. Each
 * `Execute` checks its command against the player and the content, then changes the balance
 * through `Player::GrantResource`, directly or by way of an offer; the video count is written
 * straight to the record. The `Create` functions only pack their arguments into an envelope.
 */
#include "commands/economy/ResourceCommands.h"

#include "commands/Command.h"
#include "commands/economy/ResourceConversionManager.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "content/rewards/Grants.h"
#include "events/ModelEvents.h"
#include "player/GrantContext.h"

#include <algorithm>
#include <array>

namespace glimmer {
namespace {

constexpr Logger Log{"ResourceCommands"};

// Null both for an unknown id and for a template that is not a resource, so callers need a single
// test. The pointer leads into the template and is not a copy.
const game::ResourceComponent* FindResource(const Player& player, int etid) {
    const game::EntityTemplate* resource = player.GetEntityTemplateById(etid);
    return resource && resource->components().has_resource() ? &resource->components().resource() : nullptr;
}

CommandResult Execute(const game::IncrementRvGemCommand&, CommandContext& context) {
    game::Player& record = context.Player.Record();
    // The window is closed at the very moment of its expiry. A video at 15:00 sets the expiry to
    // the coming midnight, and one at exactly that midnight starts a new window. The count goes
    // back to 0 before the increment below, so the first video of a window makes it 1.
    if (!record.has_rv_gem_cap_expiry() || ToDateTime(record.rv_gem_cap_expiry()) <= context.CommandTime) {
        *record.mutable_rv_gem_cap_expiry() = ToTimestamp(context.CommandTime.Date().AddDays(1));
        record.set_rv_gem_times(0);
    }
    record.set_rv_gem_times(record.rv_gem_times() + 1);
    return Ok();
}

CommandResult Execute(const game::GrantResourceCommand& command, CommandContext& context) {
    Log.Info("Executing GrantResourceCommand command.");
    Player& player = context.Player;
    const int etid = command.resource_etid();
    if (!FindResource(player, etid)) {
        return Fail("{} is not a resource", etid);
    }
    // The sum is taken in 64 bits so that a large amount cannot wrap around and pass the test.
    // With a balance of 5, an amount of -5 passes and leaves 0, while -6 fails.
    if (std::int64_t{player.GetResourceValue(etid, context.CommandTime)} + command.amount() < 0) {
        return Fail("Adjusting resource {} by {} will make it negative", etid, command.amount());
    }

    StatsProperties properties{{StatsProp::additional_source, command.source()}};
    // Without a name the property is left out altogether, not sent as an empty text.
    if (!command.exchanged_et_name().empty()) {
        properties[StatsProp::exchanged_entity_template_name] = command.exchanged_et_name();
    }
    player.GrantResource(etid, command.amount(), context.CommandTime,
                         {GrantContextType::GrantResourceCommand, std::move(properties)});
    return OkWithGrants(std::array{MakeResourceGrant(etid, command.amount())});
}

// Moves the due time forward in whole intervals and grants once for each one that lies before
// `now`. With an interval of 60 s, a due time of 100 and a `now` of 250, it grants for 100, 160
// and 220 and stores 280, so the part of an interval already waited is kept.
void Regenerate(Player& player, int etid, const game::ResourceComponent& resource, DateTime now) {
    // Reads the balance afresh at each call, since every grant in the loop below can change the
    // answer.
    const auto isFull = [&] {
        return player.GetResourceValue(etid, now) >= player.GetRegeneratingResourceMaxValue(etid);
    };
    if (isFull()) {
        return;
    }
    const TimeSpan interval = TimeSpan::FromSeconds(resource.regenerate_resource_seconds());
    // An amount of 0 or less in the content counts as 1.
    const int amount = std::max(resource.regenerate_resource_amount(), 1);
    const auto* stored = FindOrNull(player.Record().regenerating_resource_state(), etid);
    // Without a stored timer the first unit is due one interval from now, so the loop grants
    // nothing and only the timer is saved.
    DateTime due = stored ? ToDateTime(*stored) : now + interval;
    for (; due < now && !isFull(); due += interval) {
        player.GrantResource(etid, amount, now, GrantContextType::RegeneratingResource);
        Log.Info("granted {} {}", amount, player.Templates().GetEntityTemplateName(etid));
    }
    (*player.Record().mutable_regenerating_resource_state())[etid] = ToTimestamp(due);
}

CommandResult Execute(const game::RegenerateResourcesCommand& command, CommandContext& context) {
    for (const int etid : command.resources()) {
        const game::ResourceComponent* resource = FindResource(context.Player, etid);
        // Ids that are not resources, or do not regenerate, are passed over without failing the
        // rest. The interval must be at least a second because the loop in `Regenerate` relies on
        // it to move the due time forward.
        if (resource && resource->regenerate_resource_seconds() >= 1) {
            Regenerate(context.Player, etid, *resource, context.CommandTime);
        }
    }
    return Ok();
}

CommandResult Execute(const game::ResourceConversionCommand& command, CommandContext& context) {
    const int desired = command.currency_desired_etid();
    const int amount = command.currency_desired_amount();
    Log.Info("Executing resource conversion command buying {} x {} ", desired, command.currency_to_use_etid());
    if (amount < 1) {
        return Fail("Can't convert to non positive number");
    }
    const std::optional<ResourceConversionOffer> offer =
        context.Player.GetResourceOffer(desired, amount, context.CommandTime, command.currency_to_use_etid());
    if (!offer) {
        return Fail("Couldn't convert resource {} {}", desired, amount);
    }
    // This must come before `ExecuteOffer`, which charges whatever the balance is.
    if (!offer->Completeable) {
        return Fail("Couldn't afford resource {} {}", desired, amount);
    }
    // A price of 0 would give the resource for nothing, and a negative one would add to the
    // currency that should be charged, since `ExecuteOffer` grants the price with its sign turned.
    if (offer->CurrencyToPayAmount < 1) {
        return Fail("Bad currency conversion amount returned {} x {}", offer->CurrencyToPayAmount,
                    offer->CurrencyToPayEtid);
    }

    offer->ExecuteOffer(context.Player, context.CommandTime, command.source());
    ResourceConvertedModelEvent::Raise(context.Player, std::to_string(desired), amount,
                                       std::to_string(offer->CurrencyToPayEtid), offer->CurrencyToPayAmount);
    return Ok();
}

GLIMMER_COMMAND(IncrementRvGemCommand);
GLIMMER_COMMAND(GrantResourceCommand);
GLIMMER_COMMAND(RegenerateResourcesCommand);
GLIMMER_COMMAND(ResourceConversionCommand);

} // namespace

game::PlayerCommand IncrementRvGemCommand::Create() {
    return InEnvelope(game::IncrementRvGemCommand());
}

game::PlayerCommand GrantResourceCommand::Create(const Args& args) {
    game::GrantResourceCommand command;
    command.set_resource_etid(args.ResourceEtid);
    command.set_amount(args.Amount);
    command.set_source(args.Source);
    command.set_exchanged_et_name(args.ExchangedEtName);
    return InEnvelope(std::move(command));
}

game::PlayerCommand RegenerateResourcesCommand::Create(const std::vector<int>& resources) {
    game::RegenerateResourcesCommand command;
    command.mutable_resources()->Add(resources.begin(), resources.end());
    return InEnvelope(std::move(command));
}

game::PlayerCommand ResourceConversionCommand::Create(const Args& args) {
    game::ResourceConversionCommand command;
    command.set_currency_desired_etid(args.CurrencyDesiredEtid);
    command.set_currency_desired_amount(args.CurrencyDesiredAmount);
    command.set_currency_to_use_etid(args.CurrencyToUseEtid);
    command.set_source(args.Source);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
