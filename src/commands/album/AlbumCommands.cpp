/*
 * Builds and carries out the commands by which a player moves through an album event: seeing new
 * cards, trading stars, using the pack wheel, and seeing the intro and the reminder. A Create
 * function packs its arguments into a message and wraps that in an envelope; the matching Execute
 * later applies the message to the player. The Execute functions look up the state of the event
 * named in the command through AlbumEventManager and change it in place. They reckon time from the
 * context's CommandTime and read no clock of their own.
 */
#include "commands/album/AlbumCommands.h"

#include "base/GameTime.h"
#include "commands/Command.h"
#include "commands/album/AlbumRules.h"
#include "commands/economy/GrantManager.h"
#include "common/Timestamps.h"
#include "game/album/AlbumEventManager.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"AlbumCommands"};

/// How long the album's pack wheel rests after a spin.
constexpr double WheelCooldownHours = 2;
/// How long before the end the weekly reminder counts as shown.
constexpr double WeeklyReminderDays = 7.0;

} // namespace

game::PlayerCommand AlbumCardsNewCardsSeenCommand::Create(const Args& args) {
    game::AlbumCardsNewCardsSeenCommand command;
    command.set_album_event_etid(args.AlbumEventEtid);
    // An unset page must leave the field absent, because Execute takes absence to mean the whole
    // event. A page that is set but lists no cards clears nothing.
    if (args.AlbumEventSubcategory) {
        *command.mutable_subcategory_cards_seen() = *args.AlbumEventSubcategory;
    }
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::AlbumCardsNewCardsSeenCommand& command, CommandContext& context) {
    game::AlbumEventState& state =
        AlbumEventManager::GetAlbumEventState(command.album_event_etid(), context.Player, context.CommandTime);
    auto& owned = *state.mutable_owned_cards();
    if (!command.has_subcategory_cards_seen()) {
        for (auto& [card, cardState] : owned) {
            cardState.set_is_new(false);
        }
        return Ok();
    }
    for (const int card : command.subcategory_cards_seen().card_etids()) {
        // Looks the card up instead of indexing the map, since indexing would insert an entry and
        // make an unowned card look owned. Listed cards that the player lacks are skipped.
        if (const auto found = owned.find(card); found != owned.end()) {
            found->second.set_is_new(false);
        }
    }
    return Ok();
}
GLIMMER_COMMAND(AlbumCardsNewCardsSeenCommand);

game::PlayerCommand AlbumEventStarsExchangePackClaim::Create(const Args& args) {
    game::AlbumEventStarsExchangePackClaim command;
    command.set_album_event_etid(args.AlbumEventEtid);
    *command.mutable_cards_stars_exchange_definition() = args.CardStarsExchangeDefinition;
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::AlbumEventStarsExchangePackClaim& command, CommandContext& context) {
    if (!command.has_cards_stars_exchange_definition()) {
        return Fail("A stars exchange for album event {} names no offer", command.album_event_etid());
    }
    const game::CardStarsExchangeDefinition& offer = command.cards_stars_exchange_definition();
    game::AlbumEventState& state =
        AlbumEventManager::GetAlbumEventState(command.album_event_etid(), context.Player, context.CommandTime);
    // The balance decides, whatever the view showed: a second tap, a retry or a claim run again after a restart that
    // the stars no longer cover takes nothing and pays nothing. A cost below zero in the content charges nothing,
    // rather than adding stars.
    const int cost = std::max(offer.stars_cost(), 0);
    // A balance equal to the cost is enough: 50 stars cover a cost of 50 and leave 0, while 49
    // take the branch. The plain Ok there carries no grants, which is how WasRefused recognises
    // the case.
    if (state.stars_for_exchange_amount() < cost) {
        Log.Warn("A stars exchange for {} stars was claimed with {} stars, and trades nothing", cost,
                 state.stars_for_exchange_amount());
        return Ok();
    }
    // The cost comes off before the grants are paid, and the balance is not written here again, so
    // nothing that the grants do to it is overwritten.
    state.set_stars_for_exchange_amount(state.stars_for_exchange_amount() - cost);
    const GrantResult result = GrantManager::ProcessGrants(offer.grants(), context.Player, context.CommandTime,
                                                           GrantContextType::AlbumStarsExchange);
    return OkWithGrants(GrantManager::GetFlattenedAndOtherGrants(result.AllGrants));
}
GLIMMER_COMMAND(AlbumEventStarsExchangePackClaim);

