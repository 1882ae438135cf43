#pragma once

#include "common/DateTime.h"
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
    static inline Slot<ProductInitializationResults> ProductConfiguration{"ProductConfiguration"};
    static std::string RawAdConfiguration;
    static std::string RawAdPlatformConfiguration;
    static std::string RawInstrumentationConfiguration;

    // This run of the application
    static std::string SessionId;
    static inline DateTime ApplicationStartTime;
    static inline int TraceMode = 0;
    static inline bool IsRestarting = false;
    /// Start-up has ended, well or badly.
    static inline bool LoadComplete = false;
    /// A video ad is about to pause the application, so the pause is not the player leaving.
    static inline bool IsBeginningAd = false;

    // Play in this session
    static inline bool DidJustUnlockLevel = false;
    static constexpr int NoLevel = -1;
    static inline int LastLevelBeat = NoLevel;
    static inline int BotMatchesActivatedThisSession = 0;
    static inline Slot<game::DailyPuzzlePlayResult> DailyPuzzleResult{"DailyPuzzleResult"};

    // Widgets that several dialogs share
    static inline Slot<glimmer::ProgressionBar> ProgressionBar{"ProgressionBar"};
    static inline Slot<glimmer::FeatureBar> FeatureBar{"FeatureBar"};

    // A password-reset link that opened the application
    static std::string ResetPasswordToken;
    static std::string ResetPasswordHash;
    /// The link came before LoadComplete, so the main scene has yet to open the screen.
    static inline bool GoToResetPassword = false;
};

} // namespace glimmer
