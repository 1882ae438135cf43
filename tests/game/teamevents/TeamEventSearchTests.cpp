/*
 * Checks which event GameEventManager::FirstEventOf picks from a list by scope, by registered
 * action and by the deployment the game runs on. The list is fixed, and each test sets the
 * deployment before it searches, because the search reads the current settings and is not handed
 * them.
 */
#include "common/DeploymentSettings.h"
#include "game/events/GameEventManager.h"
#include "support/game/GameTest.h"

namespace glimmer::test {
namespace {

using Scope = EventScopeConfiguration::EventType;

// Fills in just what the search is tested on: the name, the scope and a single registration
// action.
EventInstancePtr Event(int64_t id, std::string templateName, Scope scope, EventActionType registration) {
    auto event = std::make_shared<EventInstance>();
    event->UniqueId = id;
    event->TemplateName = std::move(templateName);
    event->Configuration.Scope.Type = scope;
    event->Configuration.Registration.RegistrationActions.push_back({.ActionType = registration});
    return event;
}

class TeamEventSearch : public GameTest {
protected:
    static void Deploy(std::string envName, bool isReleaseBuild) {
        // Starts from the current settings and replaces two fields, so the rest stay as they were.
        // A search made afterwards sees the change.
        DeploymentSettings settings = DeploymentSettings::Current();
        settings.EnvName = std::move(envName);
        settings.IsReleaseBuild = isReleaseBuild;
        DeploymentSettings::SetCurrent(settings);
    }

    // The order counts, as the first match wins. Event 2 has the scope of event 3 but registers
    // another action, and event 4 differs from event 1 only in its id and the "_dev" in its name.
    const std::vector<EventInstancePtr> _events{
        Event(1, "team_event_best", Scope::TeamEventBest, EventActionType::TeamEventBest),
        Event(2, "team_event_total", Scope::TeamEventTotal, EventActionType::HighScoreEvent),
        Event(3, "team_event_total", Scope::TeamEventTotal, EventActionType::TeamEventTotal),
        Event(4, "team_event_best_dev", Scope::TeamEventBest, EventActionType::TeamEventBest),
    };
};

TEST_F(TeamEventSearch, TheFirstEventOfTheScopeThatRegistersTheActionIsFound) {
    Deploy("prod", true);
    // Events 1 and 4 both match here, and 1 comes first in the list.
    EXPECT_EQ(GameEventManager::FirstEventOf(_events, Scope::TeamEventBest, EventActionType::TeamEventBest)->UniqueId,
              1);
    EXPECT_EQ(GameEventManager::FirstEventOf(_events, Scope::TeamEventTotal, EventActionType::TeamEventTotal)->UniqueId,
              3)
        << "one that registers another action is passed over";
    // No match gives an empty pointer, so callers have to test the result before they use it.
    EXPECT_FALSE(GameEventManager::FirstEventOf(_events, Scope::HighScore, EventActionType::TeamEventBest));
    EXPECT_FALSE(GameEventManager::FirstEventOf({}, Scope::TeamEventBest, EventActionType::TeamEventBest));
}

TEST_F(TeamEventSearch, ADevelopmentBuildOnADevelopmentDeploymentSeesOnlyItsOwnEvents) {
    Deploy("dev", false);
    EXPECT_EQ(GameEventManager::FirstEventOf(_events, Scope::TeamEventBest, EventActionType::TeamEventBest)->UniqueId,
              4);
    // Event 3 would match, but its name lacks the "_dev" that this deployment asks for, and the
    // search does not fall back to it.
    EXPECT_FALSE(GameEventManager::FirstEventOf(_events, Scope::TeamEventTotal, EventActionType::TeamEventTotal));
    Deploy("dev", true);
    EXPECT_EQ(GameEventManager::FirstEventOf(_events, Scope::TeamEventBest, EventActionType::TeamEventBest)->UniqueId,
              1)
        << "a release build sees every event";
}

} // namespace
} // namespace glimmer::test
