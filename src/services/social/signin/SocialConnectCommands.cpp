/*
 * Builds the request bodies of the two Facebook connect commands and reads their answers into a
 * SocialConnectResponse. Both share ReadProfiles for the profiles and friends; the full command
 * also reads the confirmation flag and the Facebook user.
 */
#include "services/social/signin/SocialConnectCommands.h"

#include "common/Parse.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SocialConnectCommands"};

void ReadProfiles(const Json& answer, SocialConnectResponse& response) {
    if (const Json* existing = SafeGetDict(answer, "ExistingProfile")) {
        response.ExistingProfile = PlayerProfile::Parse(*existing);
    }
    // An own profile that parses but is not valid is dropped, so NewProfile stays null.
    if (const Json* own = SafeGetDict(answer, "NewProfile")) {
        if (PlayerProfilePtr profile = PlayerProfile::Parse(*own); profile->IsValid()) {
            response.NewProfile = std::move(profile);
        }
    }
    // Friends are keyed by PlayerId, so if an ID comes twice the later entry replaces the earlier.
    for (const PlayerProfilePtr& profile : ParseProfileList(answer, "NewFriends")) {
        response.NewFriends[profile->PlayerId] = profile;
    }
}

} // namespace

Json FacebookConnectCommand::PostBody() const {
    return {{"Facebook",
             {{"AuthToken", Token},
              {"FacebookUserId", FacebookUserId},
              {"Confirm", Confirmed},
              {"IsSimulator", IsSimulator}}}};
}

void FacebookConnectCommand::ParseResponse(const Json& answer, Response& response) const {
    Log.Info("Got response {}", Redacted);
    // Successful must be set before this call, since it is not read from the answer here. A failed
    // response keeps its empty defaults.
    if (!response.Successful) {
        return;
    }
    ReadProfiles(answer, response);
    response.RequiresConfirm = SafeGetBool(answer, "RequiresConfirm");
    if (const Json* user = SafeGetDict(answer, "FBMe")) {
        response.FBMe = FacebookUser::Parse(*user);
    }
}

// The SDK profile holds the user ID as text; it is converted so that "FacebookUserId" goes out as
// a number, as in the full command. The profile details are sent along with the token.
Json FacebookLimitedSocialConnectCommand::PostBody() const {
    return {{"FacebookLimited",
             {{"AuthToken", Token},
              {"FacebookUserId", ParseLong(Profile.UserId)},
              {"FullName", Profile.Name},
              {"LastName", Profile.LastName},
              {"FirstName", Profile.FirstName},
              {"ImageUrl", Profile.ImageUrl},
              {"Email", Profile.Email}}}};
}

void FacebookLimitedSocialConnectCommand::ParseResponse(const Json& answer, Response& response) const {
    Log.Info("FLSCC Got response {}", Redacted);
    if (response.Successful) {
        ReadProfiles(answer, response);
    }
}

} // namespace glimmer
