/*
 * Declares the two commands that attach a Facebook account to the social profile, and the response
 * they share. Both use the same action name; the top-level key of the body, "Facebook" or
 * "FacebookLimited", tells them apart.
 */
#pragma once

#include "platform/signin/FacebookSdk.h"
#include "services/social/PlayerProfile.h"
#include "services/social/SocialCommand.h"

namespace glimmer {

struct SocialConnectResponse : BaseSocialCommandResponse {
    /// The network account belongs to `ExistingProfile`, and nothing has changed.
    bool RequiresConfirm = false;
    PlayerProfilePtr ExistingProfile;
    PlayerProfilePtr NewProfile;
    // Keyed by PlayerId.
    std::map<int64_t, PlayerProfilePtr> NewFriends;
    // Empty when the answer had no "FBMe" object.
    std::optional<FacebookUser> FBMe;
};

struct FacebookConnectCommand {
    using Response = SocialConnectResponse;
    static constexpr char ActionName[] = "SocialNetwork";
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;

    std::string Token;
    int64_t FacebookUserId = 0;
    // Sent as "Confirm"; true repeats the request after an answer with RequiresConfirm.
    bool Confirmed = false;
    bool IsSimulator = false;
};

/// Its answer has neither `RequiresConfirm` nor `FBMe`.
struct FacebookLimitedSocialConnectCommand {
    using Response = SocialConnectResponse;
    static constexpr char ActionName[] = "SocialNetwork";
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;

    std::string Token;
    FacebookSdk::Profile Profile;
};

} // namespace glimmer
