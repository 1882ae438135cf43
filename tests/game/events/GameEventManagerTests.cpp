#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "common/Containers.h"
#include "game/events/EventFacade.h"
#include "game/events/GameEventManager.h"
#include "player/Player.h"
#include "services/social/events/EventManager.h"
#include "simulation/Enqueue.h"
#include "support/game/SocialTest.h"

namespace glimmer::test {
namespace {

class GameEventManagerTest : public SocialTest {
protected:
    GameEventManagerTest() { ServiceLocator::Events.Emplace().Init(); }

    static GameEventManager& Events() { return *ServiceLocator::Events; }

    static void Unlock() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
        Await(Enqueue(SetFlagCommand::Create({.FlagName = "any", .FlagValue = 1})));
        RunFor(1s);
    }

    static EventInstancePtr HighScoreEvent() {
        for (const EventInstancePtr& event : Events().GetActiveEvents()) {
            if (event->Configuration.Scope.IsHighScore()) {
                return event;
            }
        }
        return nullptr;
    }

    int Requests(const std::string& action) const { return _backend.RequestCount("EventAction=" + action); }

    static int MyScore(const EventInstance& event) {
        const EventState* state = Events().Service()->Me()->GetEventState(event.UniqueId);
        return state ? ValueOr(state->Scores, "points", 0) : -1;
    }
};

TEST_F(GameEventManagerTest, UnlockingRegistersOnceAndTheFirstActionEntersAndThenScores) {
    EXPECT_TRUE(Events().GetActiveEvents().empty()) << "locked";
    EXPECT_FALSE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 100, false)));
    EXPECT_EQ(Requests("GlobalRegister"), 0);

    Unlock();
    Unlock();
    EXPECT_EQ(Requests("GlobalRegister"), 1);
    EXPECT_TRUE(Events().Service()->HasRegistered());
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    EXPECT_FALSE(event->IsRegistered());

    EXPECT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 900, false)));
    EXPECT_EQ(Requests("EventRegister"), 1);
    EXPECT_EQ(Requests("IncrementScore"), 1);
    EXPECT_TRUE(event->IsRegistered());
    EXPECT_EQ(MyScore(*event), 900);
    // An action that no event counts registers nothing and sends nothing.
    EXPECT_FALSE(Await(EventFacade::LogAction(EventActionType::PlayWord, {}, 5, false)));
    EXPECT_EQ(Requests("IncrementScore"), 1);
    EXPECT_EQ(EventFacade::HasRelevantAction(EventActionType::HighScoreEvent), event);

    // Refused by the service, the score is put back, so the next difference is taken from what the service has.
    _backend.InjectFault("IncrementScore", backend::Fault::Refuse, 1);
    EXPECT_FALSE(Await(Events().RecordScoreAction(EventActionType::HighScoreEvent, {}, 300, false)));
    EXPECT_EQ(MyScore(*event), 900);
    EXPECT_TRUE(Await(Events().RecordScoreAction(EventActionType::HighScoreEvent, {}, 50, true)));
    EXPECT_EQ(MyScore(*event), 50) << "an override replaces the score, even with a lower one";
}

TEST_F(GameEventManagerTest, TheUpdateFetchesOnlyBoardsOlderThanAMinute) {
    Unlock();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 10, false)));
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event->Leaderboard()) << "registering loads the board";
    RunFor(45s);
    EXPECT_EQ(Requests("RefreshEventLeaderboard"), 0);
    RunFor(30s);
    EXPECT_EQ(Requests("RefreshEventLeaderboard"), 1);
    EXPECT_EQ(event->Leaderboard()->Me->Score, 10);
}

} // namespace
} // namespace glimmer::test
