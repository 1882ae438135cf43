/*
 * Pins the process-wide state that a game depends on, such as time zone, culture and random seeds,
 * before each test, and resets the registry, deployment settings and device after it.
 */
#include "support/game/GameTest.h"

#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "common/Culture.h"
#include "common/DeploymentSettings.h"
#include "common/Entropy.h"
#include "common/OwnRandom.h"
#include "platform/Device.h"
#include "support/game/OrdinaryPlayer.h"

#include <cstdlib>
#include <ctime>

namespace glimmer::test {

GameTest::GameTest() {
    UseTimeZone("UTC");
    Culture::SetCurrent(Culture("en-US"));
    MakeRandomPredictable(1);
    OrdinaryPlayer::SpotAfresh();
    Entropy::MakePredictable(1);
    ServiceLocator::Time.Emplace();
}

GameTest::~GameTest() {
    ServiceLocator::Reset();
    DeploymentSettings::Reset();
    Device::Install(nullptr);
}

void GameTest::PassTime(Seconds duration) {
    Jump(duration);
    ServiceLocator::Time->Update();
}

void GameTest::UseTimeZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
    // The constructor sets the zone before it creates the clock, so there may be none to update.
    if (ServiceLocator::Time) {
        ServiceLocator::Time->Update();
    }
}

} // namespace glimmer::test
