#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <string>

namespace game {
class LevelMatchesState;
}

namespace glimmer {

struct Match;

/// The lobby variant that offers one numbered level match and, from a tuned level on, one duel beside it.
class LevelMatchManager final : public Object {
public:
    /// The active player's.
    static const game::LevelMatchesState& GetState();

    static bool IsUnlocked();
    /// The number of level matches won.
    static int GetCurrentLevelMatch();
    static bool IsDuelMatchUnlocked();

    /// Remembers a match that has just started as the running one of its kind.
    void OnMatchCreated(const Match& match) const;

    bool CanContinueMatchWithId(const std::string& matchId) const;
    bool CanContinueMatch(bool isLevelMatch) const;

    // Whether the match was opened.
    Task<bool> TryContinueMatch(std::string matchId, std::string source) const;
    Task<bool> TryContinueExistingMatch(bool isLevelMatch, std::string source) const;
};

} // namespace glimmer
