#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/pets/PetManager.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/pets/PetsHomeTabContent.h"

namespace glimmer {
namespace {

/// The pet is made ready, and the egg is laid the first time, before the lobby chooses its home content.
Task<> PrepareThePet() {
    const Ref<PetManager> pets = ServiceLocator::PetManager.Get();
    if (!pets || !pets->IsUnlocked()) {
        co_return;
    }
    co_await pets->DefaultSetups();
    if (pets->GetPetStatus() == PetStatus::Uninitialized) {
        co_await pets->Init();
        PetManager::LogViewEgg();
    }
}

} // namespace

void InstallPetViews(Installation& /*install*/) {
    LobbyHomeContents.Offer(
        "Pets", {.Element = "petsHome",
                 .Prepare = &PrepareThePet,
                 .IsChosen = [] { return ServiceLocator::PetManager && ServiceLocator::PetManager->IsActive(); },
                 .Check =
                     [](GameObject& content) {
                         auto* pets = dynamic_cast<PetsHomeTabContent*>(&content);
                         return pets && pets->CheckPet();
                     }});
}

} // namespace glimmer
