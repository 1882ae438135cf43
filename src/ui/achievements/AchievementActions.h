#pragma once

#include "engine/core/Task.h"

#include <functional>
#include <string>

namespace glimmer {

/// What an achievement's button starts, by its `click_action`: a match, the daily challenge, Quibbo's word of the day,
/// a video for gems, or another tab of the lobby. Any other text starts nothing. The achievements list and the daily
/// tasks dialog run them, each one at a time.
namespace AchievementActions {

/// Completes when the action has: a match or a screen shown, a video's gems paid and celebrated. Quibbo's board is
/// opened without waiting for it. `onVideoRewarded` runs once a video's gems are paid, before they are celebrated.
Task<> Run(std::string clickAction, std::function<void()> onVideoRewarded = {});

/// Whether the action leads away from where its button is shown, to a match, a screen or another tab: a dialog that
/// shows the button gives way to it first. A video's gems are paid and celebrated where they were asked for.
bool LeadsAway(const std::string& clickAction);

/// Whether Quibbo's board of the day can still be played, which its button needs.
Task<bool> IsQuibboPlayable();

} // namespace AchievementActions
} // namespace glimmer
