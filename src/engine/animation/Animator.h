#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace glimmer {

/// Plays the named clips that a layout gives an item, one at a time; the one playing is its state.
///
///     Animator {
///         id: animator
///         Clip { name: "Open"; next: "Idle"; NumberAnimation { ... } ScriptAction { script: animator.raise("Opened") }
///         } Clip { name: "Idle"; loops: Animation.Infinite; ... }
///     }
class Animator : public Behaviour {
public:
    /// What a clip raised.
    Event<std::string> AnimationEvent;

    /// Plays a clip from its start; with no name, the first. An unknown name throws.
    void Play(const std::string& state = {});
    void Stop();
    /// Starts over with the layout's `initial` state, or the first clip.
    void Rebind();

    bool HasState(const std::string& state) const;
    /// The clip played last.
    const std::string& State() const { return _state; }
    bool IsPlaying() const;

    /// One pass of a clip in seconds; with no name, of the first.
    float Length(const std::string& state = {}) const;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;
    void OnLayoutEvent(const std::string& name) override { AnimationEvent.Raise(name); }

private:
    std::string _state;
    std::string _next;
};

} // namespace glimmer
