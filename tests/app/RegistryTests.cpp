/*
 * Tests the slots that hold the game's shared objects, the restart that refills them, and two
 * questions asked of the state they hold: the player's region and whether a feature is unlocked. A
 * slot owns its object through a shared pointer, and a Ref watches the object without keeping it
 * alive. The restart test runs the whole sequence of tear-down, process managers and bootstrap
 * twice and compares what the slots hold afterwards.
 */
#include "app/Registry.h"
#include "base/Environment.h"
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "commands/economy/LevelManager.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Scene.h"
#include "support/game/PlayerTest.h"
#include "ui/framework/SceneBindings.h"

namespace glimmer {
namespace {

using RegistryTest = test::GameTest;
using FeatureTest = test::PlayerTest;

// An empty slot may be asked whether it is filled, but reaching through it throws a logic_error
// that names the slot, where a plain null pointer would give undefined behaviour.
TEST_F(RegistryTest, AnEmptySlotThrowsItsName) {
    ServiceLocator::Haptics = nullptr;
    EXPECT_FALSE(ServiceLocator::Haptics);
    EXPECT_THAT([] { ServiceLocator::Haptics.operator->(); },
                testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("Haptics")));
}

TEST_F(RegistryTest, AReplacedObjectLivesAsLongAsSomeoneSharesIt) {
    std::shared_ptr<TimeManager> shared = ServiceLocator::Time.Shared();
    const Ref<TimeManager> first = shared;
    // Emplace puts a new object in the slot and gives up the slot's share of the old one. From
    // here the local pointer alone keeps the old one alive, so the Ref turns false as soon as that
    // pointer is reset.
    ServiceLocator::Time.Emplace();
    EXPECT_NE(ServiceLocator::Time.Get(), first.Get());
    EXPECT_TRUE(first);
    shared.reset();
    EXPECT_FALSE(first);
}

TEST_F(RegistryTest, ResetReleasesTheYoungestFirst) {
    static Slot<ScopeGuard> younger{"younger"};
    bool sawOlder = false;
    // The guard runs this when the slot lets go of it. At that moment Time must still be there,
    // for an object may use older ones while it is destroyed, and the guard's own slot must
    // already read as empty.
    younger.Emplace([&] { sawOlder = ServiceLocator::Time && !younger; });
    GameState::DailyPuzzleResult.Emplace();

    ServiceLocator::Reset();
    EXPECT_TRUE(sawOlder);
    EXPECT_FALSE(ServiceLocator::Time);
    EXPECT_FALSE(GameState::DailyPuzzleResult);
}

TEST_F(RegistryTest, ARestartReplacesTheSessionsManagersAndKeepsThoseOfTheProcess) {
    Environment::Load();
    Prefab::Load(SceneBindings::AssetPath).Instantiate(Scene::Root());
    // Gives back shared pointers, not addresses. The first pair thus keeps its objects alive
    // during the second start, so a new manager cannot land at an old one's address and pass for
    // the same.
    const auto start = [] {
        Registry::TearDown();
        Registry::CreateProcessManagers();
        Registry::Bootstrap();
        return std::pair(ServiceLocator::Time.Shared(), ServiceLocator::LevelManager.Shared());
    };
    const auto [time, levels] = start();
    const auto [timeAfterRestart, levelsAfterRestart] = start();
    EXPECT_NE(time, timeAfterRestart);
    // CreateProcessManagers runs in both starts, yet the level manager has to be the same object
    // after the second.
    EXPECT_EQ(levels, levelsAfterRestart);
}

TEST_F(RegistryTest, KnowsTheRegionFromTheGeoIpAnswer) {
    // Before an answer has come, both questions are answered with no, as they are for an empty
    // code.
    EXPECT_FALSE(GameState::IsEUorUK() || GameState::IsUSA());
    for (const auto& [code, european, american] : {std::tuple("DE", true, false),
                                                   {"UK", true, false},
                                                   {"GB", false, false},
                                                   {"us", false, true},
                                                   {"", false, false}}) {
        GameState::GeoIp.Emplace().set_country_iso(code);
        EXPECT_EQ(GameState::IsEUorUK(), european) << code;
        EXPECT_EQ(GameState::IsUSA(), american) << code;
    }
}

TEST_F(FeatureTest, TheManagerAsksForUnlockingOnlyAndTheCheckForVisibilityToo) {
    // The first template has the tag but no feature component: Init logs it and leaves it out, so
    // asking for it later counts as an unknown feature. The second needs one flag to be visible
    // and another to be unlocked.
    UseContent({R"({"entityTemplateId": "e_not_one", "tags": ["Feature"]})",
                R"({"entityTemplateId": "e_gated", "tags": ["Feature"], "components": {"feature": {"requirements": {
                    "visible": [{"requirementType": "FlagRequirement", "checkSubject": "shown", "checkAmount": 1}],
                    "unlock": [{"requirementType": "FlagRequirement", "checkSubject": "open", "checkAmount": 1}]}}}})"});
    FeatureManager features;
    features.Init(Player());
    EXPECT_TRUE(TookError(fmt::format("{} had a feature tag but was not a feature", Etid("e_not_one"))));
    EXPECT_FALSE(features.IsFeatureUnlocked(Etid("e_not_one")));
    EXPECT_TRUE(TookError("Unknown feature"));

    EXPECT_FALSE(features.IsFeatureUnlocked(Etid("e_gated")));
    GivePlayer(R"({"flags": {"open": 1}})");
    EXPECT_TRUE(features.IsFeatureUnlocked(Etid("e_gated")));
    // The flag "open" satisfies the manager, while the static check still waits for "shown". The
    // second gift must add to the player's flags and not replace them for the last line to hold.
    EXPECT_FALSE(Feature::IsUnlocked(Etid("e_gated")));
    GivePlayer(R"({"flags": {"shown": 1}})");
    EXPECT_TRUE(Feature::IsUnlocked(Etid("e_gated")));
}

} // namespace
} // namespace glimmer
