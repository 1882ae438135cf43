/*
 * Runs the player's side of both kinds of score event through one set of templates, with a kind
 * struct supplying the content, the match id, the grant contexts and the map of entries. `Begin`
 * creates or updates the event's entry and charges for the game, and `Finish` marks the kind's
 * match as resolved. `Collect` pays the place and drops the entry, while `Cleanup` drops entries
 * without paying. The entry is the link between these steps: without one, `Collect` has nothing to
 * pay.
 */
#include "commands/events/ScoreEventCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "commands/match/MatchCommands.h"
#include "common/Containers.h"
#include "common/ProtoContainers.h"
#include "content/KnownETs.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ScoreEventCommands"};

/// What tells the two kinds of score event apart.
struct HighScoreKind {
    // The templates reach a kind only through these names, so another kind has to offer the same
    // set. A missing name shows up as a compile error once a template that uses it is
    // instantiated.
    static constexpr int FeatureEtid = KnownETs::FeatureHighScoreEvent;
    static constexpr auto MatchId = LocalMatchIds::HighScoreEvent;
    static constexpr GrantContextType EntryContext = GrantContextType::HighScoreEventEntry;
    static constexpr GrantContextType RewardContext = GrantContextType::HighScoreEventReward;
    static const game::HighScoreEventComponent& Tuning(const Player& player) {
        return player.RequireEntityTemplate(FeatureEtid).components().high_score_event();
    }
    // Returned by reference, so that changes land in the player's record and not in a copy.
    static auto& States(game::Player& record) { return *record.mutable_event_high_score_states(); }
};

// Mirrors `HighScoreKind` with its own feature, match id, contexts and map. The tuning types
// differ, which is why the templates hold them with `auto`.
struct TotalScoreKind {
    static constexpr int FeatureEtid = KnownETs::FeatureTotalScoreEvent;
    static constexpr auto MatchId = LocalMatchIds::TotalScoreEvent;
    static constexpr GrantContextType EntryContext = GrantContextType::TotalScoreEventEntry;
    static constexpr GrantContextType RewardContext = GrantContextType::TotalScoreEventReward;
    static const game::TotalScoreEventComponent& Tuning(const Player& player) {
        return player.RequireEntityTemplate(FeatureEtid).components().total_score_event();
    }
    static auto& States(game::Player& record) { return *record.mutable_event_total_score_states(); }
};

template <class Kind, class Command>
CommandResult Begin(const Command& command, CommandContext& context) {
    Player& player = context.Player;
    game::Player& record = player.Record();
    const auto& tuning = Kind::Tuning(player);
    // The next game's end is applied under the same id again.
    ForgetMatchResolved(record, Kind::MatchId);
    // Indexing creates the entry on the first game of an event, with its counters at zero; later
    // games find the same entry.
    auto& state = Kind::States(record)[command.event_id()];
    state.set_event_id(command.event_id());
    // A video entry skips the ticket check altogether. For the others, the current game is not
    // counted yet: with two free tries, counts of 0 and 1 play free and the third game, at a count
    // of 2, has to pay.
    if (command.is_rv()) {
        state.set_num_rv(state.num_rv() + 1);
    } else if (state.num_tries() >= tuning.num_free_tries()) {
        // Holding exactly the cost is enough: three tickets cover a cost of 3. A refusal returns
        // before anything is charged and before the try is counted.
        if (player.GetResourceValue(KnownETs::ResourceEventTicket, context.CommandTime, true) < tuning.ticket_cost()) {
            return Fail(NotEnoughTicketsError);
        }
        // A price below zero in the content charges nothing, rather than paying the player.
        if (tuning.ticket_cost() > 0) {
            // The charge is a grant of a negative amount: a cost of 3 is granted as -3.
            player.GrantResource(KnownETs::ResourceEventTicket, -tuning.ticket_cost(), context.CommandTime,
                                 Kind::EntryContext);
        }
    }
    // The wallet may have re-entered the record, so the entry is found again.
    auto& counted = Kind::States(record)[command.event_id()];
    // Free, paid and video entries all reach this line.
    counted.set_num_tries(counted.num_tries() + 1);
    return Ok();
}

