#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"

#include <string>

namespace glimmer {

/// One run of the game, from the start of its first scene to the next restart. `MainGame` makes a new one as each run
/// begins and keeps it in `Current` until the next has begun, so a restart starts again from these values. A unit
/// test that needs one makes its own.
struct GameSession {
    static inline Slot<GameSession> Current{"GameSession"};

    /// Names the run in what the device shows for testing.
    std::string SessionId;
    DateTime ApplicationStartTime;
    /// How the run is traced (`Trace::LogMode...`), as start-up and then the discovery answer set it.
    int TraceMode = 0;
    /// From the call for a restart until the next run begins.
    bool IsRestarting = false;
    /// Start-up has ended, well or badly.
    bool LoadComplete = false;
    /// The device lost the player's stored identity at this start, and they chose to sign in: the home screen opens
    /// the sign-in.
    bool OpensSignIn = false;

    /// False without a session, as before the first run.
    static bool Restarting() { return Current && Current->IsRestarting; }
    static bool Loaded() { return Current && Current->LoadComplete; }
};

} // namespace glimmer
