#pragma once

#include "common/Slot.h"

#include <memory>
#include <string>

namespace game {
class DailyPuzzlePlayResult;
class GeoIpInformation;
} // namespace game

namespace glimmer {

class FeatureBar;
class Player;
class ProgressionBar;
struct GameAccount;
struct ProductInitializationResults;
struct UserAccount;

/// The state of the running session. A restart clears nothing: the next start-up overwrites what it needs to.
struct GameState {
    GameState() = delete;

    /// Back to the values at the start of the process.
    static void Reset();

    /// By the geo-IP answer; false while there is none.
    static bool IsEUorUK();
    static bool IsUSA();

    static bool IsMainThread();

    /// Kept in the device's preferences.
    static std::string CurrentGameDifficulty();
    static void SetCurrentGameDifficulty(const std::string& difficulty);

    // Filled during start-up
    static inline Slot<glimmer::Player> Player{"Player"};
    static inline Slot<glimmer::UserAccount> UserAccount{"UserAccount"};
    static inline Slot<glimmer::GameAccount> GameAccount{"GameAccount"};
    static inline Slot<game::GeoIpInformation> GeoIp{"GeoIp"};
    /// The discovery answer, with the raw payloads that the ads and the experiments read.
    static inline Slot<ProductInitializationResults> ProductConfiguration{"ProductConfiguration"};

    // Play in this session
    static inline Slot<game::DailyPuzzlePlayResult> DailyPuzzleResult{"DailyPuzzleResult"};

    // Widgets that several dialogs share
    static inline Slot<glimmer::ProgressionBar> ProgressionBar{"ProgressionBar"};
    static inline Slot<glimmer::FeatureBar> FeatureBar{"FeatureBar"};
};

} // namespace glimmer