template <class Kind>
CommandResult Finish(CommandContext& context) {
    // The event's entry is left alone, since `Collect` still needs it.
    MarkMatchResolved(context.Player.Record(), Kind::MatchId);
    return Ok();
}

template <class Kind, class Command>
CommandResult Collect(const Command& command, CommandContext& context) {
    Player& player = context.Player;
    // The entry is what is collected: once it is gone (collected before, paid by the event's end reward, or cleaned
    // up), a second collect queued behind the first pays the place no more.
    if (!Kind::States(player.Record()).contains(command.event_id())) {
        Log.Warn("Score event {} has no entry left to collect", command.event_id());
        return Ok();
    }
    const auto& rewards = Kind::Tuning(player).rewards();
    const auto tier = std::ranges::find_if(rewards, [&](const game::BaseEventReward& reward) {
        // Both bounds are inclusive, so a tier from 4 to 10 covers place 10, and the first
        // matching tier wins. A rank of -1 is ruled out up front, whatever bounds the content has.
        return command.rank() != -1 && reward.min_rank() <= command.rank() && command.rank() <= reward.max_rank();
    });
    std::vector<game::Grant> granted;
    if (tier != rewards.end()) {
        GrantResult result =
            GrantManager::ProcessGrants(tier->grants(), player, context.CommandTime, Kind::RewardContext);
        // Flattening comes before the flattened list is moved out. The answer then lists the
        // resource grants first and the other grants after them.
        result.Flatten();
        granted = std::move(result.FlattenedResourceGrants);
        granted.insert(granted.end(), result.OtherGrants.begin(), result.OtherGrants.end());
    }
    // Fetched only after paying, so no reference into the record is held across the grants.
    game::Player& record = player.Record();
    // A place is paid once: the end reward that the event service would also hand out for it is then claimed.
    if (tier != rewards.end() && !tier->grants().empty() &&
        !Contains(record.claimed_event_rewards(), command.event_id())) {
        // The check above keeps an event from being listed twice. A tier without grants does not
        // mark the event as claimed.
        record.add_claimed_event_rewards(command.event_id());
    }
    // The entry goes even when the place earned no tier, so a later collect for this event stops
    // at the check at the top.
    Kind::States(record).erase(command.event_id());
    return tier != rewards.end() ? OkWithGrants(granted) : Ok();
}

template <class Kind, class Command>
CommandResult Cleanup(const Command& command, CommandContext& context) {
    auto& states = Kind::States(context.Player.Record());
    // Erasing an id that has no entry does nothing, so the list may name events the player never
    // entered. Nothing is paid or marked as claimed.
    for (const int64_t eventId : command.event_ids()) {
        states.erase(eventId);
    }
    return Ok();
}

// The four builders take the high-score argument types and still serve both kinds, because the
// total-score `Args` are aliases of them. Only the message type differs. Giving one kind its own
// `Args` would mean changing its builder as well.
template <class Message>
game::PlayerCommand CreateBegin(const EventHighScoreBeginCommand::Args& args) {
    Message command;
    command.set_event_id(args.EventId);
    command.set_is_rv(args.IsRv);
    return InEnvelope(std::move(command));
}

template <class Message>
game::PlayerCommand CreateFinish(const EventHighScoreFinishCommand::Args& args) {
    Message command;
    command.set_event_id(args.EventId);
    command.set_score(args.Score);
    return InEnvelope(std::move(command));
}

// The rank is passed on unchecked; `Collect` matches it against the tiers when the command is
// executed.
template <class Message>
game::PlayerCommand CreateCollect(const EventHighScoreCollectCommand::Args& args) {
    Message command;
    command.set_event_id(args.EventId);
    command.set_rank(args.Rank);
    return InEnvelope(std::move(command));
}

