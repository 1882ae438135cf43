#include "base/Installation.h"
#include "game/MatchEndReporters.h"
#include "game/pets/PetManager.h"

namespace glimmer {
namespace {

/// A duel's score feeds a pet that waits for its apples.
Task<> FeedPet(int score) {
    if (const Ref<PetManager> pets = ServiceLocator::PetManager.Get(); pets && pets->IsPetHungry()) {
        co_await pets->Scored(score);
    }
}

} // namespace

void InstallPets(Installation& install) {
    install.At(Moment::Bootstrap, ServiceLocator::PetManager, [] { ServiceLocator::PetManager.Emplace(); });
    MatchEndReporters.Offer("Pet", {.Report = [](MatchEndReport report) { return FeedPet(report.Score); }});
}

} // namespace glimmer
