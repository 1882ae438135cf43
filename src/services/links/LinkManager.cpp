/*
 * Sends commands to the links service and reads the links it answers with. Each request method
 * wraps its arguments in a command, and `PostCommand` adds the session's arguments and the
 * language. Where an answer should carry a link, the command's `ParseResponse` passes it through
 * `ReadLink` to `StructuredLink::BaseParse`. `Init` has to come before any request, since it
 * stores the session and the language.
 */
#include "services/links/LinkManager.h"

#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LinkManager"};

constexpr char ActionName[] = "Link";

struct LinkResponse : ServiceResponse {
    /// Only when successful.
    std::optional<StructuredLink> Link;
};

// Leaves an answer that already failed alone, so its error is not replaced. A successful answer
// whose link is missing or does not parse is marked as failed, so callers need not treat that case
// separately.
void ReadLink(const Json& answer, std::string_view failure, LinkResponse& response) {
    if (!response.Successful) {
        return;
    }
    const Json* link = SafeGetDict(answer, "StructuredLink");
    response.Link = link ? StructuredLink::BaseParse(*link) : std::nullopt;
    if (!response.Link) {
        Log.Error("{}, structured link {}", failure, link ? "failed parse" : "missing from response");
        response.Fail(LinkErrorCodes::ResponseParseError);
    }
}

// A command names its response type, gives `LinkAction` for the query and builds the body.
// `ParseResponse` is there only when the answer holds more than success or failure.
struct CreateLinkCommand {
    using Response = LinkResponse;
    static constexpr char LinkAction[] = "Create";

    std::string URL;
    bool IsAppLink = false;

    Json PostBody() const { return {{"URL", URL}, {"IsAppLink", IsAppLink}}; }

    void ParseResponse(const Json& answer, Response& response) const {
        ReadLink(answer, "Failed to create a link", response);
    }
};

struct ClickLinkCommand {
    using Response = LinkResponse;
    static constexpr char LinkAction[] = "Click";

    std::string UniqueID;

    // This key is spelled `UniqueId`, while `BaseParse` reads `UniqueID` from the answer. JSON
    // keys are case-sensitive, so the two spellings must not be merged.
    Json PostBody() const { return {{"UniqueId", UniqueID}}; }

    void ParseResponse(const Json& answer, Response& response) const {
        ReadLink(answer, "Failed to click a link", response);
    }
};

struct LogLinkSendCommand {
    using Response = ServiceResponse;
    static constexpr char LinkAction[] = "LogSend";

    std::string UniqueID;
    std::string Source;

    Json PostBody() const { return {{"UniqueId", UniqueID}, {"Source", Source}}; }
};

// Returning `nullopt_t` lets a check log its complaint and leave in one statement, as it converts
// to an empty optional of any type.
std::nullopt_t Reject(std::string_view complaint) {
    Log.Error("{}", complaint);
    return std::nullopt;
}

} // namespace

std::optional<StructuredLink> StructuredLink::BaseParse(const Json& rawState) {
    const int32_t appId = SafeGetInt(rawState, "AppId");
    if (appId < 1) {
        return Reject("Failed to parse structured link, was missing app id");
    }
    const int32_t creator = SafeGetInt(rawState, "CreatedByPlayer");
    if (creator < 1) {
        return Reject("Failed to parse structured link, was missing created by player");
    }
    // The fallback of -1 sets a missing time apart from 0, which is a valid Unix time: 0 passes as
    // the start of 1970, an absent key is rejected.
    const int64_t createdOn = SafeGetLong(rawState, "CreatedOn", -1);
    if (createdOn < 0) {
        return Reject("No create time for structured link");
    }
    const int64_t expiresOn = SafeGetLong(rawState, "ExpiresOn", -1);
    if (expiresOn < 0) {
        return Reject("No expires time for structured link");
    }
    std::string url = SafeGetString(rawState, "URL");
    if (url.empty()) {
        return Reject("Failed to parse structured link, url was empty");
    }
    std::string uniqueId = SafeGetString(rawState, "UniqueID");
    if (uniqueId.empty()) {
        return Reject("Failed to parse structured link, unique id");
    }
    // `IsAppLink` is the one field that is taken without a check.
    return StructuredLink{.AppId = appId,
                          .CreatedByPlayer = creator,
                          .CreatedOn = FromUnixTime(createdOn),
                          .ExpiresOn = FromUnixTime(expiresOn),
                          .URL = std::move(url),
                          .UniqueID = std::move(uniqueId),
                          .IsAppLink = SafeGetBool(rawState, "IsAppLink")};
}

// All link requests share one path and one action; `LinkAction` in the query tells them apart.
template <ServiceCommand Command>
Task<typename Command::Response> LinkManager::PostCommand(Command command) const {
    ServiceRequest request{.Path = "/Links",
                           .Query = {{ActionQueryStringArg, ActionName}, {"LinkAction", Command::LinkAction}},
                           .BaseArgs = _session.BaseArgs(),
                           .Signed = true};
    // Replaces any language among the base arguments, for this request alone.
    request.BaseArgs["Language"] = _deviceLanguage;
    return Services::Post(std::move(request), std::move(command));
}

void LinkManager::Init(ServiceSession session, std::string deviceLanguage) {
    _session = std::move(session);
    _deviceLanguage = std::move(deviceLanguage);
}

Task<std::optional<StructuredLink>> LinkManager::CreateLink(std::string url, bool isAppLink) {
    // `Link` stays empty on failure, so it can be returned without looking at `Successful`.
    co_return (co_await PostCommand(CreateLinkCommand{std::move(url), isAppLink})).Link;
}

Task<std::optional<StructuredLink>> LinkManager::ClickLink(std::string uniqueId) {
    co_return (co_await PostCommand(ClickLinkCommand{std::move(uniqueId)})).Link;
}

Task<std::optional<StructuredLink>> LinkManager::LogClick(std::string url, bool isAppLink) {
    return CreateLink(std::move(url), isAppLink);
}

Task<bool> LinkManager::LogSend(std::string uniqueId, std::string src) {
    co_return (co_await PostCommand(LogLinkSendCommand{std::move(uniqueId), std::move(src)})).Successful;
}

} // namespace glimmer
