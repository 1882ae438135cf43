/*
 * Builds the request bodies of the league commands and reads their answers. Each answer goes
 * through ReadMyState, which parses the player's profile, puts it into the response and passes it
 * to the owning manager, if the command has one. A refresh then also loads the league's board,
 * once the profile has been accepted.
 */
#include "services/social/leagues/LeagueCommands.h"

#include "common/Guid.h"
#include "engine/core/Logger.h"
#include "services/social/leagues/LeagueManager.h"

namespace glimmer::social {
namespace {

constexpr Logger Log{"LeagueCommand"};

/// Reads "Player" into the response and hands it to the manager. An answer whose rewards carry signatures is never
/// logged whole: the line says only that it came and how it went.
template <class Command>
bool ReadMyState(const Command& command, const Json& answer, BaseLeagueCommandResponse& response) {
    if constexpr (Command::LogsAnswer) {
        Log.Info("Got response {} successful: {} error code: {} (answer {})", Command::SubAction,
                 SafeGetBool(answer, "Successful"),
                 SafeGetInt(answer, "ErrorCode", ServiceErrorCodes::UnknownErrorCode), Redacted);
    }
    const Json* player = SafeGetDict(answer, "Player");
    PlayerProfilePtr profile = player ? PlayerProfile::Parse(*player) : nullptr;
    // A missing or unreadable player fails the response even if the service reported success, and
    // the manager is not given a new state.
    if (!profile) {
        if (player && std::is_same_v<Command, IncrementLeagueScoreCommand>) {
            Log.Error("Failed to deserialize current player json correctly - did not deserialize");
        } else {
            Log.Error("Failed to deserialize current player json correctly");
        }
        response.MyUpdatedState = nullptr;
        response.Fail(ServiceErrorCodes::ResponseParseError);
        return false;
    }
    // The response gets the profile first, because the move below gives the pointer away.
    response.MyUpdatedState = profile;
    if (command.OwningManager) {
        command.OwningManager->UpdateMyState(std::move(profile));
    }
    return true;
}

// Each call makes a new guid, so two bodies built from one command differ in their token, while
// the deed key comes from the command and stays the same.
Json WithAdToken() {
    return {{"AdToken", NewGuid()}};
}

} // namespace

// The result can be ignored, as ReadMyState has already marked the response as failed.
void RegisterForLeaguesCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadMyState(*this, answer, response);
}

Json IncrementLeagueScoreCommand::PostBody() const {
    Json body = WithAdToken();
    body["Amount"] = Amount;
    return WithDeedKey(std::move(body), DeedKey);
}

void IncrementLeagueScoreCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadMyState(*this, answer, response);
}

Json ClaimLeagueRewardsCommand::PostBody() const {
    Json body = WithAdToken();
    body["Season"] = SeasonNum;
    return WithDeedKey(std::move(body), DeedKey);
}

void ClaimLeagueRewardsCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadMyState(*this, answer, response);
}

Json RefreshLeagueCommand::PostBody() const {
    return WithAdToken();
}

void RefreshLeagueCommand::ParseResponse(const Json& answer, Response& response) const {
    if (!ReadMyState(*this, answer, response)) {
        return;
    }
    // An answer without a board leaves the response as it is, with the player's state already
    // handed over.
    if (const Json* board = SafeGetDict(answer, "Leaderboard"); board && OwningManager) {
        OwningManager->LoadLeagueLeaderboard(*board);
    }
}

void LeagueAdminCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadMyState(*this, answer, response);
}

} // namespace glimmer::social
