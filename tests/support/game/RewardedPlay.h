#pragma once

#include "base/ServiceLocator.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "support/Stepping.h"
#include "support/game/JourneyTest.h"

#include <fmt/format.h>

namespace glimmer::test {

/// A player of three games in the rewarded-play programme, on a development backend, whose admin actions complete
/// offers.
class RewardedPlayTest : public JourneyTest {
protected:
    explicit RewardedPlayTest(backend::BackendOptions options = {}) : JourneyTest(Development(std::move(options))) {
        KeepFeaturesOff({"rewarded_app"});
        SetVariant("rewarded_app", 1);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    static RewardedPlayManager& Manager() { return *ServiceLocator::RewardedPlay; }

    /// A backend that takes so many gift-card orders a day from each player.
    static backend::BackendOptions OrdersADay(int perPlayer) {
        backend::BackendOptions options;
        options.settingsPatch =
            fmt::format(R"({{"GiftCardOrdersPerPlayer": {{"Count": {}, "Seconds": 86400}}}})", perPlayer);
        return options;
    }

    /// Starts the game and waits until the programme has answered. Its offers are those of purchases and levels: the
    /// progressive bars that the deployment also runs take their place, and a test of the bars turns them on.
    void StartInTheProgramme() {
        Start();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::RewardedPlay && Manager().InitSuccess(); }));
        ASSERT_TRUE(Await(Manager().DevSetExperimentOverrides({{"progressive_ltv", 0}})));
        ASSERT_FALSE(Manager().IsProgressiveLtv());
    }

private:
    static backend::BackendOptions Development(backend::BackendOptions options) {
        options.dev = true;
        return options;
    }
};

} // namespace glimmer::test