// A refusal is a success without a grants result. A command that failed outright, such as one that
// names no offer, is not a refusal and gives false.
bool AlbumEventStarsExchangePackClaim::WasRefused(const game::PlayerCommandResult& result) {
    return result.successful() && !result.has_generic_grants_command_result();
}

game::PlayerCommand AlbumEventAlbumPackPrizeWheelUsedCommand::Create(const Args& args) {
    game::AlbumEventAlbumPackPrizeWheelUsedCommand command;
    command.set_album_event_etid(args.AlbumEventEtid);
    return InEnvelope(std::move(command));
}

// The rest is counted from the command's time and replaces the stored one: a spin at 10:00 makes
// the next available at 12:00.
static CommandResult Execute(const game::AlbumEventAlbumPackPrizeWheelUsedCommand& command, CommandContext& context) {
    game::AlbumEventState& state =
        AlbumEventManager::GetAlbumEventState(command.album_event_etid(), context.Player, context.CommandTime);
    *state.mutable_next_album_pack_wheel_spin_available_time() =
        ToTimestamp(context.CommandTime.AddHours(WheelCooldownHours));
    return Ok();
}
GLIMMER_COMMAND(AlbumEventAlbumPackPrizeWheelUsedCommand);

game::PlayerCommand AlbumEventIntroPopupSeenCommand::Create(const Args& args) {
    game::AlbumEventIntroPopupSeenCommand command;
    command.set_album_event_etid(args.AlbumEventEtid);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::AlbumEventIntroPopupSeenCommand& command, CommandContext& context) {
    // The album that the player now starts on stays the running one until its end.
    AlbumRules::KeepRunningEvent(context.Player, context.CommandTime);
    // The flag goes to the event that the command names, whereas the kept event is chosen by time
    // alone. AlbumRules::IsShown reads this flag from the running event's state.
    AlbumEventManager::GetAlbumEventState(command.album_event_etid(), context.Player, context.CommandTime)
        .set_event_intro_popup_seen(true);
    return Ok();
}
GLIMMER_COMMAND(AlbumEventIntroPopupSeenCommand);

game::PlayerCommand AlbumEventReminderSeenCommand::Create(const Args& args) {
    game::AlbumEventReminderSeenCommand command;
    command.set_album_event_etid(args.AlbumEventEtid);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::AlbumEventReminderSeenCommand& command, CommandContext& context) {
    // The template is needed for the event's end, and checking it first means that an unknown id
    // fails before any state is asked for.
    const game::EntityTemplate* event = context.Player.GetEntityTemplateById(command.album_event_etid());
    if (!event || !event->components().has_album_event()) {
        return Fail("No album event {}", command.album_event_etid());
    }
    game::AlbumEventState& state =
        AlbumEventManager::GetAlbumEventState(command.album_event_etid(), context.Player, context.CommandTime);
    const TimeSpan remaining = AlbumEventManager::EndOf(event->components().album_event()) - context.CommandTime;
    // This case must be tested first, since a remaining time of zero or less would also pass the
    // weekly test. With 3 days left, or exactly 7, the weekly reminder is marked; with 8 days left
    // neither flag changes and the command still succeeds.
    if (remaining <= TimeSpan::Zero()) {
        state.set_end_reminder_seen(true);
    } else if (remaining.TotalDays() <= WeeklyReminderDays) {
        state.set_weekly_reminder_seen(true);
    }
    return Ok();
}
GLIMMER_COMMAND(AlbumEventReminderSeenCommand);

} // namespace glimmer
