/*
 * Keeps one typed subscriber list per kind and subject behind a common base, and finds it by the
 * descriptor of the message that an envelope holds. Subscribing creates a list on first use;
 * delivery only looks it up.
 */
#include "events/EventBus.h"

#include "events/Envelope.h"

namespace glimmer {

void EventBus::UnsubscribeAll(const Object* owner) {
    for (const Lists* lists : {&_eventSubscriptions, &_eventSubjectSubscriptions}) {
        for (const auto& [key, list] : *lists) {
            list->Unsubscribe(owner);
        }
    }
}

void EventBus::DeliverByKind(const Message& envelope) const {
    Deliver(_eventSubscriptions, envelope, {});
}

void EventBus::DeliverBySubject(const Message& envelope, const std::string& subject) const {
    if (!subject.empty()) {
        Deliver(_eventSubjectSubscriptions, envelope, subject);
    }
}

std::unique_ptr<EventBus::AnyList>& EventBus::Slot(Lists& lists, const Descriptor& kind, std::string subject) const {
    // The lookup of the case throws before the map is touched, so a foreign kind leaves no entry
    // behind.
    return lists[{Envelope::CaseFor(_envelope, kind).message_type(), std::move(subject)}];
}

void EventBus::Deliver(const Lists& lists, const Message& envelope, const std::string& subject) {
    const Message* kind = Envelope::Content(envelope);
    if (!kind) {
        return;
    }
    if (const auto found = lists.find({kind->GetDescriptor(), subject}); found != lists.end()) {
        // The key's descriptor matches the type the list was made for, which makes its downcast
        // valid.
        found->second->Raise(*kind);
    }
}

} // namespace glimmer
