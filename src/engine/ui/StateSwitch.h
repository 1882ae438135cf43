#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/scene/LayoutState.h"

#include <string_view>

namespace glimmer {

/// Shows one named group of objects at a time, and tells the layout which in `current`:
///
///     StateSwitch { id: result; cases: ({ won: [trophy, confetti], lost: tear, draw: [] }) }
///
/// Its cases are the states that it knows; a state whose looks follow `current` alone has an empty group. The empty
/// state shows no group. Any other is an error line, and shows none either, so that a misspelt state does not go
/// unnoticed. Code names the states through a `Switch`, or passes a name that its data gives.
class StateSwitch : public Behaviour {
public:
    /// Empty until one is set.
    std::string State() const { return _state.value_or(""); }
    /// Does nothing if that is the state already.
    void SetState(std::string_view state);
    /// Shows a state's objects whatever the state is, and does not remember it.
    void ApplyState(std::string_view state);
    bool HasState(std::string_view state) const;

    /// Cross-fades. What fades out stays active, but is transparent and takes no input.
    Task<> SetStateFade(std::string state, float fadeDuration);

    // A state is named by a constant of its kind, through the switch's `Switch`, and not spelt out where it is set.
    void SetState(const char*) = delete;
    void ApplyState(const char*) = delete;
    Task<> SetStateFade(const char*, float) = delete;

protected:
    void Awake() override;

private:
    struct Group {
        std::string Name;
        std::vector<GameObject*> Objects;
    };

    /// Read from the layout when first needed, which may be before it wakes.
    const std::vector<Group>& Groups() const;
    std::span<GameObject* const> ObjectsOf(std::string_view state) const;
    /// Tells whether it knows the state, and writes an error line if not.
    bool CheckKnown(std::string_view state) const;

    Elements<> _allObjects{this, "objects"};
    mutable std::optional<std::vector<Group>> _groups;
    std::optional<std::string> _state;
};

/// A `StateSwitch` of the layout, whose states are those of `Kind`:
///
///     Switch<Outcome> Result{this, "result"};
///     Result.Set(won ? Outcome::Won : Outcome::Lost);
template <class Kind>
class Switch final : Binding {
public:
    using State = LayoutState<Kind>;

    Switch(Behaviour* owner, const char* name, Presence presence = Presence::Required)
        : Binding(owner, name, presence) {}

    explicit operator bool() const { return _switch && !_switch->IsDestroyed(); }
    StateSwitch* Get() const { return *this ? _switch : nullptr; }
    StateSwitch* operator->() const { return &**this; }

    StateSwitch& operator*() const {
        if (!_switch) {
            throw MissingObjectError();
        }
        return *_switch;
    }

    void Set(State state) const { (*this)->SetState(state.Name()); }
    /// Shows no group.
    void Clear() const { (*this)->SetState(std::string_view()); }
    Task<> Fade(State state, float seconds) const { return (*this)->SetStateFade(std::string(state.Name()), seconds); }
    bool Is(State state) const { return state == (*this)->State(); }

private:
    void Bind() override {
        if (const GameObject* found = FindObject()) {
            _switch = found->GetComponent<StateSwitch>().Get();
            if (!_switch) {
                Refuse("is of another kind");
            }
            Hold(*_switch);
        }
    }

    StateSwitch* _switch = nullptr;
};

/// A list of the layout's `StateSwitch`es whose states are those of `Kind`.
template <class Kind>
class Switches final {
public:
    using State = LayoutState<Kind>;

    Switches(Behaviour* owner, const char* name, Presence presence = Presence::Required)
        : _switches(owner, name, presence) {}

    auto begin() const { return _switches.begin(); }
    auto end() const { return _switches.end(); }
    int Count() const { return _switches.Count(); }

    /// A bad index throws.
    void Set(int index, State state) const { At(index).SetState(state.Name()); }
    bool Is(int index, State state) const { return state == At(index).State(); }

private:
    StateSwitch& At(int index) const { return *_switches[static_cast<std::size_t>(index)]; }

    Elements<StateSwitch> _switches;
};

/// Sets the state if the switch is there.
template <class Kind>
void SafeSetState(const Switch<Kind>& target, LayoutState<Kind> state) {
    if (target) {
        target.Set(state);
    }
}

} // namespace glimmer
