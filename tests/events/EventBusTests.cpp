/*
 * Tests the view and model event buses by having handlers write strings into a Listener's log and
 * comparing that log with the expected order. Handlers are added under an owner pointer, events
 * are raised at once or delayed, and Take empties the log between steps, so that an expectation
 * covers only what was raised since the last one. The view tests get a new bus and Listener from
 * their fixture, while the model test builds its own.
 */
#include "base/ServiceLocator.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "events/ViewEvents.h"
#include "support/game/GameTest.h"

namespace glimmer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Serves both as the owner pointer given to Subscribe and as the log of what was heard. Heard
// keeps the order of the calls, which is what the tests compare.
struct Listener : Object {
    void OnScreen(const game::ScreenShownViewEvent& event) { Heard.push_back(event.screen_id()); }
    // Makes a handler that ignores the event and logs a fixed text. The text is copied into the
    // handler but the listener is held by pointer, so the listener must outlive any call.
    auto Note(std::string text) {
        return [this, text] { Heard.push_back(text); };
    }
    std::vector<std::string> Take() { return std::exchange(Heard, {}); }

    std::vector<std::string> Heard;
};

game::ViewEvent ScreenShown(const std::string& screenId, const std::string& subject = {}) {
    game::ViewEvent event;
    event.set_subject(subject);
    event.mutable_screen_shown()->set_screen_id(screenId);
    return event;
}

class ViewEventBusTest : public test::GameTest {
protected:
    using Shown = game::ScreenShownViewEvent;

    std::shared_ptr<ViewEventBus> _bus = std::make_shared<ViewEventBus>();
    Listener _listener;
};

// The subscriptions are made in the reverse of the expected order, so the log can only come from
// the order of the stages.
TEST_F(ViewEventBusTest, DeliversToTheCatchAllThenTheKindThenTheExactSubject) {
    _bus->Subscribe<Shown>("tab", &_listener, _listener.Note("subject"));
    // This text never appears in the log: even "Lobby", raised with an empty subject, reaches only
    // the catch-all and the kind.
    _bus->Subscribe<Shown>("", &_listener, _listener.Note("empty subject"));
    _bus->Subscribe<Shown>(&_listener, &Listener::OnScreen);
    _bus->Subscribe<game::HomeTabShownViewEvent>(&_listener, _listener.Note("home"));
    _bus->OnAnyEvent.Subscribe(&_listener, _listener.Note("any"));

    _bus->RaiseEvent(ScreenShown("Game", "tab"));
    EXPECT_THAT(_listener.Take(), ElementsAre("any", "Game", "subject"));
    // Subjects match by case, so "Tab" misses the handler for "tab".
    _bus->RaiseEvent(ScreenShown("Game", "Tab"));
    _bus->RaiseEvent(ScreenShown("Lobby"));
    EXPECT_THAT(_listener.Take(), ElementsAre("any", "Game", "any", "Lobby"));
    _bus->Raise(game::HomeTabShownViewEvent());
    // An event with no kind set still reaches the catch-all, hence the last "any".
    _bus->RaiseEvent({});
    EXPECT_THAT(_listener.Take(), ElementsAre("any", "home", "any"));
}

// The same handler is added twice for one owner, and one Unsubscribe takes away one entry, so
// "first" is heard once and not twice. The subject entry needs its own call, and the other owner's
// equal handler stays throughout.
TEST_F(ViewEventBusTest, RemovesByOwnerAndHandlerOneEntryAtATime) {
    Listener other;
    _bus->Subscribe<Shown>(&other, &Listener::OnScreen);
    _bus->Subscribe<Shown>(&_listener, &Listener::OnScreen);
    _bus->Subscribe<Shown>(&_listener, &Listener::OnScreen);
    _bus->Subscribe<Shown>("tab", &_listener, &Listener::OnScreen);

    _bus->Unsubscribe<Shown>(&_listener, &Listener::OnScreen);
    _bus->Unsubscribe<Shown>("tab", &_listener, &Listener::OnScreen);
    _bus->RaiseEvent(ScreenShown("first", "tab"));
    _bus->UnsubscribeAll(&_listener);
    _bus->RaiseEvent(ScreenShown("second"));

    EXPECT_THAT(_listener.Heard, ElementsAre("first"));
    EXPECT_THAT(other.Heard, ElementsAre("first", "second"));
}

