#pragma once

#include "services/ServiceCommand.h"

namespace glimmer {

namespace SocialErrorCodes {
using namespace ServiceErrorCodes;
inline constexpr int ScreennameTooShort = 9001;
inline constexpr int ScreennameProfane = 9002;
inline constexpr int ScreennameTaken = 9003;
inline constexpr int ScreennameTooFrequent = 9004;
inline constexpr int ScreennameTooLong = 9005;
/// The answer lacks the key of its payload.
inline constexpr int FailedToRetrievePlayerProfile = 9100;
inline constexpr int InvalidPlayerProfileReturned = 9101;
inline constexpr int SocialConnectAlreadyConnected = 13005;
} // namespace SocialErrorCodes

using BaseSocialCommandResponse = ServiceResponse;

/// A `ServiceCommand` that names its `ActionName`. A family of commands shares one action through a base that holds
/// `ActionName` and `SubActionKey`, and each member names its `SubAction`:
///
///     struct ReportProfilePictureCommand : BasePlayerReportingCommand {
///         using Response = BaseSocialCommandResponse;
///         static constexpr char SubAction[] = "ProfilePicture";
///         Json PostBody() const { return {{"PlayerId", PlayerId}}; }
///         int64_t PlayerId = 0;
///     };
///
/// `ParseResponse` is called for a refusal too, so it begins by looking at `response.Successful`.
template <class Command>
concept SocialCommand = ServiceCommand<Command> && std::convertible_to<decltype(Command::ActionName), std::string_view>;

template <SocialCommand Command>
HttpPairs QueryOf() {
    HttpPairs query{{ActionQueryStringArg, Command::ActionName}};
    if constexpr (requires { Command::SubActionKey; }) {
        query.emplace_back(Command::SubActionKey, Command::SubAction);
    }
    return query;
}

} // namespace glimmer
