/*
 * Shows one named group of layout objects and hides the others, at once through ApplyState or over
 * time through SetStateFade. SetState adds the memory of the current state and skips a repeat. The
 * groups are cut from one flat list of objects on first use and kept from then on.
 */
#include "engine/ui/StateSwitch.h"

#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"

namespace glimmer {
namespace {

constexpr Logger Log{"StateSwitch"};

/// Tells whether there was anything to fade.
bool Fade(GameObject& object, bool visible, float duration) {
    if (!object.ActiveSelf()) {
        if (!visible) {
            return false;
        }
        object.SetActive(true);
        object.SetAlpha(0);
    }
    // Input follows at once and not with the alpha, so an object that fades out can no longer be
    // pressed.
    object.SetInteractable(visible);
    object.SetBlocksInput(visible);
    const float alpha = visible ? 1 : 0;
    if (object.Alpha() == alpha) {
        return false;
    }
    if (duration > 0) {
        Tweens::Fade(object, alpha, duration).SetEase(Ease::OutCubic);
    } else {
        object.SetAlpha(alpha);
    }
    return true;
}

} // namespace

void StateSwitch::Awake() {
    // A script that woke earlier may have chosen already.
    if (_state) {
        // SetState would return at once here, as the state is already the remembered one.
        ApplyState(*_state);
    } else if (const auto initial = Get<std::string>("initial"); !initial.empty()) {
        SetState(initial);
    }
}

void StateSwitch::SetState(std::string_view state) {
    // No state yet differs from the empty state, so a first call with an empty name still applies
    // and hides the groups.
    if (_state != state) {
        _state = std::string(state);
        ApplyState(state);
    }
}

void StateSwitch::ApplyState(std::string_view state) {
    // Only logs: an unknown state goes on, matches no group and so hides them all.
    CheckKnown(state);
    Set("current", std::string(state));
    if (Get<bool>("setOnlyActive")) {
        // Decides object by object, so one that belongs to several groups shows if the chosen
        // group has it. In the loop further down, the last group that holds it decides.
        const auto shown = ObjectsOf(state);
        for (GameObject* object : _allObjects) {
            object->SetActive(std::ranges::count(shown, object) > 0);
        }
        return;
    }
    for (const auto& [name, objects] : Groups()) {
        for (GameObject* object : objects) {
            object->SetActive(name == state);
        }
    }
}

bool StateSwitch::HasState(std::string_view state) const {
    return std::ranges::count(Groups(), state, &Group::Name) > 0;
}

Task<> StateSwitch::SetStateFade(std::string state, float fadeDuration) {
    CheckKnown(state);
    // Remembered before the wait, so State gives the new name while the fade still runs.
    _state = state;
    Set("current", state);
    bool isFading = false;
    for (const auto shown = ObjectsOf(state); GameObject * object : _allObjects) {
        // The compound assignment does not short-circuit, so Fade runs for each object even after
        // one reported a fade.
        isFading |= Fade(*object, std::ranges::count(shown, object) > 0, fadeDuration);
    }
    if (isFading) {
        co_await DelaySeconds(fadeDuration);
    }
}

const std::vector<StateSwitch::Group>& StateSwitch::Groups() const {
    if (!_groups) {
        const auto sizes = Settings<double>("sizes");
        auto& groups = _groups.emplace();
        std::size_t next = 0;
        for (std::string& name : Settings<std::string>("names")) {
            // The size at the same index as the group about to be added. Sizes 2, 1 and 0 over
            // three objects give the first group objects 0 and 1, the second object 2, and the
            // third none. Too few sizes throw.
            const auto size = static_cast<std::size_t>(sizes.at(groups.size()));
            auto& objects = groups.emplace_back(Group{.Name = std::move(name)}).Objects;
            std::generate_n(std::back_inserter(objects), size, [&] { return _allObjects[next++]; });
        }
    }
    return *_groups;
}

std::span<GameObject* const> StateSwitch::ObjectsOf(std::string_view state) const {
    const auto& groups = Groups();
    const auto group = std::ranges::find(groups, state, &Group::Name);
    // The span points into the cached groups, which are not rebuilt after the first use.
    return group == groups.end() ? std::span<GameObject* const>() : group->Objects;
}

bool StateSwitch::CheckKnown(std::string_view state) const {
    if (state.empty() || HasState(state)) {
        return true;
    }
    std::vector<std::string_view> known;
    std::ranges::transform(Groups(), std::back_inserter(known), &Group::Name);
    Log.Error("{} has no state '{}', only {}", Path(), state,
              known.empty() ? "none" : fmt::format("'{}'", fmt::join(known, "', '")));
    return false;
}

} // namespace glimmer
