#pragma once

#include "services/social/OwnProfileCommand.h"

#include <map>

namespace glimmer {

/// The answer of the social start-up, from which each manager reads its own section.
struct InitSocialResult : OwnProfileResult {
    bool IsNew = false;
    std::vector<PlayerProfilePtr> Friends;
    std::vector<int64_t> Bots;
    Json RawResponse;
};

struct InitSocialCommand {
    using Response = InitSocialResult;
    static constexpr char ActionName[] = "Init";

    Json PostBody() const;
    /// The profile decides on success, whatever the answer's flag says.
    void ParseResponse(const Json& answer, Response& response) const;

    std::string ClientMeta;
    int32_t Level = 0;
    std::map<std::string, int32_t> DefaultMatchmakingScores;
    bool AllowBotsInLeagues = false;
    std::string LeagueExperiment;
};

} // namespace glimmer
