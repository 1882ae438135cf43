/*
 * Applies the player's dealings with team-mates and friends to the player. A clicked and a claimed
 * request both end in `Pay`, which checks the signature, then the list of paid requests, then the
 * parsing of the grants, and changes the player only when all three pass. The two differ in who
 * owns the request, which list remembers it and the reason given for the grants. The friend and
 * team commands stand apart: one stores a time, the other charges a cost.
 */
#include "commands/social/SocialCommands.h"

#include "base/Environment.h"
#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "common/HashUtils.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "content/requirements/RequirementManager.h"
#include "content/rewards/ParseUtils.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SocialCommands"};
// Bounds each of the two lists of paid request keys, which would otherwise grow in the player's
// record with every paid request.
constexpr int RememberedRequests = 500;

/// One side of an answered team request.
struct AnsweredRequest {
    std::int64_t Owner;
    std::int64_t Answerer;
    // Refers to the list inside the player's record, so that a key added through it is kept with
    // the player.
    google::protobuf::RepeatedPtrField<std::string>& PaidKeys;
    GrantContextType Reason;
    std::string_view PayloadName;
};

bool IsSigned(const auto& command, const AnsweredRequest& request) {
    // The order of the parts must match the one that was signed. Request r1 of player 7, answered
    // by player 9, gives a text ending in "-r1-7-9"; swapping the two ids or changing the payload
    // gives another hash.
    const std::string signedText =
        fmt::format("{}-{}-{}-{}-{}", command.payload(), Environment::Current->XCodeBuildVersion(),
                    command.request_id(), request.Owner, request.Answerer);
    // Raised to upper case so that the letter case in which the signature arrives does not matter.
    const std::string signature = ToUpper(command.signature());
    if (HashUtils::CreateMD5(signedText) != signature) {
        Log.Error("Hash check failed - expected {}", signature);
        return false;
    }
    Log.Info("Hash success! proceeding with grant!");
    return true;
}

CommandResult Pay(const auto& command, const AnsweredRequest& request, CommandContext& context) {
    if (!IsSigned(command, request)) {
        return Ok();
    }
    // Request r1 of player 7 has the key "r1-7". It is looked up before anything is parsed or
    // granted.
    std::string key = fmt::format("{}-{}", command.request_id(), request.Owner);
    if (Contains(request.PaidKeys, key)) {
        Log.Error("Duplicate click for request {}", key);
        return Ok();
    }
    const auto grants = ParseUtils::ParseGrantList(std::string_view(command.payload()));
    if (!grants) {
        Log.Error("Failed to parse {} payload", request.PayloadName);
        return Ok();
    }

    const GrantResult result =
        GrantManager::ProcessGrants(*grants, context.Player, context.CommandTime, request.Reason);
    // The key is added only once the grants are processed. The exits above leave the list alone,
    // so a request refused for its signature or its payload does not count as paid when it comes
    // again.
    request.PaidKeys.Add(std::move(key));
    TrimOldest(request.PaidKeys, RememberedRequests);
    return OkWithGrants(GrantManager::GetFlattenedAndOtherGrants(result.AllGrants));
}

// The player is the answerer here, and the command names the owner.
CommandResult Execute(const game::RecordRequestClickedCommand& command, CommandContext& context) {
    return Pay(command,
               {.Owner = command.player_id(),
                .Answerer = context.Player.Id(),
                .PaidKeys = *context.Player.Record().mutable_recent_requests_clicked(),
                .Reason = GrantContextType::SocialResponse,
                .PayloadName = "clicker"},
               context);
}

// The roles are reversed from the click: the player owns the request, and the command names the
// member who answered.
CommandResult Execute(const game::RecordRequestClaimedCommand& command, CommandContext& context) {
    return Pay(command,
               {.Owner = context.Player.Id(),
                .Answerer = command.player_id(),
                .PaidKeys = *context.Player.Record().mutable_recent_requests_claimed(),
                .Reason = GrantContextType::SocialRequest,
                .PayloadName = "receiver"},
               context);
}

CommandResult Execute(const game::FriendsListInteractionCommand& command, CommandContext& context) {
    auto& interactions = *context.Player.Record().mutable_friends_list_state()->mutable_friend_interactions();
    // The first dealing with a friend creates the entry, and a later one overwrites its time.
    interactions[command.friend_id()] = ToTimestamp(context.CommandTime);
    return Ok();
}

CommandResult Execute(const game::RecordTeamCreatedCommand&, CommandContext& context) {
    const game::GlobalTuningComponent& tuning = context.Player.Tuning();
    if (!tuning.has_teams()) {
        return Fail("No team tuning was present");
    }
    // Tuning without a cost makes founding a team free, whereas missing team tuning fails the
    // command.
    if (!tuning.teams().has_team_create_cost()) {
        return Ok();
    }
    RequirementList costs;
    *costs.Add() = tuning.teams().team_create_cost();
    return RequirementManager::AssessCosts(costs, context.Player, context.CommandTime,
                                           {{StatsProp::additional_source, "CreateTeamCost"}})
               ? Ok()
               : Fail("Failed to charge - couldn't meet requirements");
}

} // namespace

GLIMMER_COMMAND(RecordRequestClickedCommand, Booked);
GLIMMER_COMMAND(RecordRequestClaimedCommand, Booked);
GLIMMER_COMMAND(FriendsListInteractionCommand);
GLIMMER_COMMAND(RecordTeamCreatedCommand, Booked);

game::PlayerCommand RecordRequestClickedCommand::Create(const Args& args) {
    game::RecordRequestClickedCommand command;
    command.set_request_id(args.RequestId);
    command.set_player_id(args.PlayerId);
    command.set_payload(args.Payload);
    command.set_signature(args.Signature);
    return InEnvelope(std::move(command));
}

game::PlayerCommand RecordRequestClaimedCommand::Create(const Args& args) {
    game::RecordRequestClaimedCommand command;
    command.set_request_id(args.RequestId);
    command.set_player_id(args.PlayerId);
    command.set_payload(args.Payload);
    command.set_signature(args.Signature);
    return InEnvelope(std::move(command));
}

game::PlayerCommand FriendsListInteractionCommand::Create(const Args& args) {
    game::FriendsListInteractionCommand command;
    command.set_friend_id(args.FriendId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand RecordTeamCreatedCommand::Create() {
    return InEnvelope(game::RecordTeamCreatedCommand());
}

} // namespace glimmer
