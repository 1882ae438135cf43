/*
 * Checks how an Installation runs steps that were installed under a moment and a name. A table of
 * names per moment, handed over with SetOrder, decides the order of running; the order of the
 * calls to At does not. In these tests the steps go in first and the table follows, so a name that
 * the table lacks is refused at SetOrder. Steps leave their marks in a shared log, which is
 * compared after Run or RunAwaited.
 */
#include "base/Installation.h"

#include "common/Slot.h"
#include "engine/core/Waits.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

using InstallationTest = test::EngineTest;
using testing::ElementsAre;

// A moment without a case gets an empty order, so it has no place for any step. "First" appears
// under two moments: a name has to be unique only within its moment.
Installation::Order Orders(Moment moment) {
    switch (moment) {
    case Moment::Bootstrap:
        return {"First", "Second", "Third"};
    case Moment::SocialStarted:
        return {"Slow", "Quick"};
    case Moment::TearDown:
        return {"First"};
    default:
        return {};
    }
}

TEST_F(InstallationTest, StepsRunInTheOrderOfTheirMomentWhateverTheOrderOfInstalling) {
    const auto installation = std::make_shared<Installation>();
    std::vector<std::string> ran;
    installation->At(Moment::Bootstrap, "Third", [&] { ran.push_back("Third"); });
    installation->At(Moment::Bootstrap, "First", [&] { ran.push_back("First"); });
    installation->At(Moment::TearDown, "First", [&] { ran.push_back("torn down"); });
    installation->SetOrder(Orders);

    // "Second" has a place but no step and is passed over. The step of the same name under
    // TearDown leaves no mark, since only Bootstrap is run.
    installation->Run(Moment::Bootstrap);
    EXPECT_THAT(ran, ElementsAre("First", "Third"));
}

TEST_F(InstallationTest, AStepWithoutAPlaceOrInATakenPlaceIsRefused) {
    const auto installation = std::make_shared<Installation>();
    installation->At(Moment::Bootstrap, "First", [] {});
    EXPECT_THAT([&] { installation->At(Moment::Bootstrap, "First", [] {}); },
                testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("has a step for First already")));

    // Without an order there is nothing to compare the name with, so this call succeeds and the
    // mismatch surfaces at SetOrder.
    installation->At(Moment::Bootstrap, "Fourth", [] {});
    EXPECT_THAT([&] { installation->SetOrder(Orders); },
                testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("Bootstrap has no place for Fourth")));
}

using Log = std::shared_ptr<std::vector<std::string>>;

// The log is a shared pointer taken by value: the coroutine keeps its own copy, so the vector
// outlives the suspension at Delay.
Task<> SlowStep(Log ran) {
    ran->push_back("slow begins");
    co_await Delay(Seconds(1));
    ran->push_back("slow ends");
}

TEST_F(InstallationTest, AnAwaitedMomentStartsEachStepAfterTheOneBeforeHasFinished) {
    static Slot<Object> slow{"Slow"};
    const auto installation = std::make_shared<Installation>();
    const auto ran = std::make_shared<std::vector<std::string>>();
    installation->At(Moment::SocialStarted, "Quick", [ran] { ran->push_back("quick"); });
    installation->Awaiting(Moment::SocialStarted, slow, [ran] { return SlowStep(ran); });
    installation->SetOrder(Orders);

    const Task<> social = installation->RunAwaited(Moment::SocialStarted);
    // Half of the one-second delay: the slow step is suspended, and the quick one must not have
    // started yet although it waits for nothing.
    test::RunFor(Seconds(0.5));
    EXPECT_THAT(*ran, ElementsAre("slow begins"));
    test::Await(social);
    EXPECT_THAT(*ran, ElementsAre("slow begins", "slow ends", "quick"));
    // Run is synchronous, so it throws at a moment that holds an awaited step and names that
    // step's slot.
    EXPECT_THAT([&] { installation->Run(Moment::SocialStarted); },
                testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("cannot wait for Slow")));
}

} // namespace
} // namespace glimmer