template <class Message>
game::PlayerCommand CreateCleanup(const EventHighScoreCleanupCommand::Args& args) {
    Message command;
    command.mutable_event_ids()->Add(args.EventIds.begin(), args.EventIds.end());
    return InEnvelope(std::move(command));
}

} // namespace

// Each `Create` only picks the message type, and that type later selects the `Execute` overload
// and so the kind.
game::PlayerCommand EventHighScoreBeginCommand::Create(const Args& args) {
    return CreateBegin<game::EventHighScoreBeginCommand>(args);
}
game::PlayerCommand EventHighScoreFinishCommand::Create(const Args& args) {
    return CreateFinish<game::EventHighScoreFinishCommand>(args);
}
game::PlayerCommand EventHighScoreCollectCommand::Create(const Args& args) {
    return CreateCollect<game::EventHighScoreCollectCommand>(args);
}
game::PlayerCommand EventHighScoreCleanupCommand::Create(const Args& args) {
    return CreateCleanup<game::EventHighScoreCleanupCommand>(args);
}
game::PlayerCommand EventTotalScoreBeginCommand::Create(const Args& args) {
    return CreateBegin<game::EventTotalScoreBeginCommand>(args);
}
game::PlayerCommand EventTotalScoreFinishCommand::Create(const Args& args) {
    return CreateFinish<game::EventTotalScoreFinishCommand>(args);
}
game::PlayerCommand EventTotalScoreCollectCommand::Create(const Args& args) {
    return CreateCollect<game::EventTotalScoreCollectCommand>(args);
}
game::PlayerCommand EventTotalScoreCleanupCommand::Create(const Args& args) {
    return CreateCleanup<game::EventTotalScoreCleanupCommand>(args);
}

// The overloads below differ by message type alone and bind it to a kind. Pairing a message with
// the wrong kind would still compile, but would work on the other kind's entries and tickets.
static CommandResult Execute(const game::EventHighScoreBeginCommand& command, CommandContext& context) {
    return Begin<HighScoreKind>(command, context);
}
GLIMMER_COMMAND(EventHighScoreBeginCommand);

// The message is unnamed because neither its event id nor its score is read: the fixed match id of
// the kind says which game ended.
static CommandResult Execute(const game::EventHighScoreFinishCommand&, CommandContext& context) {
    return Finish<HighScoreKind>(context);
}
GLIMMER_COMMAND(EventHighScoreFinishCommand);

static CommandResult Execute(const game::EventHighScoreCollectCommand& command, CommandContext& context) {
    return Collect<HighScoreKind>(command, context);
}
GLIMMER_COMMAND(EventHighScoreCollectCommand, Booked);

static CommandResult Execute(const game::EventHighScoreCleanupCommand& command, CommandContext& context) {
    return Cleanup<HighScoreKind>(command, context);
}
GLIMMER_COMMAND(EventHighScoreCleanupCommand);

static CommandResult Execute(const game::EventTotalScoreBeginCommand& command, CommandContext& context) {
    return Begin<TotalScoreKind>(command, context);
}
GLIMMER_COMMAND(EventTotalScoreBeginCommand);

static CommandResult Execute(const game::EventTotalScoreFinishCommand&, CommandContext& context) {
    return Finish<TotalScoreKind>(context);
}
GLIMMER_COMMAND(EventTotalScoreFinishCommand);

// Each kind has its own map, so a total-score collect does not find a high-score entry, even under
// the same event id.
static CommandResult Execute(const game::EventTotalScoreCollectCommand& command, CommandContext& context) {
    return Collect<TotalScoreKind>(command, context);
}
GLIMMER_COMMAND(EventTotalScoreCollectCommand, Booked);

static CommandResult Execute(const game::EventTotalScoreCleanupCommand& command, CommandContext& context) {
    return Cleanup<TotalScoreKind>(command, context);
}
GLIMMER_COMMAND(EventTotalScoreCleanupCommand);

} // namespace glimmer
