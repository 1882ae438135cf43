#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"

#include <functional>

namespace glimmer {

/// One of the dialogs that the home tab may open by itself when it is shown, offered by its feature.
struct HomeAutoDialog {
    /// Shows the dialog if it is due, and answers whether it did, which ends the chain. A step that only pays or
    /// settles something answers false, and the chain goes on.
    std::function<Task<bool>()> TryShow;

    /// A dialog that shows itself while `isDue` holds, without waiting for its answer.
    static HomeAutoDialog WhenDue(std::function<bool()> isDue, std::function<void()> show) {
        return {.TryShow = [isDue = std::move(isDue), show = std::move(show)] {
            if (!isDue()) {
                return CompletedTask(false);
            }
            show();
            return CompletedTask(true);
        }};
    }
};

/// The home tab asks these in this order, after its own gates (a dialog open, a lesson running, a link to follow),
/// and stops at the first that shows something.
inline Offers<HomeAutoDialog> HomeAutoDialogs{"The home tab's automatic dialogs",
                                              {
                                                  "SkipIts",
                                                  "TeamsTutorial",
                                                  "Interstitials",
                                                  "TeamEventRewards",
                                                  "ScoreEventRewards",
                                                  "DailyLeaderboardRewards",
                                                  "FeatureUnlocked",
                                                  "SeasonalStarting",
                                                  "SeasonalReminder",
                                                  "QuibboNew",
                                                  "DailyLeaderboardPops",
                                                  "PickPrize",
                                                  "TempleReminder",
                                                  "PiggyBank",
                                                  "NewTiles",
                                                  "AlbumReminder",
                                                  "MessagesOfTheDay",
                                              }};

} // namespace glimmer
