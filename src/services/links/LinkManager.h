#pragma once

#include "common/DateTime.h"
#include "services/ServiceCommand.h"

namespace glimmer {

namespace LinkErrorCodes = ServiceErrorCodes;

/// A short link, as the links service stores it.
struct StructuredLink {
    /// Logs the first key that is missing or bad, and gives nothing then.
    static std::optional<StructuredLink> BaseParse(const Json& rawState);

    int32_t AppId = 0;
    int64_t CreatedByPlayer = 0;
    DateTime CreatedOn;
    DateTime ExpiresOn;
    /// An address, or for an app link an action such as "AppAction=InvitedByPlayer&PlayerId=17".
    std::string URL;
    std::string UniqueID;
    bool IsAppLink = false;
};

/// The client of the links service. Any failure gives nothing, or false.
class LinkManager final : public Object {
public:
    void Init(ServiceSession session, std::string deviceLanguage);

    Task<std::optional<StructuredLink>> CreateLink(std::string url, bool isAppLink);
    /// Resolves a link that the player has followed.
    Task<std::optional<StructuredLink>> ClickLink(std::string uniqueId);
    /// The same request as `CreateLink`.
    Task<std::optional<StructuredLink>> LogClick(std::string url, bool isAppLink);
    /// Records that the link was shared, and from where.
    Task<bool> LogSend(std::string uniqueId, std::string src);

private:
    template <ServiceCommand Command>
    Task<typename Command::Response> PostCommand(Command command) const;

    ServiceSession _session;
    std::string _deviceLanguage;
};

} // namespace glimmer
