#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

/// Shows one named group of objects at a time. A state without a group hides them all.
///
///     StateSwitch { id: result; cases: ({ won: [trophy, confetti], lost: tear }) }
class StateSwitch : public Behaviour {
public:
    /// Empty until one is set.
    std::string State() const { return _state.value_or(""); }
    /// Does nothing if that is the state already.
    void SetState(const std::string& state);
    /// Shows a state's objects whatever the state is, and does not remember it.
    void ApplyState(const std::string& state);
    bool HasState(const std::string& state) const;

    /// Cross-fades. What fades out stays active, but is transparent and takes no input.
    Task<> SetStateFade(std::string state, float fadeDuration);

protected:
    void Awake() override;

private:
    struct StateSwitchObjects {
        std::string Name;
        std::vector<GameObject*> Objects;
    };

    std::span<GameObject* const> ObjectsOf(const std::string& state) const;

    Elements<> _allObjects{this, "objects"};
    std::vector<StateSwitchObjects> _groups;
    std::optional<std::string> _state;
};

} // namespace glimmer
