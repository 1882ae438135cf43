/*
 * Packs a raised message into a view event and delivers it synchronously, or repeats the same
 * delivery from a coroutine at the end of the frame.
 */
#include "events/ViewEventBus.h"

#include "engine/core/Waits.h"
#include "events/Envelope.h"

namespace glimmer {

ViewEventBus::ViewEventBus() : EventBus(*game::ViewEvent::descriptor()) {}

void ViewEventBus::Raise(const google::protobuf::Message& kind) {
    game::ViewEvent event;
    Envelope::SetContent(event, kind);
    RaiseEvent(event);
}

void ViewEventBus::RaiseEvent(const game::ViewEvent& event, bool delay) {
    if (delay) {
        WrapErrors(BeginDelayRaiseEvent(event));
        return;
    }
    OnAnyEvent.Raise(event);
    DeliverByKind(event);
    DeliverBySubject(event, event.subject());
}

// Taken by value, so the coroutine still has its event after the raiser's reference is gone.
Task<> ViewEventBus::BeginDelayRaiseEvent(game::ViewEvent event) {
    co_await EndOfFrame();
    RaiseEvent(event);
}

} // namespace glimmer
