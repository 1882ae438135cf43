#pragma once

#include "services/social/PlayerProfile.h"
#include "services/social/SocialCommand.h"

namespace glimmer {

/// An answer that carries the player's own profile.
struct OwnProfileResult : BaseSocialCommandResponse {
    /// Reads "CurrentPlayer", and succeeds or fails by what it finds.
    void ReadCurrentPlayer(const Json& answer);

    /// Null unless successful.
    PlayerProfilePtr Me;
};

/// The base of the commands that change the player's own profile, and are answered with all of it.
struct OwnProfileCommand {
    using Response = OwnProfileResult;

    void ParseResponse(const Json& answer, Response& response) const;
};

} // namespace glimmer
