#include "commands/offers/OfferCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "common/ProtoContainers.h"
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

/// Counts a purchase of the offer's run. One that may be bought again runs on until it expires. A purchase that owes
/// the offer's follow-up records the debt, which the offer manager pays with its own checks.
void BookPurchase(const game::EntityTemplate& offer, game::LTOState& state, DateTime now, bool owesFollowUp) {
    state.set_completion_count(state.completion_count() + 1);
    *state.mutable_last_completed_on() = ToTimestamp(now);
    state.set_current_is_completed(true);
    if (!offer.components().lto().can_purchase_multiple_times()) {
        state.set_marked_finished(true);
    }
    if (owesFollowUp && offer.components().lto().start_lto_on_purchase() != 0) {
        state.set_owes_follow_up(true);
    }
}

/// A run that has booked no purchase yet, or that may be bought again: an offer that expired unbought still takes
/// the purchase that the store delivers late.
bool TakesPurchase(const game::LTOState& state) {
    return !state.current_is_completed() || !state.marked_finished();
}

bool SellsAmongItems(const game::LimitedTimeOfferComponent& config, int productEtid) {
    return std::ranges::any_of(config.lto_items(), [productEtid](const game::LTOItem& item) {
        return item.iap_entity_template_id() == productEtid;
    });
}

/// The step of the progressive offer at the state's index, or none outside a window and past the last step.
std::optional<game::ProgressiveIapItem> StepAt(const ProgressiveIapOffer& offer,
                                               const game::ProgressiveIapState& state) {
    const std::vector<game::ProgressiveIapItem> items = offer.Items(state);
    if (!offer.IsActive() || state.index() < 0 || state.index() >= static_cast<int>(items.size())) {
        return std::nullopt;
    }
    return items[static_cast<std::size_t>(state.index())];
}

/// Why the offer may not start, or nothing. Refuses an id that names no offer.
std::string_view StartRefusal(const Player& player, const game::StartLTOCommand& command) {
    const int etid = command.lto_entity_template_id();
    const game::LimitedTimeOfferComponent& config = RequireOffer(player, etid).components().lto();
    if (const game::LTOState* running = FindOrNull(player.Record().lto_state(), etid);
        command.is_refused() || (running && !running->marked_finished())) {
        return "Could not start LTO";
    }
    if (!config.has_end_calendar_date() && config.end_time_day_of_week().empty() && config.duration_seconds() == 0) {
        return "cannot start LTO with no configured end time";
    }
    return {};
}

CommandResult Execute(const game::StartLTOCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int etid = command.lto_entity_template_id();
    if (command.follow_up_of() != 0) {
        game::LTOState* owing = FindOrNull(*player.Record().mutable_lto_state(), command.follow_up_of());
        if (!owing || !owing->owes_follow_up()) {
            // Another start paid the debt already.
            return Ok();
        }
        // The manager refuses an id that names no offer too.
        const std::string_view refusal = command.is_refused() ? "refused" : StartRefusal(player, command);
        // Whether it starts or not, the debt is paid: a follow-up that may not start is not started, as after a live
        // purchase.
        owing->set_owes_follow_up(false);
        if (!refusal.empty()) {
            Log.Info("The follow-up {} of offer {} does not start: {}", etid, command.follow_up_of(), refusal);
            return Ok();
        }
    } else if (const std::string_view refusal = StartRefusal(player, command); !refusal.empty()) {
        return Fail(std::string(refusal));
    }
    const game::EntityTemplate& offer = RequireOffer(player, etid);
    const game::LimitedTimeOfferComponent& config = offer.components().lto();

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
        BookPurchase(offer, state, context.CommandTime, command.owes_follow_up());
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
    const game::ProgressiveIapState state = ProgressiveIapOffer::TakeState(player, now);
    const std::optional<game::ProgressiveIapItem> step = StepAt(ProgressiveIapOffer(player, now), state);
    // A claim that comes after the window closed, or past the last step, takes and pays nothing.
    if (!step) {
        Log.Warn("No progressive step to claim at {}", state.index());
        return OkWithGrants(std::vector<game::Grant>{});
    }
    const game::ProgressiveIapItem& item = *step;
    player.Record().mutable_progressive_iap_state()->set_index(state.index() + 1);

    std::vector<game::Grant> granted;
    if (item.iap_etid() == 0) {
        granted = GrantManager::ProcessGrants(item.rewards(), player, now, GrantContextType::ProgressiveIAP).AllGrants;
    }
    ClaimedNextProgressiveIapRewardsModelEvent::Raise(player);
    return OkWithGrants(granted);
}

} // namespace

