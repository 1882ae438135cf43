/*
 * Builds the start-up request's body and reads its answer, filling the friends, bots and raw
 * answer only once the player's own profile has been read successfully.
 */
#include "services/social/InitSocialCommand.h"

#include "base/PreferredLocale.h"
#include "base/localization/LocalizationSheet.h"

namespace glimmer {
namespace {

// An answer without the list gives no bots, but one bad id fails the read: [7, "8"] throws instead
// of returning 7 alone.
std::vector<int64_t> ReadBots(const Json& answer) {
    std::vector<int64_t> bots;
    if (const Json* list = SafeGetList(answer, "Bots")) {
        for (const Json& id : *list) {
            if (!id.is_number_integer()) {
                throw std::invalid_argument("A bot's id is not an integer");
            }
            bots.push_back(id.get<int64_t>());
        }
    }
    return bots;
}

} // namespace

Json InitSocialCommand::PostBody() const {
    return {{"ClientMeta", Services::TextOrNull(ClientMeta)},
            {"Level", Level},
            {"DefaultMatchmakingScores", DefaultMatchmakingScores},
            {"AllowBotsInLeagues", AllowBotsInLeagues},
            {"LeagueExperiment", LeagueExperiment},
            // Replaces the device's language, which every other command sends.
            {"Language", PreferredLocale()}};
}

void InitSocialCommand::ParseResponse(const Json& answer, Response& response) const {
    response.ReadCurrentPlayer(answer);
    if (response.Successful) {
        response.IsNew = SafeGetBool(answer, "IsNew");
        response.Friends = ParseProfileList(answer, "Friends");
        response.Bots = ReadBots(answer);
        // Kept whole because LiveOpsManager::Init looks up its own section in it.
        response.RawResponse = answer;
    }
}

} // namespace glimmer
