/*
 * Keeps a state for each team event in the player's record, from the first game to the last
 * payment. The begin command creates the state and counts tries, the finish command raises the
 * best score, the reward command pays through `Pay`, and the cleanup command erases the state.
 * Rewards are of two kinds, picked by whether the command carries a team score. Both rely on the
 * state's `last_rewarded_threshold`, either as a count of paid milestones or as a mark that the
 * rank was paid, and store it before the grants are processed.
 */
#include "commands/teamevents/TeamEventCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "commands/match/MatchCommands.h"
#include "content/KnownETs.h"
#include "game/rules/MatchState.h"

namespace glimmer {
namespace {

// Finds the event's state or creates it, and writes the id so that a new state carries it. The
// reference points into the record's map, so it must not be used after a call that may change that
// map.
game::TeamEventState& StateOf(game::Player& record, int64_t eventId) {
    game::TeamEventState& state = (*record.mutable_team_event_states())[eventId];
    state.set_event_id(eventId);
    return state;
}

/// The rewards that a command decided on, and the reason they are paid for.
struct Payout {
    std::vector<game::Grant> Grants;
    GrantContextType Context = GrantContextType::TeamTreasureReward;
};

// Applies the grants and answers with those that `ProcessGrants` reports, not with the list that
// was asked for. The callers are done with the event's state before they come here, because paying
// may change the record.
CommandResult Pay(Payout payout, game::TeamEventRewardCommandResult result, CommandContext& context) {
    // The content's own grants stay untouched: the copies are applied.
    const GrantResult granted = GrantManager::ProcessGrants(std::move(payout.Grants), context.Player,
                                                            context.CommandTime, GrantContext(payout.Context));
    result.mutable_player_share_rewards()->Add(granted.AllGrants.begin(), granted.AllGrants.end());
    return Ok(result);
}

void AddMilestone(const game::BaseEventReward& milestone, Payout& payout, game::TeamEventRewardCommandResult& result) {
    payout.Grants.insert(payout.Grants.end(), milestone.grants().begin(), milestone.grants().end());
    // Each added milestone overwrites the chest type, so after several the last one's remains.
    result.set_chest_type(milestone.chest_type());
}

// Pays milestones by index. The state's count runs from the first milestone: a count of 2 means
// that indexes 0 and 1 are paid and index 2 is next.
CommandResult RewardTreasure(const game::TeamEventRewardCommand& command, const game::TeamEventComponent& tuning,
                             CommandContext& context) {
    game::TeamEventState& state = StateOf(context.Player.Record(), command.event_id());
    const auto& milestones = tuning.per_player_rewards();
    const int score = command.team_score();
    Payout payout{.Context = GrantContextType::TeamTreasureReward};
    game::TeamEventRewardCommandResult result;
    const int chosen = command.specific_reward_milestone();
    if (chosen == TeamEventRewardCommand::AllReachedMilestones) {
        // The early exit relies on thresholds in rising order. With thresholds 100, 200 and 300, a
        // score of 250 and a count of 1, index 0 is passed over, index 1 is paid and makes the
        // count 2, and index 2 ends the loop.
        for (int index = 0; index < milestones.size(); ++index) {
            const game::BaseEventReward& milestone = milestones.Get(index);
            if (milestone.min_score_threshold() > score) {
                break;
            }
            if (index >= state.last_rewarded_threshold()) {
                state.set_last_rewarded_threshold(index + 1);
                AddMilestone(milestone, payout, result);
            }
        }
        return Pay(std::move(payout), std::move(result), context);
    }
    // The index comes from the command, so it has to be inside the list before `Get` uses it.
    if (chosen < 0 || chosen >= milestones.size()) {
        return Fail("Unknown milestone {} of team event {}", chosen, command.event_config_etid());
    }
    if (score < milestones.Get(chosen).min_score_threshold()) {
        return Fail("{}{}", TeamTreasureNotEnoughScoreError, chosen);
    }
    // With a count of 2, choosing index 1 is refused and choosing index 2 goes on.
    if (chosen < state.last_rewarded_threshold()) {
        return Fail("{}{}", TeamTreasureAlreadyRewardedError, chosen);
    }
    // Claiming a chest pays the reached chests below it that are still unpaid too: once the count of paid milestones
    // moves past them they could never be claimed again.
    for (int index = state.last_rewarded_threshold(); index <= chosen; ++index) {
        if (milestones.Get(index).min_score_threshold() <= score) {
            AddMilestone(milestones.Get(index), payout, result);
        }
    }
    result.set_chest_type(milestones.Get(chosen).chest_type());
    // The count is one more than the chosen index: choosing index 2 with a count of 1 goes through
    // indexes 1 and 2 and leaves a count of 3.
    state.set_last_rewarded_threshold(chosen + 1);
    return Pay(std::move(payout), std::move(result), context);
}

// Pays the tier that holds the team's rank, once for each state. Here `last_rewarded_threshold` is
// only a mark: 0 for unpaid, 1 for paid.
CommandResult RewardRank(const game::TeamEventRewardCommand& command, const game::TeamEventComponent& tuning,
                         CommandContext& context) {
    const int rank = command.team_final_rank();
    // Ranks start at 1. A lower one has no tier to pay, and the command succeeds without setting
    // the paid mark.
    if (rank < 1) {
        return Ok();
    }
    game::TeamEventState& state = StateOf(context.Player.Record(), command.event_id());
    if (state.last_rewarded_threshold() >= 1) {
        return Fail(TeamHighScoreAlreadyRewardedError);
    }
    // Set before the tier is looked up, so a rank outside every tier is settled too: it adds no
    // grants, and a second command for the event fails.
    state.set_last_rewarded_threshold(1);
    Payout payout{.Context = GrantContextType::TeamHighScoreReward};
    // Both ends of a tier belong to it, and the first match wins: with tiers 1 to 1 and 2 to 3,
    // rank 3 takes the second.
    const auto tier = std::ranges::find_if(tuning.per_player_rewards(), [&](const game::BaseEventReward& reward) {
        return reward.min_rank() <= rank && rank <= reward.max_rank();
    });
    if (tier != tuning.per_player_rewards().end()) {
        payout.Grants.assign(tier->grants().begin(), tier->grants().end());
    }
    return Pay(std::move(payout), game::TeamEventRewardCommandResult(), context);
}

} // namespace

game::PlayerCommand TeamEventBeginCommand::Create(const Args& args) {
    game::TeamEventBeginCommand command;
    command.set_event_id(args.EventId);
    command.set_event_config_etid(args.EventConfigEtid);
    command.set_is_rv(args.IsRv);
    // Without a match id, `Execute` only makes sure of the state and counts no try.
    if (!args.MatchId.empty()) {
        command.set_match_id(args.MatchId);
    }
    return InEnvelope(std::move(command));
}

game::PlayerCommand TeamEventHighScoreFinishCommand::Create(const Args& args) {
    game::TeamEventHighScoreFinishCommand command;
    command.set_event_id(args.EventId);
    command.set_score(args.Score);
    return InEnvelope(std::move(command));
}

// The team score stays unset, and that is what sends the command to `RewardRank`.
game::PlayerCommand TeamEventRewardCommand::CreateTeamHighScore(const HighScoreArgs& args) {
    game::TeamEventRewardCommand command;
    command.set_event_id(args.EventId);
    command.set_event_config_etid(args.ConfigEtid);
    command.set_num_team_members(args.NumTeamMembers);
    command.set_team_final_rank(args.TeamFinalRank);
    return InEnvelope(std::move(command));
}

// The final rank stays unset. A team total of 0 therefore pays nothing: the command goes to
// `RewardRank`, which returns at once for rank 0.
game::PlayerCommand TeamEventRewardCommand::CreateTeamTreasure(const TreasureArgs& args) {
    game::TeamEventRewardCommand command;
    command.set_event_id(args.EventId);
    command.set_event_config_etid(args.ConfigEtid);
    command.set_num_team_members(args.NumTeamMembers);
    command.set_team_score(args.TeamTotalScore);
    command.set_specific_reward_milestone(args.SpecificRewardMilestone);
    return InEnvelope(std::move(command));
}

game::PlayerCommand TeamEventCleanupCommand::Create(const std::vector<int64_t>& eventIds) {
    game::TeamEventCleanupCommand command;
    command.mutable_event_ids()->Add(eventIds.begin(), eventIds.end());
    return InEnvelope(std::move(command));
}

game::PlayerCommand TeamEventCleanupCommand::Create(int64_t eventId) {
    return Create(std::vector<int64_t>{eventId});
}

static CommandResult Execute(const game::TeamEventBeginCommand& command, CommandContext& context) {
    Player& player = context.Player;
    game::Player& record = player.Record();
    auto& states = *record.mutable_team_event_states();
    // An event that already has a state keeps its template id, tries and score; only a missing one
    // is filled in.
    if (!states.contains(command.event_id())) {
        game::TeamEventState& created = states[command.event_id()];
        created.set_event_id(command.event_id());
        created.set_event_config_etid(command.event_config_etid());
    }
    if (command.match_id().empty()) {
        return Ok();
    }
    // A finished game leaves its local match marked as resolved, so the mark has to go before the
    // same match id is entered again.
    ForgetMatchResolved(record, command.match_id());
    const game::TeamEventState& state = states.at(command.event_id());
    // Copied as a number, because the ticket charge below may change the map that holds the state.
    const int tries = state.num_tries();
    if (command.is_rv()) {
        game::TeamEventState& counted = states.at(command.event_id());
        counted.set_num_rv(counted.num_rv() + 1);
        // A game paid for by a video is a try as well: if it is the event's first, the next one
        // without a video costs a ticket.
        counted.set_num_tries(tries + 1);
        return Ok();
    }
    if (tries >= 1) {
        // Checked before the charge, so that a player without a ticket fails here with no try
        // counted.
        if (player.GetResourceValue(KnownETs::ResourceEventTicket, context.CommandTime, true) < 1) {
            return Fail(TeamEventNotEnoughTicketsError);
        }
        player.GrantResource(KnownETs::ResourceEventTicket, -1, context.CommandTime,
                             GrantContext(GrantContextType::TeamHighScoreEventEntry));
    }
    // The wallet may have re-entered the record, so the state is found again.
    game::TeamEventState& counted = (*record.mutable_team_event_states())[command.event_id()];
    counted.set_num_tries(tries + 1);
    return Ok();
}
// The state is begun after the service has counted the player's first score in the event, and is what pays the team's
// chests at its end: it is saved at once.
GLIMMER_COMMAND(TeamEventBeginCommand, Booked);

static CommandResult Execute(const game::TeamEventHighScoreFinishCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    auto& states = *record.mutable_team_event_states();
    if (const auto found = states.find(command.event_id()); found != states.end()) {
        // Only a higher score is stored, so a game that was left with score 0 cannot lower the
        // best one.
        if (found->second.score() < command.score()) {
            found->second.set_score(command.score());
        }
    }
    // Done whether or not the event has a state or the score was a new best, since the game is
    // over either way.
    MarkMatchResolved(record, LocalMatchIds::TeamHighScoreEvent);
    return Ok();
}
GLIMMER_COMMAND(TeamEventHighScoreFinishCommand);

static CommandResult Execute(const game::TeamEventRewardCommand& command, CommandContext& context) {
    const game::EntityTemplate* config = context.Player.GetEntityTemplateById(command.event_config_etid());
    if (config == nullptr || !config->components().has_team_event()) {
        return Fail("No team event {}", command.event_config_etid());
    }
    const game::TeamEventComponent& tuning = config->components().team_event();
    // A chest opened before any game of the event here makes its state, which names the event's kind too: the claim of
    // what is left once the event has ended looks the kind up.
    if (game::TeamEventState& state = StateOf(context.Player.Record(), command.event_id());
        state.event_config_etid() == 0) {
        state.set_event_config_etid(command.event_config_etid());
    }
    return command.team_score() >= 1 ? RewardTreasure(command, tuning, context) : RewardRank(command, tuning, context);
}
GLIMMER_COMMAND(TeamEventRewardCommand, Booked);

static CommandResult Execute(const game::TeamEventCleanupCommand& command, CommandContext& context) {
    auto& states = *context.Player.Record().mutable_team_event_states();
    for (const int64_t eventId : command.event_ids()) {
        // The record of what was paid goes with the state, so an event's rewards must be settled
        // before its cleanup.
        states.erase(eventId);
    }
    return Ok();
}
GLIMMER_COMMAND(TeamEventCleanupCommand);

} // namespace glimmer
