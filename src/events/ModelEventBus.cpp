/*
 * Holds events back while a command runs: OnPreCommandExecute empties the queue, RaiseEvent fills
 * it, and OnPostCommandExecute moves it into the result. Subscribers hear of them when the
 * result's events are given to RaiseEventsNow.
 */
#include "events/ModelEventBus.h"

#include "schema/player_command.pb.h"

namespace glimmer {

ModelEventBus::ModelEventBus() : EventBus(*game::ModelEvent::descriptor()) {}

void ModelEventBus::Reset() {
    ClearKindSubscriptions();
    _eventQueue.clear();
}

void ModelEventBus::RaiseEvent(game::ModelEvent event) {
    _eventQueue.push_back(std::move(event));
}

void ModelEventBus::OnPreCommandExecute() {
    _eventQueue.clear();
}

void ModelEventBus::OnPostCommandExecute(const game::PlayerCommand& command, game::PlayerCommandResult& result) {
    // Events keep the order in which they were raised.
    for (game::ModelEvent& event : _eventQueue) {
        event.set_raised_by_command(command.header().command_id());
        *result.add_model_events() = std::move(event);
    }
    _eventQueue.clear();
}

void ModelEventBus::RaiseEventsNow(const google::protobuf::RepeatedPtrField<game::ModelEvent>& events) const {
    for (const game::ModelEvent& event : events) {
        // Both deliveries of one event come before the next event, kind first.
        DeliverByKind(event);
        DeliverBySubject(event, event.subject());
    }
}

void ModelEventBus::ProcessEvent(const game::ModelEvent& event) const {
    DeliverByKind(event);
}

} // namespace glimmer
