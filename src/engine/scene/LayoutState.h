#pragma once

#include "engine/scene/GameObject.h"

#include <ostream>
#include <string_view>

namespace glimmer {

/// A state that a layout knows by name: a case of a `StateSwitch`, or a value of a property that the layout looks at.
/// It is typed by its `Kind`, so that the states of one switch cannot be given to another. A kind lists its states as
/// constants:
///
///     struct Outcome : LayoutStates<Outcome> {
///         static constexpr State Won{"won"}, Lost{"lost"};
///     };
template <class Kind>
class LayoutState {
public:
    /// The empty state, which shows no group of a switch.
    constexpr LayoutState() = default;
    consteval explicit LayoutState(const char* name) : _name(name) {}

    std::string_view Name() const { return _name; }

    /// For a layout's property that holds the state, as `Set("look", Outcome::Won)`.
    operator LayoutValue() const { return std::string(_name); }

    friend bool operator==(LayoutState a, LayoutState b) { return a.Name() == b.Name(); }
    friend bool operator==(LayoutState state, std::string_view name) { return state.Name() == name; }
    friend std::ostream& operator<<(std::ostream& out, LayoutState state) { return out << '"' << state._name << '"'; }

private:
    const char* _name = "";
};

/// The base of a kind of states, which gives it `State` to declare them with.
template <class Kind>
struct LayoutStates {
    using State = LayoutState<Kind>;
};

} // namespace glimmer