// The catch-all adds two kind handlers before the kind stage begins, so both run for "first". The
// first of them removes both and adds "late", but the stage already has its list: OnScreen still
// logs "first", and "late" waits for the second event.
TEST_F(ViewEventBusTest, EachStageTakesItsListWhenItBegins) {
    _bus->OnAnyEvent.Subscribe(&_listener, [&] {
        _bus->OnAnyEvent.Unsubscribe(&_listener);
        _bus->Subscribe<Shown>(&_listener, [&] {
            _bus->Unsubscribe<Shown>(&_listener);
            _bus->Subscribe<Shown>(&_listener, _listener.Note("late"));
        });
        _bus->Subscribe<Shown>(&_listener, &Listener::OnScreen);
    });

    _bus->RaiseEvent(ScreenShown("first"));
    _bus->RaiseEvent(ScreenShown("second"));

    EXPECT_THAT(_listener.Heard, ElementsAre("first", "late"));
}

TEST_F(ViewEventBusTest, ADelayedEventFollowsTheImmediateOnesOfItsFrame) {
    _bus->Subscribe<Shown>(&_listener, &Listener::OnScreen);

    // The flag holds the event back until frames run, so it arrives after one raised later without
    // it.
    _bus->RaiseEvent(ScreenShown("delayed"), true);
    _bus->RaiseEvent(ScreenShown("immediate"));
    test::RunFrames();

    EXPECT_THAT(_listener.Heard, ElementsAre("immediate", "delayed"));
}

// The throwing handler is subscribed first, so an empty log shows that the one behind it was never
// reached. An immediate raise passes the exception to the caller; a delayed one has no caller
// left, and the error is collected with TookError after the frames.
TEST_F(ViewEventBusTest, AFailingSubscriberEndsTheDelivery) {
    _bus->Subscribe<Shown>(&_listener, [] { throw std::runtime_error("broken view"); });
    _bus->Subscribe<Shown>(&_listener, &Listener::OnScreen);

    EXPECT_THROW(_bus->RaiseEvent(ScreenShown("immediate")), std::runtime_error);
    _bus->RaiseEvent(ScreenShown("delayed"), true);
    test::RunFrames(2);

    EXPECT_TRUE(TookError("broken view"));
    EXPECT_THAT(_listener.Heard, IsEmpty());
}

TEST_F(ViewEventBusTest, RefusesTheKindsOfTheOtherBus) {
    EXPECT_THROW(_bus->Subscribe<game::LevelUpModelEvent>(&_listener, [] {}), std::invalid_argument);
    EXPECT_THROW(_bus->Raise(game::LevelUpModelEvent()), std::invalid_argument);
}

// With no bus in the ServiceLocator, a button's raise is dropped without an error and is not
// replayed later, so "early" is missing from the log. A screen's raise throws instead.
TEST_F(ViewEventBusTest, OnlyAButtonMayRaiseBeforeThereIsABus) {
    _bus->Subscribe<game::ButtonClickedViewEvent>(&_listener, [this](const game::ButtonClickedViewEvent& event) {
        _listener.Heard.push_back(event.button_id());
    });

    ButtonClickedViewEvent::Raise("early");
    EXPECT_THROW(ScreenShownViewEvent::Raise("Game"), std::logic_error);
    ServiceLocator::ViewEvents = _bus;
    ButtonClickedViewEvent::Raise("play");

    EXPECT_THAT(_listener.Heard, ElementsAre("play"));
}

// RaiseEventsNow serves the kind before the subject, whatever the order of subscribing.
// ProcessEvent reaches the kind handler alone, and Reset drops that handler but keeps the one
// bound to subject "7".
TEST(ModelEventBus, SubjectSubscriptionsComeSecondAndSurviveAReset) {
    ModelEventBus bus;
    Listener listener;
    bus.Subscribe<game::ResourceChangedModelEvent>("7", &listener, listener.Note("subject"));
    bus.Subscribe<game::ResourceChangedModelEvent>(&listener, listener.Note("kind"));
    google::protobuf::RepeatedPtrField<game::ModelEvent> events;
    events.Add()->set_subject("7");
    // Called for its side effect: it selects the event's kind, with an empty body.
    events[0].mutable_resource_changed();

    bus.RaiseEventsNow(events);
    EXPECT_THAT(listener.Take(), ElementsAre("kind", "subject"));
    bus.ProcessEvent(events[0]);
    EXPECT_THAT(listener.Take(), ElementsAre("kind"));
    bus.Reset();
    bus.RaiseEventsNow(events);
    EXPECT_THAT(listener.Take(), ElementsAre("subject"));
}

} // namespace
} // namespace glimmer
