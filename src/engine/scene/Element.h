#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"

// Members by which a `Behaviour` names what it needs from its layout:
//
//     Element<TextLabel> HeaderText{this, "headerText"};
//     Tap _ok{this, "okButton", &AlertDialog::OnOkClicked};
//
// A name is a property of the layout's `Script`, an id in the file that holds the `Script`, or a property of its item,
// such as a `DialogFrame`'s `titleLabel`.

namespace glimmer {

enum class Presence { Required, Optional };

class Binding {
public:
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    /// Throws `LayoutError` when the layout lacks a required element, or it is of another kind.
    virtual void Bind() = 0;

protected:
    Binding(Behaviour* owner, const char* name, Presence presence);
    ~Binding() = default;

    /// Null for an absent optional element.
    GameObject* FindObject() const;
    /// The items of a list property, or the children of the named item.
    std::vector<GameObject*> FindObjects() const;
    Prefab FindPrefab() const;
    /// Keeps an element in memory for as long as the owner is.
    void Hold(GameObject& element) const;
    void NoteAbsent() const;
    [[noreturn]] void Refuse(const char* reason) const;

    Behaviour* _owner;
    const char* _name;
    Presence _presence;
};

/// One element. It tests false when it is absent or destroyed. A destroyed one may still be used, to no effect; using
/// an absent one throws.
template <class T = GameObject>
class Element final : Binding {
public:
    Element(Behaviour* owner, const char* name, Presence presence = Presence::Required)
        : Binding(owner, name, presence) {}

    explicit operator bool() const { return _object && !_object->IsDestroyed(); }
    T* Get() const { return *this ? _object : nullptr; }
    T* operator->() const { return &**this; }
    operator T&() const { return **this; }

    T& operator*() const {
        if (!_object) {
            throw MissingObjectError();
        }
        return *_object;
    }

    template <class U>
        requires std::convertible_to<T*, U*>
    operator Ref<U>() const {
        return Get();
    }

private:
    void Bind() override {
        if (const GameObject* found = FindObject()) {
            _object = found->GetComponent<T>().Get();
            if (!_object) {
                Refuse("is of another kind");
            }
            Hold(*_object);
        }
    }

    T* _object = nullptr;
};

/// Several elements: a list property of the `Script`, or those children of the named item that are a `T`.
template <class T = GameObject>
class Elements final : Binding {
public:
    Elements(Behaviour* owner, const char* name, Presence presence = Presence::Required)
        : Binding(owner, name, presence) {}

    auto begin() const { return _objects.begin(); }
    auto end() const { return _objects.end(); }
    std::size_t size() const { return _objects.size(); }
    bool empty() const { return _objects.empty(); }
    int Count() const { return static_cast<int>(size()); }

    /// A bad index throws.
    T* operator[](std::size_t index) const { return _objects.at(index); }

private:
    void Bind() override {
        for (const GameObject* found : FindObjects()) {
            if (T* object = found->GetComponent<T>().Get()) {
                _objects.push_back(object);
                Hold(*object);
            }
        }
    }

    std::vector<T*> _objects;
};

/// A `Component` of the layout, to make copies of.
class Template final : public Prefab, Binding {
public:
    Template(Behaviour* owner, const char* name, Presence presence = Presence::Required)
        : Binding(owner, name, presence) {}

private:
    void Bind() override { static_cast<Prefab&>(*this) = FindPrefab(); }
};

/// An element that few copies of a layout show, such as a tag on a list's cell: the layout declares it as a `Component`
/// with the element's id, and it is made, as the last child of the item that declares that, when it is first shown.
/// Until then a copy of the layout makes none of its objects, bindings or texts. It tests false until it is made, and
/// after it is destroyed.
class OnDemand final : Binding {
public:
    OnDemand(Behaviour* owner, const char* name, Presence presence = Presence::Optional)
        : Binding(owner, name, presence) {}

    explicit operator bool() const { return static_cast<bool>(_made); }
    /// Null until it is made.
    GameObject* Get() const { return _made.Get(); }
    /// Shows it, made now if it was not, or hides it; hiding one that was never made makes nothing, and so does
    /// either where the layout has none.
    void SetActive(bool active);

private:
    void Bind() override;

    Prefab _prefab;
    Ref<GameObject> _container;
    Ref<GameObject> _made;
    bool _wasMade = false;
};

/// Calls a member function when an element is tapped: a button, or any other item. The function may return a task.
class Tap final : Binding {
public:
    template <class Owner, class Handler>
    Tap(Owner* owner, const char* name, Handler handler, Presence presence = Presence::Required)
        : Binding(owner, name, presence), _handler(Guarded(owner, std::move(handler))) {}

private:
    void Bind() override;

    std::function<void()> _handler;
};

} // namespace glimmer
