/*
 * Turns the answer to a command that changes the player's own profile into that profile, or into
 * an error code that tells a missing one from an unusable one.
 */
#include "services/social/OwnProfileCommand.h"

#include "engine/core/Logger.h"

namespace glimmer {

constexpr Logger Log{"OwnProfileCommand"};

void OwnProfileResult::ReadCurrentPlayer(const Json& answer) {
    const Json* raw = FindMember(answer, "CurrentPlayer");
    if (!raw) {
        return Fail(SocialErrorCodes::FailedToRetrievePlayerProfile);
    }
    PlayerProfilePtr profile = PlayerProfile::Parse(*raw);
    if (!profile) {
        Log.Error("Failed to deserialize current player json correctly");
        return Fail(SocialErrorCodes::ResponseParseError);
    }
    if (!profile->IsValid()) {
        Log.Error("Server returned an invalid profile");
        return Fail(SocialErrorCodes::ResponseParseError);
    }
    // Set only after both checks, so a rejected profile never reaches the caller.
    Me = std::move(profile);
    Successful = true;
}

void OwnProfileCommand::ParseResponse(const Json& answer, Response& response) const {
    // An answer that has already failed keeps its own error.
    if (response.Successful) {
        response.ReadCurrentPlayer(answer);
    }
}

} // namespace glimmer
