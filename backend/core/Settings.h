#pragma once

#include "backend/core/Json.h"

#include <map>

namespace glimmer::backend {

/// The rules under which a match is played. The members are named as the client reads them.
struct MatchFormat {
    std::string FormatName;
    bool BotsEnabled = false;
    bool BotsDefaulted = false;
    bool DisableELO = false;
    bool EnableExpiry = false;
    std::int64_t ExpirySeconds = 0;
    std::vector<std::int64_t> ExpiryNotifications;
    std::int64_t GracePeriod = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MatchFormat, FormatName, BotsEnabled, BotsDefaulted, DisableELO,
                                                EnableExpiry, ExpirySeconds, ExpiryNotifications, GracePeriod)

struct Bot {
    std::int64_t PlayerId = 0;
    std::string Name;
    std::string Avatar;
    int Level = 1;
};

/// Times are Unix seconds; a bound of 0 is no bound.
struct PromoCode {
    std::string Contents;
    std::int64_t StartsOn = 0;
    std::int64_t EndsOn = 0;
    std::int64_t MaxClaims = 0;
};

/// What config/backend.json says, and the keys of config/development.json that the client knows too.
struct Settings {
    std::int64_t AppId = 0;
    std::string RequestSigningKey;
    std::string LogSinkToken;
    int PasswordIterations = 0;
    /// The life of session tokens and signed addresses. The client renews neither while it runs.
    std::int64_t SessionSeconds = 0;
    std::string DeepLinkUrl;
    int MatchLimit = 0;
    /// A player is queued for a human opponent only if another was seen this recently; otherwise a bot steps in.
    std::int64_t CompanySeconds = 0;
    /// A search for a person that found nobody is paired with the next one in its queue for this long: as long as the
    /// client asks for a person after a bot match, before its quick play gives a bot again.
    std::int64_t PartnerSearchSeconds = 0;
    /// The ids under which the client keeps its save. Each may also have dated archives, and nothing else is stored.
    std::vector<std::string> SaveBlobIds;
    std::vector<MatchFormat> Formats;
    std::vector<std::string> Avatars;
    std::vector<std::string> ReservedNames;
    std::vector<std::string> BlockedWords;
    std::vector<Bot> Bots;
    std::map<std::string, PromoCode> PromoCodes;

    /// Reads the folder's files and lays a JSON merge patch over them.
    static Settings Load(const std::filesystem::path& configFolder, const Json& patch);
};

} // namespace glimmer::backend
