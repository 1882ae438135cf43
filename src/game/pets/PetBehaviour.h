#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"

namespace glimmer {

/// The pet's animated figure. Each state plays its clip on a fresh copy of the figure, so that every clip starts from
/// the figure's first pose.
class PetBehaviour final : public Behaviour {
public:
    static constexpr char EggClip[] = "Egg";
    static constexpr char BirthClip[] = "Birth";
    static constexpr char IdleClip[] = "Idle";
    static constexpr char HungryClip[] = "Hungry";
    static constexpr char EatingClip[] = "Eating";
    static constexpr char FlyingClip[] = "Flying";
    static constexpr char CryingClip[] = "Crying";

    void SetEgg();
    /// Completes once the clip has played.
    Task<> SetHatching();
    /// Very hungry when little time is left.
    void SetHungry(bool very);
    /// Completes once the clip has played.
    Task<> SetFeeding();
    void SetFlying();
    void SetLeaving();
    /// Replaces the live copy of the figure with a new one.
    void ResetAnimation();

    /// The copy that plays, if any.
    const Ref<GameObject>& LiveCopy() const { return _petAnimCopy; }
    /// The clip that the live copy plays, or nothing.
    std::string Clip() const;

private:
    /// Plays the clip, and answers its length in seconds.
    float Play(const char* clip);

    /// The figure, of which each state makes a copy.
    Template PetAnim{this, "petAnim"};
    /// Where the copies go.
    Element<> Stage{this, "stage"};
    Ref<GameObject> _petAnimCopy;
};

} // namespace glimmer
