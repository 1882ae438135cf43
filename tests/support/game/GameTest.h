#pragma once

#include "support/EngineTest.h"
#include "support/game/StatsRecorder.h"

namespace glimmer::test {

/// The base of fixtures that need the game's registry. It starts out empty but for the game clock, which stands at
/// `Sandbox::StartDate`, on a device in US English and UTC.
class GameTest : public EngineTest {
protected:
    GameTest();
    ~GameTest() override;

    /// Lets time pass in a single frame, and brings the game clock up to date.
    static void PassTime(Seconds duration);

    /// `zone` is a name such as "Europe/Berlin".
    static void UseTimeZone(const char* zone);

    StatsRecorder _stats;
};

} // namespace glimmer::test
