/*
 * Reads the service's answers to event commands into typed responses and passes the leaderboards
 * they bring to the event manager. Where a required payload is missing or unreadable, FailToParse
 * marks the response as failed, so a caller can go by the response alone. Leaderboards are extras:
 * their absence fails nothing.
 */
#include "services/social/events/EventCommands.h"

#include "common/Guid.h"
#include "engine/core/Logger.h"
#include "services/social/events/EventManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"EventCommand"};

/// A refusal carries no payload, so only a successful answer without one is worth an error line.
void FailToParse(ServiceResponse& response, std::string_view why) {
    // Tested before Fail is called, because that call records a failure on the same response.
    if (response.Successful) {
        Log.Error("{}", why);
    }
    response.Fail(ServiceErrorCodes::ResponseParseError);
}

void StoreBoard(const Ref<EventManager>& manager, const Json& answer, std::string_view key, bool isTeamLeaderboard) {
    // A missing board or an empty manager reference skips the step silently.
    if (const Json* board = SafeGetDict(answer, key); board && manager) {
        manager->AddLoadedLeaderboard(*board, isTeamLeaderboard);
    }
}

} // namespace

void ClaimEventRewardCommand::ParseResponse(const Json& answer, Response& response) const {
    // Read before the checks below, so a response that fails to parse can still carry a rank; -1
    // means that none was sent.
    response.Rank = SafeGetInt(answer, "Rank", -1);
    const Json* configuration = SafeGetDict(answer, "FullConfiguration");
    if (!configuration) {
        return FailToParse(response, "Failed to retrieve configuration correctly");
    }
    // Parsed into a local object first, so the response never holds an instance whose parsing
    // failed.
    auto instance = std::make_shared<EventInstance>();
    if (!instance->Parse(*configuration, _eventManager)) {
        return FailToParse(response, "Failed to parse event instance correctly");
    }
    response.InstanceDetails = std::move(instance);
    // An answer without a tier is still a success and leaves RewardTier as it was. A tier that is
    // there but unreadable fails the whole claim, and the instance is taken back out.
    if (const Json* tierRaw = SafeGetDict(answer, "PrizeTier")) {
        EventRewardTier tier;
        if (!tier.BaseParse(-1, *tierRaw)) {
            response.InstanceDetails = nullptr;
            return FailToParse(response, "Failed to parse event reward tier correctly");
        }
        response.RewardTier = std::move(tier);
    }
}

void GlobalRegisterEventCommand::ParseResponse(const Json& answer, Response&) const {
    // Whole answers stay out of the log.
    Log.Info("Got response, successful: {}", SafeGetBool(answer, "Successful"));
}

Json IncrementScoreEventCommand::PostBody() const {
    // AdToken is new on each call, so two bodies built from the same command differ in it.
    Json body{{"EventId", EventId},
              {"AdToken", NewGuid()},
              {"Amount", Amount},
              {"ScoreName", ScoreName},
              {"OverrideScore", OverrideScore}};
    return WithDeedKey(std::move(body), DeedKey);
}

// An answer may bring either board, both or neither, so the two are looked at separately. The flag
// passed along tells the manager which kind it gets.
void RefreshleaderboardCommand::ParseResponse(const Json& answer, Response&) const {
    if (SafeGetDict(answer, "UpdatedLeaderboard")) {
        Log.Info("Refreshed leaderboard for event id {}", EventId);
        StoreBoard(_eventManager, answer, "UpdatedLeaderboard", false);
    }
    if (SafeGetDict(answer, "UpdatedTeamLeaderboard")) {
        Log.Info("Refreshed team leaderboard for event id {}", EventId);
        StoreBoard(_eventManager, answer, "UpdatedTeamLeaderboard", true);
    }
}

void RegisterForEventCommand::ParseResponse(const Json& answer, Response& response) const {
    const Json* state = SafeGetDict(answer, "UpdatedState");
    if (!state) {
        return FailToParse(response, "Failed to get updated state dictionary");
    }
    EventParticipant participant;
    if (!participant.BaseParse(*state)) {
        return FailToParse(response, "Failed to parse updated state dictionary");
    }
    // Stored only once the participant has been parsed, so an answer with an unreadable state adds
    // no board.
    StoreBoard(_eventManager, answer, "UpdatedLeaderboard", false);
    response.MyUpdatedState = std::move(participant);
}

} // namespace glimmer
