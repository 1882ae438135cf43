#pragma once

namespace glimmer {

/// What a new match is asked to be. A first-time match overrides all of it, and an event that is not running is
/// ignored.
struct MatchKind {
    bool IsHighScoreEvent = false;
    bool IsTotalScoreEvent = false;
    bool IsHardBotMatch = false;
    bool IsTeamHighScoreEvent = false;
    bool IsLevelMatch = false;
};

} // namespace glimmer
