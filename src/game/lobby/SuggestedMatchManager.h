#pragma once

#include "engine/core/Object.h"
#include "schema/tuning_match.pb.h"

#include <cstdint>
#include <vector>

namespace glimmer {

struct SuggestedMatch {
    std::int64_t BotId = 0;
    /// The statistic by which the bot is introduced.
    game::SuggestedMatchStat Stat = game::AverageScore;
    /// From 1 to 4.
    int BackgroundId = 1;
};

/// The bots that the lobby offers as opponents while the player has few matches running. Drawn once for each start-up.
class SuggestedMatchManager final : public Object {
public:
    /// Called once the social service has named its bots.
    void Init(std::vector<std::int64_t> botPlayerIds);

    bool IsFeatureUnlocked() const;
    const game::SuggestedMatchesComponent& Tuning() const { return _tuning; }

    /// One for each match that the player is short of the tuned number, as far as there are any left.
    std::vector<SuggestedMatch> GetSuggestedMatches(int numActiveGames) const;

    void RemoveSuggestedMatch(const SuggestedMatch& suggestedMatch);

private:
    game::SuggestedMatchesComponent _tuning;
    std::vector<SuggestedMatch> _suggestedMatches;
};

} // namespace glimmer
