/*
 * Forwards reported actions to the event manager in the service locator and looks up whether a
 * visible event scores an action. While that manager's slot is empty, reports answer false and the
 * lookup answers null, so callers need no check of their own.
 */
#include "game/events/EventFacade.h"

#include "game/events/GameEventManager.h"

namespace glimmer::EventFacade {

Task<bool> LogAction(EventActionType action, EventActionValues actionValues, int scoreAmount, bool overrideScore) {
    // Registration is awaited first because scoring skips events the player is not registered in;
    // the other way round, the action that enters an event would not score there. The values are
    // copied here, as the scoring call still needs them.
    const bool registered = co_await LogRegistrationAction(action, actionValues);
    const bool scored = co_await LogScoreAction(action, actionValues, scoreAmount, overrideScore);
    co_return scored || registered;
}

Task<bool> LogRegistrationAction(EventActionType action, EventActionValues actionValues) {
    if (!ServiceLocator::Events) {
        co_return false;
    }
    co_return co_await ServiceLocator::Events->RecordRegistrationAction(action, std::move(actionValues));
}

Task<bool> LogScoreAction(EventActionType action, EventActionValues actionValues, int scoreAmount, bool overrideScore) {
    if (!ServiceLocator::Events) {
        co_return false;
    }
    co_return co_await ServiceLocator::Events->RecordScoreAction(action, std::move(actionValues), scoreAmount,
                                                                 overrideScore);
}

EventInstancePtr HasRelevantAction(EventActionType actionType, const EventActionValues& actionValues) {
    if (!ServiceLocator::Events) {
        return nullptr;
    }
    // Registration is not tested, so an event the player could still join also matches.
    for (const EventInstancePtr& event : ServiceLocator::Events->GetActiveEvents()) {
        for (const EventAction& action : event->Configuration.Scoring.ScoringActions) {
            if (action.ActionType == actionType &&
                GameEventManager::ActionMeetsRequirements(actionType, actionValues, action)) {
                return event;
            }
        }
    }
    return nullptr;
}

} // namespace glimmer::EventFacade
