/*
 * Shows one group out of a flat list of objects, at once or by fading, and lets two further
 * scripts pick the group. Awake cuts the list into groups, SetState filters out repeats and
 * ApplyState does the showing. The picking scripts may run before the switch has woken, so the
 * state is stored at once and applied again when the groups exist.
 */
#include "ui/widgets/StateSwitch.h"

#include "base/GameState.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "player/Player.h"

namespace glimmer {
namespace {

/// Tells whether there was anything to fade.
bool Fade(GameObject& object, bool visible, float duration) {
    // An inactive object that is to stay hidden needs nothing; one to be shown starts transparent,
    // so that it fades in instead of popping up.
    if (!object.ActiveSelf()) {
        if (!visible) {
            return false;
        }
        object.SetActive(true);
        object.SetAlpha(0);
    }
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

/// Sets a switch by itself, when it is made and whenever it is shown.
class SelfSettingSwitch : public Behaviour {
protected:
    virtual void Choose() = 0;

    Element<StateSwitch> Switch{this, "stateSwitch"};

private:
    void Awake() override { Choose(); }
    void OnEnable() override { Choose(); }
};

class EuOrUkStateSwitch final : public SelfSettingSwitch {
    void Choose() override {
        Switch->SetState(Get<std::string>(GameState::IsEUorUK() ? "euOrUkStateName" : "otherStateName"));
    }
};

class ExperimentStateSwitch final : public SelfSettingSwitch {
    void Choose() override {
        const auto variants = Settings<double>("variants");
        const int variant = GameState::Player->GetExperimentVariant(Get<std::string>("experimentName"));
        // The position in the variants picks the name: with variants 0 and 2, variant 2 is at
        // index 1 and takes the second name. An unlisted variant leaves the switch as it was.
        if (const auto found = std::ranges::find(variants, variant); found != variants.end()) {
            Switch->SetState(Settings<std::string>("stateNames").at(found - variants.begin()));
        }
    }
};

} // namespace

GLIMMER_SCRIPT(StateSwitch);
GLIMMER_SCRIPT(EuOrUkStateSwitch);
GLIMMER_SCRIPT(ExperimentStateSwitch);

void StateSwitch::Awake() {
    const auto sizes = Settings<double>("sizes");
    std::size_t next = 0;
    for (std::string& name : Settings<std::string>("names")) {
        // The group count is still the index of this name, as its group is added on the next line.
        // With sizes 2 and 1, the first name takes objects 0 and 1, the second takes object 2.
        const auto size = static_cast<std::size_t>(sizes.at(_groups.size()));
        auto& objects = _groups.emplace_back(StateSwitchObjects{.Name = std::move(name)}).Objects;
        std::generate_n(std::back_inserter(objects), size, [&] { return _allObjects[next++]; });
    }
    // A script that woke earlier may have chosen already.
    if (_state) {
        ApplyState(*_state);
    } else if (const auto initial = Get<std::string>("initial"); !initial.empty()) {
        SetState(initial);
    }
}

void StateSwitch::SetState(const std::string& state) {
    // An unset state differs from any string, so the first call gets through even with an empty
    // name.
    if (std::exchange(_state, state) != state) {
        ApplyState(state);
    }
}

void StateSwitch::ApplyState(const std::string& state) {
    Set("current", state);
    if (Get<bool>("setOnlyActive")) {
        // Goes by object instead of by group, so one that several groups share stays on if the
        // shown group has it.
        const auto shown = ObjectsOf(state);
        for (GameObject* object : _allObjects) {
            object->SetActive(std::ranges::count(shown, object) > 0);
        }
        return;
    }
    for (const auto& [name, objects] : _groups) {
        for (GameObject* object : objects) {
            object->SetActive(name == state);
        }
    }
}

bool StateSwitch::HasState(const std::string& state) const {
    return std::ranges::count(_groups, state, &StateSwitchObjects::Name) > 0;
}

Task<> StateSwitch::SetStateFade(std::string state, float fadeDuration) {
    // Stored before the wait, so a SetState to the same name during the fade does nothing.
    _state = state;
    Set("current", state);
    bool isFading = false;
    for (const auto shown = ObjectsOf(state); GameObject * object : _allObjects) {
        // The operator does not short-circuit, so each object is faded even after one has reported
        // true.
        isFading |= Fade(*object, std::ranges::count(shown, object) > 0, fadeDuration);
    }
    if (isFading) {
        co_await DelaySeconds(fadeDuration);
    }
}

std::span<GameObject* const> StateSwitch::ObjectsOf(const std::string& state) const {
    const auto group = std::ranges::find(_groups, state, &StateSwitchObjects::Name);
    return group == _groups.end() ? std::span<GameObject* const>() : group->Objects;
}

} // namespace glimmer
