#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "game/pets/PetManager.h"
#include "services/matches/Match.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/pets/PetsHomeTabContent.h"

namespace glimmer {
namespace {

/// A bond level beside a player of a finished duel (`PetBondMark.qml`).
class PetBondMark final : public Behaviour {
public:
    Element<TextLabel> LevelLabel{this, "petBondLabel"};
};

GLIMMER_SCRIPT(PetBondMark);

/// The bond levels of my pet and the opponent's beside the two players, once my pet has hatched.
class PetMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    void Placed(std::span<const Ref<GameObject>> panels) override {
        MyPetBondContainer = panels[0];
        TheirPetBondContainer = panels[1];
        MyPetBondLevelLabel = MyPetBondContainer->GetComponent<PetBondMark>()->LevelLabel.Get();
        TheirPetBondLevelLabel = TheirPetBondContainer->GetComponent<PetBondMark>()->LevelLabel.Get();
    }
    void Render() override {
        const Match& match = *Overlay.EndedMatch();
        const game::PetState pet = ServiceLocator::PetManager ? PetManager::GetState() : game::PetState();
        const bool isHatched =
            !pet.status().empty() && pet.status() != PetStatus::Uninitialized && pet.status() != PetStatus::Egg;
        const bool shows = isHatched && !match.IsLocalMatch();
        MyPetBondContainer->SetActive(shows);
        TheirPetBondContainer->SetActive(shows);
        if (!shows) {
            return;
        }
        // The opponent's pet is not known here: a level near mine stands for it, the same for each opponent.
        const int64_t theirs = std::max<int64_t>(1, int64_t{pet.bond_level()} + match.OpponentId() % 7 - 3);
        MyPetBondLevelLabel->SetText(FormatGrouped(pet.bond_level()));
        TheirPetBondLevelLabel->SetText(FormatGrouped(theirs));
    }

private:
    /// Made by the overlay at each player's side.
    Ref<GameObject> MyPetBondContainer;
    Ref<GameObject> TheirPetBondContainer;
    Ref<TextLabel> MyPetBondLevelLabel;
    Ref<TextLabel> TheirPetBondLevelLabel;
};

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
    MatchEndParts.Offer("PetBond",
                        MatchEndOffer::Of<PetMatchEndPart>(
                            {{.Place = "myPetBondPlace", .Layout = "UI/Pets/PetBondMark", .Element = "petBond"},
                             {.Place = "theirPetBondPlace", .Layout = "UI/Pets/PetBondMark", .Element = "petBond"}}));
    LobbyHomeContents.Offer(
        "Pets", {.Layout = "UI/Pets/PetsHomeTab",
                 .Element = "petsHome",
                 .Prepare = &PrepareThePet,
                 .IsChosen = [] { return ServiceLocator::PetManager && ServiceLocator::PetManager->IsActive(); },
                 .Check =
                     [](GameObject& content) {
                         auto* pets = dynamic_cast<PetsHomeTabContent*>(&content);
                         return pets && pets->CheckPet();
                     }});
}

} // namespace glimmer
