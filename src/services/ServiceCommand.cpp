/*
 * Sends service commands as JSON over HTTP POST and turns what comes back into an answer. Exchange
 * merges the command's keys into the base arguments, lets the session keeper check the player's
 * tokens, and has Send write, sign and post the body. If the service refuses the session, the
 * keeper may supply new tokens and the request goes out a second and last time. All requests share
 * the one keeper that KeepSessionWith puts in place; without one, tokens go out as they are.
 */
#include "services/ServiceCommand.h"

#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "common/HashUtils.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "platform/Device.h"

namespace glimmer {

Json WithDeedKey(Json body, const std::string& deedKey) {
    if (!deedKey.empty()) {
        body["DeedKey"] = deedKey;
    }
    return body;
}

namespace {

constexpr Logger Log{"Services"};

constexpr char SignatureHeader[] = "Session-Id";

/// The text itself is never logged: answers carry tokens.
std::optional<Json> ParseObject(std::string_view text) {
    try {
        // Valid JSON that is not an object, such as a list or a number, counts as unreadable too,
        // because the readers look up keys.
        if (Json parsed = ParseJson(text); parsed.is_object()) {
            return parsed;
        }
        Log.Error("Failed to parse json correctly");
    } catch (const std::invalid_argument& error) {
        Log.Error("Caught parse exception {}", error.what());
    }
    return std::nullopt;
}

Services::Answer ReadAnswer(const HttpResponse& response) {
    Services::Answer answer;
    // Returns before the text is read, so the body stays absent even if the failed response had
    // one.
    if (!response.Success) {
        answer.Fail(ServiceErrorCodes::RequestTimedOutErrorCode);
        return answer;
    }
    answer.Body = ParseObject(response.RawText);
    if (!answer.Body) {
        answer.Fail(ServiceErrorCodes::ResponseParseError);
        return answer;
    }
    answer.Successful = SafeGetBool(*answer.Body, "Successful");
    answer.ErrorCode = SafeGetInt(*answer.Body, "ErrorCode", ServiceErrorCodes::UnknownErrorCode);
    return answer;
}

// The one slot for the whole program, empty until KeepSessionWith fills it through this reference.
std::shared_ptr<SessionKeeper>& Keeper() {
    static std::shared_ptr<SessionKeeper> keeper;
    return keeper;
}

constexpr char GameTokenKey[] = "GameSessionToken";
constexpr char UserTokenKey[] = "UserSessionToken";

/// None unless the body carries a token of the player's.
std::optional<SessionTokens> TokensIn(const Json& body) {
    SessionTokens tokens{.Game = SafeGetString(body, GameTokenKey), .User = SafeGetString(body, UserTokenKey)};
    // One token is enough; the other may be empty and then goes out as null.
    if (tokens.Game.empty() && tokens.User.empty()) {
        return std::nullopt;
    }
    return tokens;
}

void PutTokens(Json& body, const SessionTokens& tokens) {
    body[GameTokenKey] = Services::TextOrNull(tokens.Game);
    body[UserTokenKey] = Services::TextOrNull(tokens.User);
}

/// The identity service's code, which the other services answer too for the tokens of a deleted account.
constexpr int AccountDeletedErrorCode = 1114;

/// The tokens are no longer of a live session.
bool IsSessionRefusal(const ServiceResponse& answer) {
    return !answer.Successful && (answer.ErrorCode == ServiceErrorCodes::InvalidUserSessionToken ||
                                  answer.ErrorCode == ServiceErrorCodes::ExpiredUserSessionToken ||
                                  answer.ErrorCode == AccountDeletedErrorCode);
}

Task<Services::Answer> Send(ServiceRequest request) {
    // Written anew for each attempt, because new tokens change the body and with it the signature.
    // The same string is hashed and posted.
    const std::string body = Services::WriteBody(request.BaseArgs);
    // The request is this coroutine's own copy, so moving from it leaves the caller's query whole
    // for a second attempt.
    HttpOptions options{.Query = std::move(request.Query)};
    if (request.Signed) {
        options.Headers = {{SignatureHeader, Services::HashBody(body)}};
    }
    const std::string address = request.Address.empty() ? Services::Url(request.Path) : request.Address;
    co_return ReadAnswer(co_await ServiceLocator::Requests->Post(address, body, std::move(options)));
}

} // namespace

Json ServiceSession::BaseArgs() const {
    return {{"DeviceId", DeviceId},
            {"Platform", Device::Current().PlatformName()},
            {"AppId", AppId},
            {"GameSessionToken", Services::TextOrNull(GameSessionToken)},
            {"UserSessionToken", Services::TextOrNull(UserSessionToken)},
            {"AppVersion", AppVersion}};
}

std::string Services::WriteBody(const Json& body) {
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return body.dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace);
}

std::string Services::HashBody(std::string_view body) {
    return HashUtils::CreateMD5(fmt::format("{}:{}", body, Environment::Current->VideDoroSessionId()));
}

Json Services::TextOrNull(const std::string& text) {
    return text.empty() ? Json() : Json(text);
}

Task<Services::Answer> Services::Exchange(ServiceRequest request, Json keys) {
    // On equal names the command's key wins over the base argument. This comes before the tokens
    // are read, so the keeper sees those that the command itself set.
    request.BaseArgs.update(keys);
    // A shared pointer of its own keeps the keeper alive across the waits below, even if
    // KeepSessionWith replaces it meanwhile.
    const std::shared_ptr<SessionKeeper> keeper = Keeper();
    // Without tokens the keeper is not asked at all, and a refusal is returned without a second
    // attempt.
    std::optional<SessionTokens> tokens = keeper ? TokensIn(request.BaseArgs) : std::nullopt;
    if (tokens) {
        tokens = co_await keeper->BeforeSending(*std::move(tokens));
        if (!tokens) {
            Answer ended;
            ended.Fail(ServiceErrorCodes::ExpiredUserSessionToken);
            co_return ended;
        }
        PutTokens(request.BaseArgs, *tokens);
    }
    Answer answer = co_await Send(request);
    // By now `tokens` holds what was really sent, which may differ from what the caller passed in.
    // If the keeper has none to offer, the refusal itself is the answer.
    if (tokens && IsSessionRefusal(answer)) {
        if (const std::optional<SessionTokens> renewed = co_await keeper->AfterRefusal(*tokens)) {
            PutTokens(request.BaseArgs, *renewed);
            answer = co_await Send(request);
        }
    }
    co_return answer;
}

void Services::KeepSessionWith(std::shared_ptr<SessionKeeper> keeper) {
    Keeper() = std::move(keeper);
}

void Services::LogParseFailure(const std::exception& error) {
    Log.Error("Failed to parse response {}", error.what());
}

} // namespace glimmer
