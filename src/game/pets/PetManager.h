#pragma once

#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/pets/PetRules.h"
#include "schema/grants.pb.h"

namespace glimmer {

class GameObject;
class PetBehaviour;
class Player;

/// The pet feature: its tuning, the status that the pet's record and the clock make, the commands of its life and
/// its reports. It keeps nothing of its own: the pet is the player's.
class PetManager final : public Object {
public:
    bool IsUnlocked() const;
    /// Unlocked, and the pet was set up.
    bool IsActive() const;
    /// Unlocked, and the pet waits for food that it does not have yet.
    bool IsPetHungry() const;

    /// The active player's pet. Without one, a default pet, which is stored only in the player given.
    static game::PetState GetState(Player* player = nullptr);
    std::string GetPetStatus() const;
    const game::PetSystemComponent& GetConfig() const;
    /// The tier of the pet's bond level.
    const game::PetBondTuning& GetBondTuning() const;
    int GetTimeToHatch() const;
    /// The kind of the pet.
    const game::PetComponent& GetPet() const;
    int GetScoreAmountRequired() const;

    /// Lays the first egg of a pet that was never set up.
    Task<> Init();
    /// Makes sure that a score per unit of food is set.
    Task<> DefaultSetups();
    /// A new egg.
    Task<> Reset();
    Task<> Hatch();
    /// Feeds a game's score to the pet, and answers the units of food that it gave.
    Task<int> Scored(int amount);
    /// Sends a fed pet flying or, with `savePet`, keeps a leaving one: free after a rewarded video, else for gems.
    Task<> Feed(bool savePet, bool saveWithRv);
    /// The rewards of the finished flight, for the caller to show.
    Task<std::vector<game::Grant>> CollectReward();
    /// The pet's figure, fitted into the parent.
    Ref<PetBehaviour> InstantiatePet(GameObject& parent) const;

    static void LogViewEgg();
    static void LogHatch();
    static void LogName(bool tutorial);
    static void LogTutorialStart();
    static void LogTutorialEnd();
    static void LogTutorialStep(std::string_view step);
    static void LogWinApple();
    static void LogFeed(int bondLevel, int numApples);
    static void LogCollectReward();
    static void LogLeaving(int bondLevel, bool didFeed, bool didRv);
};

namespace ServiceLocator {
inline Slot<glimmer::PetManager> PetManager{"PetManager"};
} // namespace ServiceLocator

} // namespace glimmer
