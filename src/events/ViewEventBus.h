#pragma once

#include "engine/core/Task.h"
#include "events/EventBus.h"
#include "schema/view_events.pb.h"

namespace glimmer {

/// Tells what happened on the screen: first to `OnAnyEvent`, then to the subscribers of the event's kind, then to
/// those of its kind and subject. An error of a subscriber ends the delivery and reaches the raiser.
class ViewEventBus final : public Object, public EventBus {
public:
    ViewEventBus();

    /// Raises an event of this kind at once: `Raise(game::HomeTabShownViewEvent())`.
    void Raise(const google::protobuf::Message& kind);

    /// A delayed event is delivered at the end of the frame.
    void RaiseEvent(const game::ViewEvent& event, bool delay = false);

    Event<game::ViewEvent> OnAnyEvent;

private:
    Task<> BeginDelayRaiseEvent(game::ViewEvent event);
};

} // namespace glimmer
