#include "commands/offers/OfferCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "common/TimeUtils.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "events/ModelEvents.h"
#include "monetization/offers/ProgressiveIapManager.h"

#include <array>

namespace glimmer {
namespace {

constexpr Logger Log{"OfferCommands"};

/// The offer's template, which must carry an offer, or a refusal.
const game::EntityTemplate& RequireOffer(const Player& player, int etid) {
    const game::EntityTemplate* offer = player.GetEntityTemplateById(etid);
    if (!offer) {
        Refuse("Couldn't find an LTO by id {}", etid);
    }
    if (!offer->components().has_lto()) {
        Refuse("Provided entity template wasn't an LTO");
    }
    return *offer;
}

/// The offer's state, made when it has none.
game::LTOState& StateOf(Player& player, int etid) {
    auto& states = *player.Record().mutable_lto_state();
    if (game::LTOState* state = FindOrNull(states, etid)) {
        return *state;
    }
    game::LTOState& state = states[etid];
    state.set_entity_template_id(etid);
    state.set_completion_count(0);
    return state;
}

std::optional<DayOfWeek> ParseDayOfWeek(std::string_view name) {
    static constexpr std::array<std::string_view, 7> Names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                              "Thursday", "Friday", "Saturday"};
    for (std::size_t day = 0; day < Names.size(); ++day) {
        if (Names[day] == name) {
            return static_cast<DayOfWeek>(day);
        }
    }
    return std::nullopt;
}

/// The counter of times an offer was offered: its name without any "e_", then "_offered".
std::string OfferedCounter(const Player& player, int etid) {
    std::string name = player.Templates().GetEntityTemplateName(etid);
    for (std::size_t at = name.find("e_"); at != std::string::npos; at = name.find("e_", at)) {
        name.erase(at, 2);
    }
    return name + "_offered";
}

CommandResult Execute(const game::StartLTOCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int etid = command.lto_entity_template_id();
    const game::EntityTemplate& offer = RequireOffer(player, etid);
    const game::LimitedTimeOfferComponent& config = offer.components().lto();
    if (const game::LTOState* running = FindOrNull(player.Record().lto_state(), etid);
        command.is_refused() || (running && !running->marked_finished())) {
        return Fail("Could not start LTO");
    }
    if (!config.has_end_calendar_date() && config.end_time_day_of_week().empty() && config.duration_seconds() == 0) {
        return Fail("cannot start LTO with no configured end time");
    }

    player.IncrementCounter(OfferedCounter(player, etid));
    game::LTOState& state = StateOf(player, etid);
    state.set_current_is_completed(false);
    state.set_marked_finished(false);
    state.clear_purchased_etids();

    const DateTime now = context.CommandTime;
    if (const std::optional<DayOfWeek> day = ParseDayOfWeek(config.end_time_day_of_week())) {
        *state.mutable_expires_on() = ToTimestamp(TimeUtils::GetNextInstanceOfDayOfWeek(now.Date(), *day));
    } else if (config.has_end_calendar_date()) {
        if (command.has_calendar_end()) {
            *state.mutable_expires_on() = command.calendar_end();
        } else {
            Log.Error("no end time config for LTO {}", etid);
        }
    } else if (config.duration_seconds() < 1) {
        Log.Error("no end time config for LTO {}", etid);
    } else {
        *state.mutable_expires_on() = ToTimestamp(now.AddSeconds(config.duration_seconds()));
    }
    StartLTOModelEvent::Raise(player);
    return Ok();
}

CommandResult Execute(const game::MarkLTOCompleteCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int etid = command.lto_entity_template_id();
    const game::EntityTemplate& offer = RequireOffer(player, etid);
    game::LTOState& state = StateOf(player, etid);
    if (command.did_purchase()) {
        state.set_completion_count(state.completion_count() + 1);
        *state.mutable_last_completed_on() = ToTimestamp(context.CommandTime);
        state.set_current_is_completed(true);
        if (!offer.components().lto().can_purchase_multiple_times()) {
            state.set_marked_finished(true);
        }
    } else {
        state.set_marked_finished(true);
    }
    MarkLTOCompleteModelEvent::Raise(player);
    return Ok();
}

CommandResult Execute(const game::MarkLTOEtidPurchasedCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int etid = command.lto_entity_template_id();
    RequireOffer(player, etid);
    game::LTOState& state = StateOf(player, etid);
    if (!Contains(state.purchased_etids(), command.purchased_entity_template_id())) {
        state.add_purchased_etids(command.purchased_entity_template_id());
    }
    return Ok();
}

CommandResult Execute(const game::ClaimNextProgressiveIapRewardsCommand& /*command*/, CommandContext& context) {
    Log.Info("Executing ClaimNextProgressiveIapRewards command.");
    Player& player = context.Player;
    const DateTime now = context.CommandTime;
    const ProgressiveIapOffer offer(player, now);
    const game::ProgressiveIapState state = ProgressiveIapOffer::TakeState(player, now);
    const std::vector<game::ProgressiveIapItem> items = offer.Items(state);
    // A claim that comes after the window closed, or past the last step, takes and pays nothing.
    if (!offer.IsActive() || state.index() < 0 || state.index() >= static_cast<int>(items.size())) {
        Log.Warn("No progressive step to claim at {} of {}", state.index(), items.size());
        return OkWithGrants(std::vector<game::Grant>{});
    }
    const game::ProgressiveIapItem& item = items[static_cast<std::size_t>(state.index())];
    player.Record().mutable_progressive_iap_state()->set_index(state.index() + 1);

    std::vector<game::Grant> granted;
    if (item.iap_etid() == 0) {
        granted = GrantManager::ProcessGrants(item.rewards(), player, now, GrantContextType::ProgressiveIAP).AllGrants;
    }
    ClaimedNextProgressiveIapRewardsModelEvent::Raise(player);
    return OkWithGrants(granted);
}

} // namespace

game::PlayerCommand StartLTOCommand::Create(const Args& args) {
    game::StartLTOCommand command;
    command.set_lto_entity_template_id(args.LtoEntityTemplateId);
    command.set_is_refused(args.IsRefused);
    if (args.CalendarEnd) {
        *command.mutable_calendar_end() = ToTimestamp(*args.CalendarEnd);
    }
    return InEnvelope(std::move(command));
}

game::PlayerCommand MarkLTOCompleteCommand::Create(const Args& args) {
    game::MarkLTOCompleteCommand command;
    command.set_lto_entity_template_id(args.LtoEntityTemplateId);
    command.set_did_purchase(args.DidPurchase);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MarkLTOEtidPurchasedCommand::Create(const Args& args) {
    game::MarkLTOEtidPurchasedCommand command;
    command.set_lto_entity_template_id(args.LtoEntityTemplateId);
    command.set_purchased_entity_template_id(args.PurchasedEntityTemplateId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand ClaimNextProgressiveIapRewardsCommand::Create() {
    return InEnvelope(game::ClaimNextProgressiveIapRewardsCommand());
}

GLIMMER_COMMAND(StartLTOCommand);
GLIMMER_COMMAND(MarkLTOCompleteCommand);
GLIMMER_COMMAND(MarkLTOEtidPurchasedCommand);
GLIMMER_COMMAND(ClaimNextProgressiveIapRewardsCommand);

} // namespace glimmer