void PayOfferPurchase(Player& player, const game::EntityTemplate& product, DateTime now,
                      std::vector<game::Grant>& /*grants*/) {
    const int productEtid = product.entity_template_id();
    const auto& states = player.Record().lto_state();
    for (const int etid : SortedKeys(states)) {
        const game::EntityTemplate* offer = player.GetEntityTemplateById(etid);
        if (!offer || !offer->components().has_lto() || !TakesPurchase(states.at(etid))) {
            continue;
        }
        const game::LimitedTimeOfferComponent& config = offer->components().lto();
        game::LTOState& state = StateOf(player, etid);
        if (config.iap_entity_template_id() == productEtid) {
            BookPurchase(*offer, state, now, /*owesFollowUp=*/true);
        } else if (SellsAmongItems(config, productEtid) && !Contains(state.purchased_etids(), productEtid)) {
            state.add_purchased_etids(productEtid);
            // An item without a product has no cell to buy it from, so it holds no offer open.
            const bool allBought = std::ranges::all_of(config.lto_items(), [&](const game::LTOItem& item) {
                const game::EntityTemplate* sold = item.iap_entity_template_id() >= 1
                                                       ? player.GetEntityTemplateById(item.iap_entity_template_id())
                                                       : nullptr;
                return !sold || !sold->components().has_iap() ||
                       Contains(state.purchased_etids(), item.iap_entity_template_id());
            });
            if (allBought) {
                // An offer of several products completed by their purchases starts no follow-up.
                BookPurchase(*offer, state, now, /*owesFollowUp=*/false);
            }
        } else {
            continue;
        }
        Log.Info("Booked the purchase of {} for offer {}", productEtid, etid);
        MarkLTOCompleteModelEvent::Raise(player);
        return;
    }
}

void PayProgressiveOfferPurchase(Player& player, const game::EntityTemplate& product, DateTime now,
                                 std::vector<game::Grant>& /*grants*/) {
    // Read first: a purchase of another product leaves the offer's state as it is.
    const ProgressiveIapOffer offer(player, now);
    const std::optional<game::ProgressiveIapItem> step = StepAt(offer, offer.State());
    if (!step || step->iap_etid() != product.entity_template_id()) {
        return;
    }
    const game::ProgressiveIapState state = ProgressiveIapOffer::TakeState(player, now);
    player.Record().mutable_progressive_iap_state()->set_index(state.index() + 1);
    ClaimedNextProgressiveIapRewardsModelEvent::Raise(player);
}

game::PlayerCommand StartLTOCommand::Create(const Args& args) {
    game::StartLTOCommand command;
    command.set_lto_entity_template_id(args.LtoEntityTemplateId);
    command.set_is_refused(args.IsRefused);
    if (args.CalendarEnd) {
        *command.mutable_calendar_end() = ToTimestamp(*args.CalendarEnd);
    }
    command.set_follow_up_of(args.FollowUpOf);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MarkLTOCompleteCommand::Create(const Args& args) {
    game::MarkLTOCompleteCommand command;
    command.set_lto_entity_template_id(args.LtoEntityTemplateId);
    command.set_did_purchase(args.DidPurchase);
    command.set_owes_follow_up(args.OwesFollowUp);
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
// A video watched for a step is not watched again, so its step is kept as soon as it is paid.
GLIMMER_COMMAND(ClaimNextProgressiveIapRewardsCommand, Booked);

} // namespace glimmer
