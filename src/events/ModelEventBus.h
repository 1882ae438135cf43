#pragma once

#include "events/EventBus.h"
#include "schema/model_events.pb.h"

#include <vector>

namespace game {
class PlayerCommand;
class PlayerCommandResult;
} // namespace game

namespace glimmer {

/// A player's model events. They wait in a queue while their command runs, travel in its result, and reach the
/// subscribers once the whole batch has run. One raised outside a command reaches nobody.
class ModelEventBus final : public EventBus {
public:
    ModelEventBus();

    /// Drops the queue and the subscriptions by kind. Those by subject stay.
    void Reset();

    /// Commands raise through events/ModelEvents.h.
    void RaiseEvent(game::ModelEvent event);

    void OnPreCommandExecute();
    /// Stamps the queued events with the command's id and moves them into its result.
    void OnPostCommandExecute(const game::PlayerCommand& command, game::PlayerCommandResult& result);

    /// An error of a subscriber ends the delivery and reaches the caller.
    void RaiseEventsNow(const google::protobuf::RepeatedPtrField<game::ModelEvent>& events) const;
    /// Delivers to the subscribers of the kind only.
    void ProcessEvent(const game::ModelEvent& event) const;

private:
    std::vector<game::ModelEvent> _eventQueue;
};

} // namespace glimmer
