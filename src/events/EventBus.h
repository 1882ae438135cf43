#pragma once

#include "engine/core/Event.h"

#include <google/protobuf/message.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace glimmer {

/// The subscribers of model events or view events, by kind and by kind and subject. A kind is named by its message:
///
///     bus.Subscribe<game::ScreenShownViewEvent>(this, &Hud::OnScreenShown);
///
/// A handler takes that message or nothing. Order, snapshots and lifetimes are those of `Event`.
class EventBus {
public:
    template <class Kind, class Owner, class Handler>
    void Subscribe(Owner* owner, Handler handler) {
        SubscribersOf<Kind>(_eventSubscriptions, {}).Subscribe(owner, std::move(handler));
    }

    /// For the events of the kind whose subject is exactly this one.
    template <class Kind, class Owner, class Handler>
    void Subscribe(std::string subjectId, Owner* owner, Handler handler) {
        SubscribersOf<Kind>(_eventSubjectSubscriptions, std::move(subjectId)).Subscribe(owner, std::move(handler));
    }

    /// Ends the newest subscription of the member function to the kind; without one, all that the owner has to it.
    template <class Kind, class... Method>
    void Unsubscribe(const Object* owner, Method... method) {
        SubscribersOf<Kind>(_eventSubscriptions, {}).Unsubscribe(owner, method...);
    }

    template <class Kind, class... Method>
    void Unsubscribe(std::string subjectId, const Object* owner, Method... method) {
        SubscribersOf<Kind>(_eventSubjectSubscriptions, std::move(subjectId)).Unsubscribe(owner, method...);
    }

    /// Ends the owner's subscriptions to every kind and subject.
    void UnsubscribeAll(const Object* owner);

protected:
    using Message = google::protobuf::Message;
    using Descriptor = google::protobuf::Descriptor;

    explicit EventBus(const Descriptor& envelope) : _envelope(envelope) {}
    ~EventBus() = default;

    void DeliverByKind(const Message& envelope) const;
    void DeliverBySubject(const Message& envelope, const std::string& subject) const;
    void ClearKindSubscriptions() { _eventSubscriptions.clear(); }

private:
    struct AnyList {
        virtual ~AnyList() = default;
        virtual void Raise(const Message& kind) const = 0;
        virtual void Unsubscribe(const Object* owner) = 0;
    };

    template <class Kind>
    struct List final : AnyList {
        void Raise(const Message& kind) const override { Subscribers.Raise(static_cast<const Kind&>(kind)); }
        void Unsubscribe(const Object* owner) override { Subscribers.Unsubscribe(owner); }

        Event<Kind> Subscribers;
    };

    /// By kind and subject.
    using Lists = std::map<std::pair<const Descriptor*, std::string>, std::unique_ptr<AnyList>>;

    template <class Kind>
    Event<Kind>& SubscribersOf(Lists& lists, std::string subject) {
        std::unique_ptr<AnyList>& list = Slot(lists, *Kind::descriptor(), std::move(subject));
        if (!list) {
            list = std::make_unique<List<Kind>>();
        }
        return static_cast<List<Kind>&>(*list).Subscribers;
    }

    /// Throws for a message that is no kind of this bus.
    std::unique_ptr<AnyList>& Slot(Lists& lists, const Descriptor& kind, std::string subject) const;
    static void Deliver(const Lists& lists, const Message& envelope, const std::string& subject);

    const Descriptor& _envelope;
    Lists _eventSubscriptions;
    Lists _eventSubjectSubscriptions;
};

} // namespace glimmer
