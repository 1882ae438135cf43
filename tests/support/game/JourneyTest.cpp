/*
 * Steers a running game through moments when the backend is slow to answer or does not answer at
 * all. The helpers for held requests note how often a pattern was asked, then run frames with a
 * closure that counts the requests since, so that the stepping knows what not to wait for. Faults
 * stay in force while the player moves on and are cleared at the end, which lets the answers go.
 */
#include "support/game/JourneyTest.h"

#include "content/EntityTemplateManager.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/net/WebRequest.h"
#include "game/ZorbickGameManager.h"
#include "platform/ads/AttributionSdk.h"
#include "simulation/Enqueue.h"
#include "support/Stepping.h"
#include "ui/game/GameScreenView.h"

namespace glimmer::test {

// GameTest is the first base, so it is fully built, game clock included, before GameDriver's
// constructor runs.
JourneyTest::JourneyTest(backend::BackendOptions options) : GameDriver(_sandbox, std::move(options)) {}

int JourneyTest::Etid(std::string_view templateName) {
    return Player().RequireEntityTemplate(Player().Templates().GetEntityTemplateId(templateName)).entity_template_id();
}

game::PlayerCommandResult JourneyTest::Run(game::PlayerCommand command) {
    return Await(Enqueue(std::move(command)));
}

bool JourneyTest::TookRevenue(std::string_view token, std::optional<double> dollars) {
    auto& events = StandIn<DesktopAttribution>().Events;
    const auto matches = [&](const AttributionSdk::Event& event) {
        // Without an amount, any revenue in US dollars counts. With one, the tolerance absorbs
        // rounding in the doubles.
        return event.Token == token && event.Revenue && event.Currency == "USD" &&
               (!dollars || std::abs(*event.Revenue - *dollars) < 1e-9);
    };
    const auto before = events.size();
    // Matching events are removed, so asking again for the same purchase answers false until
    // another is sent.
    std::erase_if(events, matches);
    return events.size() < before;
}

std::string MishapName(const testing::TestParamInfo<backend::Fault>& info) {
    switch (info.param) {
    case backend::Fault::Fail:
        return "NeverArrived";
    case backend::Fault::LoseAnswer:
        return "CountedButItsAnswerWasLost";
    case backend::Fault::Stall:
        return "StillOnItsWay";
    default:
        // GoogleTest needs unique names within one instantiation, so only one fault of a list may
        // end up here.
        return "Refused";
    }
}

void JourneyTest::GoHomeAndOnWhileHeld(const std::string& pattern) {
    ASSERT_TRUE(RunUntil([] { return CanTouch(*Find("GameScreenView/backButton")); }));
    // Counted before the tap, so that earlier requests are left out: 3 before and 5 now means 2
    // held.
    const int asked = Backend().RequestCount(pattern);
    Backend().InjectFault(pattern, backend::Fault::HoldAnswer);
    const auto held = [&] { return Backend().RequestCount(pattern) - asked; };
    TapWithoutAFrame(*Find("GameScreenView/backButton"));
    RunFramesWhileHeld(2s, held);
    ASSERT_GT(held(), 0) << "the lobby asks";
    ASSERT_TRUE(CanTouch(*Find("HomeTabContent/newGameButton")));
    TapWithoutAFrame(*Find("HomeTabContent/newGameButton"));
    RunFramesWhileHeld(3s, held);
    ASSERT_TRUE(GameScreenView::Active());
    Backend().ClearFaults();
}

// Returns quietly if nothing is held after 40 steps. A caller that needs the request must check
// the count itself, as AskThenGoIntoAGameWhileHeld does.
void JourneyTest::RunFramesUntilHeld(const std::function<int()>& holding) {
    // The game's clock runs on while the request goes out; what is held is not waited for, so it never outlasts its
    // time limit.
    for (int step = 0; step < 40 && holding() == 0; ++step) {
        RunFramesWhileHeld(100ms, holding);
    }
}

void JourneyTest::EnterABotGameWhileOneIsHeld(const std::function<int()>& holding) {
    // The match is not awaited here: the loop below runs the frames in which it opens, while the
    // other answer stays held.
    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, "test"));
    for (int step = 0; step < 40 && !GameScreenView::Active(); ++step) {
        RunFramesWhileHeld(100ms, holding);
    }
    ASSERT_TRUE(GameScreenView::Active());
}

void JourneyTest::OutwaitEachAttempt(const std::string& pattern, int asked, int attempts,
                                     const std::function<void()>& meanwhile) {
    int givenUp = 0;
    // Attempts given up still count as requests, so they are subtracted. If asked is 2 and the
    // first attempt has timed out, the retry makes the count 4, and 4 - 2 - 1 leaves 1 held.
    const auto held = [&] { return Backend().RequestCount(pattern) - asked - givenUp; };
    for (; givenUp < attempts; ++givenUp) {
        for (int step = 0; step < 10 && held() == 0; ++step) {
            RunFramesWhileHeld(100ms, held);
        }
        ASSERT_EQ(held(), 1) << "attempt " << givenUp;
        if (givenUp == 0 && meanwhile) {
            meanwhile();
        }
        // Other traffic finishes first, so that the clock's jump times out the held request alone.
        ASSERT_TRUE(PumpUntil([&] { return PendingIo::Count() <= held(); }));
        ASSERT_EQ(PendingIo::Count(), 1) << "attempt " << givenUp << " waits for its answer";
        Clock::Advance(std::chrono::duration<double>(WebRequest::DefaultTimeout).count());
        // One frame lets the game notice the time limit, and the next attempt is then looked for.
        Engine::RunFrame();
    }
    Backend().ClearFaults();
    ASSERT_TRUE(RunUntil([] { return !PendingIo::Any(); }, 1s)) << "the game gave up";
}

void JourneyTest::AskThenGoIntoAGameWhileHeld(const std::string& pattern, backend::Fault held,
                                              const std::function<void()>& ask) {
    const int asked = Backend().RequestCount(pattern);
    Backend().InjectFault(pattern, held);
    const auto holding = [&] { return Backend().RequestCount(pattern) - asked; };
    ask();
    RunFramesUntilHeld(holding);
    EnterABotGameWhileOneIsHeld(holding);
    ASSERT_GT(holding(), 0) << "it is asked";
    // Cleared only once the game screen shows, so that the answers arrive in the game and not in
    // the lobby.
    Backend().ClearFaults();
}

} // namespace glimmer::test
