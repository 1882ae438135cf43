/*
 * Lays the settings' JSON sources over one another, converts the result through the field lists
 * below, and refuses a set that lacks what the backend needs.
 */
#include "backend/core/Settings.h"

namespace glimmer::backend {

// A bot may leave fields out and gets the struct's defaults. The settings may not: a missing
// top-level key throws, even one whose member has a default, such as `SlowWorkThreads`.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Bot, PlayerId, Name, Avatar, Level, Translations)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Settings, AppId, RequestSigningKey, RequestSignatureSalt, LogSinkToken,
                                   PasswordIterations, SlowWorkThreads, Web, Chat, HistoryJoinsPerPlayer,
                                   EmailSignInsPerAddress, EmailSignInsPerAccount, PromoCodeGuessesPerAddress,
                                   PromoCodeGuessesPerPlayer, PromoCodeGuessesPerNetwork, GiftCardOrdersPerPlayer,
                                   GiftCardOrdersPerAddress, NewAccountsPerAddress, NewAccountsInAll,
                                   NewAccountsNetworkHeadroom, MaxKeysPerThrottle, ResetMailsPerRecipient,
                                   ResetMailsPerAddress, ResetMailsPerNetwork, Repeats, Holdings, Storage,
                                   SessionSeconds, LinkSeconds, LinkGraceSeconds, DeepLinkUrl, MatchLimit,
                                   CompanySeconds, PartnerSearchSeconds, SaveBlobIds, Formats, Avatars, ReservedNames,
                                   BlockedWords, Bots, SlowWorkPerNetwork)

Settings Settings::Load(const std::filesystem::path& configFolder, const Json& patch) {
    const Json deployment = ReadJsonFile(configFolder / "development.json");
    Json document = ReadJsonFile(configFolder / "backend.json");
    document["RequestSigningKey"] = deployment.at("pass_phrase");
    document["LogSinkToken"] = deployment.at("log_sink_token");
    document["RequestSignatureSalt"] = deployment.at("request_signature_salt");
    // Applied last, so the patch can also replace the three deployment keys. A null in it removes
    // a key, which then fails the conversion if it is a top-level one, and an array replaces the
    // whole array.
    document.merge_patch(patch);

    auto settings = document.get<Settings>();
    // The conversion accepts an empty array.
    if (settings.Bots.empty() || settings.Avatars.empty() || settings.Formats.empty()) {
        throw std::runtime_error("The backend's settings need at least one bot, one avatar and one match format");
    }
    return settings;
}

} // namespace glimmer::backend
