#include "services/ServiceCommand.h"

#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "common/HashUtils.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "platform/Device.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Services"};

constexpr char SignatureHeader[] = "Session-Id";

/// The text itself is never logged: answers carry tokens.
std::optional<Json> ParseObject(std::string_view text) {
    try {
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
    return body.dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace);
}

std::string Services::HashBody(std::string_view body) {
    return HashUtils::CreateMD5(fmt::format("{}:{}", body, Environment::Current->VideDoroSessionId()));
}

Json Services::TextOrNull(const std::string& text) {
    return text.empty() ? Json() : Json(text);
}

Task<Services::Answer> Services::Exchange(ServiceRequest request, Json keys) {
    request.BaseArgs.update(keys);
    const std::string body = WriteBody(request.BaseArgs);
    HttpOptions options{.Query = std::move(request.Query)};
    if (request.Signed) {
        options.Headers = {{SignatureHeader, HashBody(body)}};
    }
    const std::string address = request.Address.empty() ? Url(request.Path) : request.Address;
    co_return ReadAnswer(co_await ServiceLocator::Requests->Post(address, body, std::move(options)));
}

void Services::LogParseFailure(const std::exception& error) {
    Log.Error("Failed to parse response {}", error.what());
}

} // namespace glimmer
