/*
 * Lets a tutorial step wait until the player's views raise one of the events it lists. BeginWatch
 * subscribes to the bus, each raised event is tested by Match, and the first that fits ends the
 * watch and then calls back. The stored callback doubles as the sign that a watch is under way.
 */
#include "meta/tutorial/ViewEventCriteria.h"

#include "base/ServiceLocator.h"
#include "common/Text.h"
#include "events/Envelope.h"
#include "events/ViewEventBus.h"

namespace glimmer {
namespace {

bool CarriesWantedValue(const game::ViewEvent& event, const game::UXScriptValidViewEvent& entry) {
    const std::string& wanted = entry.event_criteria();
    switch (event.ViewEventType_case()) {
    case game::ViewEvent::kWordSubmitted:
        return EqualsIgnoreCase(event.word_submitted().word_submitted(), wanted);
    case game::ViewEvent::kButtonClicked:
        return EqualsIgnoreCase(event.button_clicked().button_id(), wanted);
    // Unlike the other values, a command name must agree in upper and lower case too.
    case game::ViewEvent::kCommandEnqueued:
        return event.command_enqueued().command_name() == wanted;
    case game::ViewEvent::kPopupOpened:
        return EqualsIgnoreCase(event.popup_opened().popup_name(), wanted);
    case game::ViewEvent::kScreenShown:
        return EqualsIgnoreCase(event.screen_shown().screen_id(), wanted);
    // Either of two words will do; an empty second one is passed over, so that it cannot match an
    // empty staged word.
    case game::ViewEvent::kStagedWord: {
        const std::string& word = event.staged_word().word_staged();
        const std::string& second = entry.event_sub_criteria();
        return EqualsIgnoreCase(word, wanted) || (!second.empty() && EqualsIgnoreCase(word, second));
    }
    // Other kinds have no value to compare, so the wanted value is ignored and the kind alone
    // decides.
    default:
        return true;
    }
}

} // namespace

void ViewEventCriteria::BeginWatch(std::function<void()> achieved) {
    _achieved = std::move(achieved);
    ServiceLocator::ViewEvents->OnAnyEvent.Subscribe(this, &ViewEventCriteria::OnViewEventRaised);
}

void ViewEventCriteria::EndWatch() {
    _achieved = nullptr;
    ServiceLocator::ViewEvents->OnAnyEvent.Unsubscribe(this);
}

bool ViewEventCriteria::Match(const game::ViewEvent& event) const {
    const std::string kind = Envelope::CaseName(event);
    return std::ranges::any_of(_criteria.events(), [&](const game::UXScriptValidViewEvent& entry) {
        return entry.event_name() == kind && (entry.event_criteria().empty() || CarriesWantedValue(event, entry));
    });
}

void ViewEventCriteria::OnViewEventRaised(const game::ViewEvent& event) {
    // A delivery that was already under way still arrives after the watch has ended.
    if (_achieved && Match(event)) {
        // EndWatch clears the member, so the callback is moved to a local first. It runs last, so
        // a new watch that it begins on this object is not ended here.
        const std::function<void()> achieved = std::move(_achieved);
        EndWatch();
        achieved();
    }
}

std::shared_ptr<IAdvancementCriteria> ExtractAdvancementCriteria(const game::UXScriptAction& step) {
    return step.has_view_event() ? std::make_shared<ViewEventCriteria>(step.view_event()) : nullptr;
}

} // namespace glimmer
