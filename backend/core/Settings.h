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

/// How much one client may ask of the web server. Sizes are in bytes, times in seconds of the backend's clock.
struct WebLimits {
    /// The request line and headers.
    std::int64_t MaxHeadBytes = 16 << 10;
    /// No service takes more than a blob of 8 MiB.
    std::int64_t MaxBodyBytes = 8 << 20;
    /// Of the requests that are coming in or waiting for their answers, in all.
    std::int64_t MaxBufferedBytes = 32 << 20;
    /// Chat sockets included.
    int MaxConnections = 512;
    int MaxConnectionsPerAddress = 128;
    /// From the first byte of a request to its last.
    std::int64_t RequestSeconds = 60;
    /// A connection that has nothing to answer and receives nothing is closed after this.
    std::int64_t IdleSeconds = 300;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WebLimits, MaxHeadBytes, MaxBodyBytes, MaxBufferedBytes, MaxConnections,
                                                MaxConnectionsPerAddress, RequestSeconds, IdleSeconds)

/// How often something may be done under one key, such as a network address or an account: `Free` times in a
/// window of `WindowSeconds` that opens with the first. Past that, without a back-off, the key waits for the window
/// to close; with one, each further time waits from the one before, `BackOffSeconds` and then twice as long each
/// time, up to `MaxWaitSeconds`, and the window closes only once the key has been quiet for its length.
struct Rate {
    int Free = 0;
    std::int64_t WindowSeconds = 0;
    std::int64_t BackOffSeconds = 0;
    std::int64_t MaxWaitSeconds = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Rate, Free, WindowSeconds, BackOffSeconds, MaxWaitSeconds)

/// What config/backend.json says, and the keys of config/development.json that the client knows too.
struct Settings {
    std::int64_t AppId = 0;
    std::string RequestSigningKey;
    /// Shared with the game, which checks the signatures of team rewards with it.
    std::string RequestSignatureSalt;
    std::string LogSinkToken;
    int PasswordIterations = 0;
    /// The worker threads that derive password keys and do other slow work, away from the backend's own thread.
    int SlowWorkThreads = 2;
    WebLimits Web;
    /// Sign-ins and new accounts by e-mail, by the caller's network address and by the address that was typed.
    Rate EmailSignInsPerAddress;
    Rate EmailSignInsPerAccount;
    /// Checks of promotion codes that do not exist, by the caller's network address.
    Rate PromoCodeGuessesPerAddress;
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

    /// Reads the folder's files and lays a JSON merge patch over them.
    static Settings Load(const std::filesystem::path& configFolder, const Json& patch);
};

} // namespace glimmer::backend
