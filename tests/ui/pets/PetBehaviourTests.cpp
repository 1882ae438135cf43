/*
 * Drives one pet, instantiated from its prefab on the HUD canvas, through its states and checks
 * the clip that each state reports. Copies counts the figures beside the live one, so the tests
 * can tell that a state replaces the figure and does not add another. The two timed states are
 * awaited, and the clock is compared with the length expected of their clips.
 */
#include "base/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/scene/Prefab.h"
#include "game/pets/PetBehaviour.h"
#include "support/game/UITest.h"
#include "ui/framework/UIManager.h"

namespace glimmer::test {
namespace {

class PetBehaviourTest : public UITest {
protected:
    PetBehaviourTest()
        : _pet(Prefab::Load("UI/Pets/Glowbug").Instantiate<PetBehaviour>(ServiceLocator::UI->HUDCanvas())) {}

    /// The figures that the pet holds.
    std::size_t Copies() const { return _pet->LiveCopy() ? _pet->LiveCopy()->Parent()->Children().size() : 0; }

    Ref<PetBehaviour> _pet;
};

TEST_F(PetBehaviourTest, EachStatePlaysItsClipOnTheOneFreshCopy) {
    ASSERT_TRUE(_pet);
    EXPECT_EQ(Copies(), 0u);
    _pet->SetEgg();
    EXPECT_EQ(_pet->Clip(), PetBehaviour::EggClip);
    // Held as a Ref so that the check after SetFlying can tell that this very object is gone. A
    // count of one would also hold if the old figure had been kept and reused.
    const Ref<GameObject> first = _pet->LiveCopy();
    _pet->SetFlying();
    EXPECT_EQ(_pet->Clip(), PetBehaviour::FlyingClip);
    EXPECT_EQ(Copies(), 1u);
    EXPECT_FALSE(first) << "the earlier copy is gone";
    for (const auto& [very, clip] : {std::pair{true, PetBehaviour::HungryClip}, {false, PetBehaviour::IdleClip}}) {
        _pet->SetHungry(very);
        EXPECT_EQ(_pet->Clip(), clip);
    }
    _pet->SetLeaving();
    EXPECT_EQ(_pet->Clip(), PetBehaviour::CryingClip);
    EXPECT_EQ(Copies(), 1u);
}

TEST_F(PetBehaviourTest, HatchingAndFeedingLastTheirClips) {
    const double start = Clock::Time();
    Await(_pet->SetHatching());
    EXPECT_NEAR(Clock::Time() - start, 1.94, 0.1);
    // The idle clip is looked for a tenth of a second after the awaited hatching, not at the
    // instant it completes.
    RunFor(0.1s);
    EXPECT_EQ(_pet->Clip(), PetBehaviour::IdleClip) << "a hatched pet idles";
    const double fed = Clock::Time();
    Await(_pet->SetFeeding());
    EXPECT_NEAR(Clock::Time() - fed, 1.85, 0.1);
}

} // namespace
} // namespace glimmer::test
