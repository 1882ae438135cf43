#pragma once

#include "common/DateTime.h"

#include <string>

namespace game {
class AdTuningComponent;
class ForcedPresentationState;
} // namespace game

namespace glimmer {

class Player;

struct AdPromptResult {
    bool ShouldShow = false;
    /// For reports.
    std::string Reason;
    /// The limited-time offer that a caller attaches.
    int LTOId = 0;
};

/// Whether something that the game forces on the player now and then, an ad or a prompt, is due.
namespace AdTuningComponent {

/// By the template's own tuning, or the first of its experimental ones that applies to the active player.
AdPromptResult ShouldShow(int entityTemplateId);

/// For the active player, now. Asking starts the player's pacing record for the template, which counts turns and
/// levels from then on: a command starts it, as every change of the player is made.
AdPromptResult ShouldShow(const game::AdTuningComponent& tuning, int entityTemplateId);

/// Reads the player only: a template without a pacing record is judged as one with a fresh record.
AdPromptResult ShouldShow(const game::AdTuningComponent& tuning, const Player& player, int entityTemplateId,
                          double secondsSinceAppStart, DateTime currentTime);

/// Whether the record's turns were last counted before the tuning's daily reset, on the current local day at its
/// hour (kept within the day), and so no longer count. The ad decision and the end of a duel turn both ask this.
bool WereTurnsCountedBeforeReset(const game::ForcedPresentationState& state, const game::AdTuningComponent& tuning,
                                 DateTime now);

} // namespace AdTuningComponent
} // namespace glimmer
