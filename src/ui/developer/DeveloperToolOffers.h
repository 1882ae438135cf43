#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"
#include "ui/developer/ToolDialog.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

/// The buttons that a feature offers the developer hub at one of its places, in the order given.
using DeveloperToolOffer = std::vector<Tool>;

/// The hub's top grid, of the tools used most. The hub's own tools are offered by its Install like any feature's.
inline Offers<DeveloperToolOffer> CommonDeveloperTools{"The developer hub's common tools",
                                                       {
                                                           "Experiments",
                                                           "Leagues",
                                                           "Inventory",
                                                           "Achievements",
                                                           "SkipFtue",
                                                       }};

/// The hub's grid of all its other tools.
inline Offers<DeveloperToolOffer> AllDeveloperTools{"The developer hub's other tools",
                                                    {
                                                        "RestartApp",
                                                        "TeamEvents",
                                                        "ScratchCard",
                                                        "RewardedPlay",
                                                        "Bots",
                                                        "WordCheck",
                                                        "Leaderboards",
                                                        "GamesComplete",
                                                        "PiggyBank",
                                                        "DailyBonus",
                                                        "RaceModeScores",
                                                        "FreeChest",
                                                        "RaceModeTurns",
                                                        "WinStreak",
                                                        "PrizeGames",
                                                        "Album",
                                                    }};

/// A grid's buttons: what is offered at each of its places, in the hub's order.
inline std::vector<Tool> ToolsOf(const Offers<DeveloperToolOffer>& grid) {
    std::vector<Tool> tools;
    for (const DeveloperToolOffer* offer : grid.InOrder()) {
        tools.insert(tools.end(), offer->begin(), offer->end());
    }
    return tools;
}

/// What another service knows of the experiments that it runs for the player.
struct OutsideExperimentState {
    /// By experiment name.
    std::map<std::string, int> Assigned;
    std::map<std::string, int> Overridden;
};

/// Experiments whose variants and overrides live on another service than the player's, listed first by the
/// experiment overrides.
struct OutsideExperiments {
    std::function<std::vector<std::string>()> Names;
    /// Nothing while the service knows no player.
    std::function<std::optional<OutsideExperimentState>()> Read;
    /// Given only the overrides of these experiments.
    std::function<Task<>(std::map<std::string, int32_t>)> SetOverrides;
};

inline Offers<OutsideExperiments> OutsideExperimentSources{"The experiment overrides' outside experiments",
                                                           {"RewardedPlay"}};

} // namespace glimmer
