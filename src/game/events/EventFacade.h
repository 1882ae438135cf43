#pragma once

#include "engine/core/Task.h"
#include "services/social/events/EventRecords.h"

/// The one door through which play reports actions to timed events, without knowing which events run.
namespace glimmer::EventFacade {

/// Registers for the events that this action enters, then scores it in those that count it. True when either did.
Task<bool> LogAction(EventActionType action, EventActionValues actionValues, int scoreAmount, bool overrideScore);
Task<bool> LogRegistrationAction(EventActionType action, EventActionValues actionValues);
Task<bool> LogScoreAction(EventActionType action, EventActionValues actionValues, int scoreAmount, bool overrideScore);

/// The first running event that scores this action, or null.
EventInstancePtr HasRelevantAction(EventActionType actionType, const EventActionValues& actionValues = {});

} // namespace glimmer::EventFacade
