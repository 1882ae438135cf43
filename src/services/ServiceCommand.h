#pragma once

#include "base/ServiceAddress.h"
#include "common/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/net/WebRequest.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

/// The codes that all services share. Each service's own table includes them.
namespace ServiceErrorCodes {
inline constexpr int OK = 0;
/// Also stands for an answer without a code, successful or not.
inline constexpr int UnknownErrorCode = 1000;
/// Any answer but status 200, or none at all.
inline constexpr int RequestTimedOutErrorCode = 1001;
inline constexpr int RequestParseError = 1002;
inline constexpr int ResponseParseError = 1003;
inline constexpr int InvalidUserSessionToken = 1004;
inline constexpr int ExpiredUserSessionToken = 1005;
inline constexpr int UnknownUserAccountId = 1006;
} // namespace ServiceErrorCodes

/// What a log line shows in place of a secret or of personal data.
inline constexpr char Redacted[] = "[redacted]";

/// The base of every answer. Decide on `Successful` alone; the code only says why not.
struct ServiceResponse {
    bool Successful = false;
    int ErrorCode = ServiceErrorCodes::OK;

    void Fail(int errorCode) {
        Successful = false;
        ErrorCode = errorCode;
    }
};

/// Who is calling. A client is given it once, after the player has been identified.
struct ServiceSession {
    int64_t AppId = 0;
    std::string GameSessionToken;
    std::string UserSessionToken;
    std::string AppVersion;
    std::string DeviceId;

    /// "DeviceId", "Platform", "AppId", both tokens and "AppVersion": the keys with which a body begins.
    Json BaseArgs() const;
};

/// The tokens of the player's session, as a request carries them in "GameSessionToken" and "UserSessionToken".
struct SessionTokens {
    std::string Game;
    std::string User;

    bool operator==(const SessionTokens&) const = default;
};

/// What the transport asks of the game about the player's session, so that a session that a service ends while the
/// game runs is renewed as a start renews it, and requests go with the tokens that replaced the ended ones.
class SessionKeeper : public Object {
public:
    /// The tokens to send a request made with these: the same, those that replaced them, or none when the session has
    /// ended and the request would only be refused.
    virtual Task<std::optional<SessionTokens>> BeforeSending(SessionTokens tokens) = 0;
    /// A service refused these tokens as ended or unknown: the tokens to send the request again with, once, or none.
    virtual Task<std::optional<SessionTokens>> AfterRefusal(SessionTokens tokens) = 0;
};

/// Where a command goes, and what it has in common with the other commands of its service.
struct ServiceRequest {
    /// "/Storage"
    std::string Path;
    HttpPairs Query;
    /// The command's own keys follow these.
    Json BaseArgs = Json::object();
    /// Sends the body's signature in the "Session-Id" header.
    bool Signed = false;
    /// A whole address, which takes the place of `Path`.
    std::string Address;
};

/// One action of a service: it names its `Response` and writes its keys in `PostBody`. If its answer has keys besides
/// "Successful" and "ErrorCode", it reads them in `void ParseResponse(const Json&, Response&) const`, which may throw.
template <class Command>
concept ServiceCommand = std::derived_from<typename Command::Response, ServiceResponse> && requires(Command command) {
    { command.PostBody() } -> std::same_as<Json>;
};

/// Adds to a command's body the key of the deed that it does, as "DeedKey", when there is one: the service answers
/// every request of one deed's key with what the deed did the first time.
Json WithDeedKey(Json body, const std::string& deedKey);

/// The transport of the JSON services.
namespace Services {

/// Compact, and with everything outside ASCII escaped, so that a signature covers exactly the bytes that are sent.
std::string WriteBody(const Json& body);

/// The signature of a body from `WriteBody`.
std::string HashBody(std::string_view body);

/// A text that is not there is sent as null.
Json TextOrNull(const std::string& text);

struct Answer : ServiceResponse {
    /// Always an object. Absent when no readable answer arrived.
    std::optional<Json> Body;
};

/// Posts the base arguments and the keys, with retries. What the network or the service does shows in the answer. A
/// request with the player's tokens goes with those that the session keeper gives, and once more after it renewed a
/// session that the service refused; one whose session has ended for good is answered 1005 without being sent.
Task<Answer> Exchange(ServiceRequest request, Json keys);

/// Puts the keeper of the player's session in place, or none.
void KeepSessionWith(std::shared_ptr<SessionKeeper> keeper);

/// Logs why a command could not read its answer.
void LogParseFailure(const std::exception& error);

/// `Exchange` for a command, with its typed answer.
template <ServiceCommand Command>
Task<typename Command::Response> Post(ServiceRequest request, Command command) {
    const Answer answer = co_await Exchange(std::move(request), command.PostBody());
    typename Command::Response response;
    static_cast<ServiceResponse&>(response) = answer;
    if constexpr (requires { &Command::ParseResponse; }) {
        try {
            if (answer.Body) {
                command.ParseResponse(*answer.Body, response);
            }
        } catch (const std::exception& error) {
            LogParseFailure(error);
            response = {};
            response.Fail(ServiceErrorCodes::ResponseParseError);
        }
    }
    co_return response;
}

} // namespace Services
} // namespace glimmer
