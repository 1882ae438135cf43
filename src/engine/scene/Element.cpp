/*
 * Connects a script's members to the named elements of its layout. Each binding enters itself in
 * its owner's list when constructed, and looks its name up in the script's declaration later,
 * which must be set by then. A missing element throws if it is required and otherwise leaves the
 * binding empty.
 */
#include "engine/scene/Element.h"

#include "engine/internal/ItemNode.h"
#include "engine/internal/Lifecycle.h"
#include "engine/internal/PrefabSource.h"
#include "engine/ui/Button.h"

#include <QQmlListReference>

namespace glimmer {

Binding::Binding(Behaviour* owner, const char* name, Presence presence)
    : _owner(owner), _name(name), _presence(presence) {
    // The list keeps the bare address, so a binding must stay where it was constructed.
    owner->Script().Bindings.push_back(this);
}

GameObject* Binding::FindObject() const {
    QObject* const found = _owner->Script().Declaration->Find(_name);
    const auto* const script = qobject_cast<ScriptItem*>(found);
    // A name may stand for a script, in which case the item that hosts it is meant.
    QQuickItem* const item = script ? script->Host() : qobject_cast<QQuickItem*>(found);
    if (!item) {
        NoteAbsent();
        return nullptr;
    }
    return &ItemNode::Of(*item).Primary();
}

std::vector<GameObject*> Binding::FindObjects() const {
    std::vector<GameObject*> objects;
    // A property that is a list gives its items in order. Any other name is taken as a container,
    // whose children are returned; an absent optional one gives an empty result.
    if (const QQmlListReference list(_owner->Script().Declaration, _name); list.isValid()) {
        for (qsizetype index = 0; index < list.count(); ++index) {
            auto* const item = qobject_cast<QQuickItem*>(list.at(index));
            if (!item) {
                Refuse("holds something that is no item");
            }
            objects.push_back(&ItemNode::Of(*item).Primary());
        }
    } else if (const GameObject* const container = FindObject()) {
        std::ranges::transform(container->Children(), std::back_inserter(objects), &Ref<GameObject>::Get);
    }
    return objects;
}

Prefab Binding::FindPrefab() const {
    auto* const component = qobject_cast<QQmlComponent*>(_owner->Script().Declaration->Find(_name));
    if (!component) {
        NoteAbsent();
        return {};
    }
    return Prefab(std::make_shared<PrefabSource>(component, _name));
}

void Binding::Hold(GameObject& element) const {
    _owner->Script().Held.push_back(Share(&element));
}

void Binding::NoteAbsent() const {
    if (_presence == Presence::Required) {
        Refuse("is missing");
    }
}

void Binding::Refuse(const char* reason) const {
    throw LayoutError(fmt::format("The element '{}' of {} {}", _name, _owner->ClassName(), reason));
}

// Only notes what to make and where; nothing is instantiated yet. Without an item as parent, the
// owner serves as container.
void OnDemand::Bind() {
    auto* const component = qobject_cast<QQmlComponent*>(_owner->Script().Declaration->Find(_name));
    if (!component) {
        NoteAbsent();
        return;
    }
    // A `Component` written among an item's children belongs to that item.
    auto* const container = qobject_cast<QQuickItem*>(component->parent());
    _prefab = Prefab(std::make_shared<PrefabSource>(component, _name));
    _container = container ? &ItemNode::Of(*container).Primary() : _owner;
}

void OnDemand::SetActive(bool active) {
    if (!_wasMade && active && _prefab && _container) {
        // Set before instantiating, so that a call from within does not make a second one. An
        // attempt that yields nothing is not repeated either, and hiding what was never shown
        // makes nothing.
        _wasMade = true;
        if (const Ref<GameObject> made = _prefab.Instantiate(*_container)) {
            _made = made;
            Hold(*made);
        }
    }
    if (_made) {
        _made->SetActive(active);
    }
}

void Tap::Bind() {
    GameObject* const target = FindObject();
    if (!target) {
        return;
    }
    // A button reports through its own `Clicked`; any other object is heard through its pointer's
    // taps.
    if (const Ref<Button> button = target->GetComponent<Button>()) {
        button->Clicked.Subscribe(_owner, _handler);
    } else {
        target->Pointer().Tapped.Subscribe(_owner, _handler);
    }
}

} // namespace glimmer
