/*
 * Each shorthand builds the message of its kind, fills in its text field if it has one, and passes
 * it to the shared view event bus. Delivery happens inside the call, so subscribers have run by
 * the time it returns.
 */
#include "events/ViewEvents.h"

#include "base/ServiceLocator.h"
#include "events/ViewEventBus.h"

namespace glimmer {

void SubmitWordViewEvent::Raise(const std::string& word) {
    game::SubmitWordViewEvent event;
    event.set_word_submitted(word);
    ServiceLocator::ViewEvents->Raise(event);
}

void ButtonClickedViewEvent::Raise(const std::string& buttonKey) {
    // A click without a bus is dropped, not kept for later. The other shorthands use the bus
    // unchecked, so it has to exist before they are called.
    if (!ServiceLocator::ViewEvents) {
        return;
    }
    game::ButtonClickedViewEvent event;
    event.set_button_id(buttonKey);
    ServiceLocator::ViewEvents->Raise(event);
}

void ScreenShownViewEvent::Raise(const std::string& screenId) {
    game::ScreenShownViewEvent event;
    event.set_screen_id(screenId);
    ServiceLocator::ViewEvents->Raise(event);
}

void StagedWordViewEvent::Raise(const std::string& word) {
    game::StagedWordViewEvent event;
    event.set_word_staged(word);
    ServiceLocator::ViewEvents->Raise(event);
}

void RemoteConfigUpdatedViewEvent::Raise() {
    ServiceLocator::ViewEvents->Raise(game::RemoteConfigUpdatedViewEvent());
}

void SwappedLettersViewEvent::Raise() {
    ServiceLocator::ViewEvents->Raise(game::SwappedLettersViewEvent());
}

void SubmitWordCompletedViewEvent::Raise() {
    ServiceLocator::ViewEvents->Raise(game::SubmitWordCompletedViewEvent());
}

void ExtraLetterPowerUpViewEvent::Raise() {
    ServiceLocator::ViewEvents->Raise(game::ExtraLetterPowerUpViewEvent());
}

} // namespace glimmer
