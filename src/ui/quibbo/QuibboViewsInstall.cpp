#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/quibbo/QuibboManager.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/lobby/list/LobbyListOffers.h"
#include "ui/quibbo/dialogs/QuibboIntroDialogs.h"

namespace glimmer {
namespace {

/// The introduction, once a board that its button opens for nothing has come; the dialog marks itself seen as it opens.
Task<HomeShowing> FindQuibboNew() {
    if (!co_await QuibboNewFeatureDialog::ShouldDisplay()) {
        co_return nullptr;
    }
    co_return [] {
        WrapErrors(QuibboNewFeatureDialog::Display());
        return CompletedTask(true);
    };
}

/// The list's row while a board is there to play without a video.
Task<LobbyRows> QuibboRow() {
    LobbyRows rows;
    if (ServiceLocator::QuibboManager->IsFeatureUnlocked()) {
        if (co_await ServiceLocator::QuibboManager->GetFreePlayableBoard()) {
            rows.push_back(std::make_shared<LobbyCellData>(LobbyCellType::Quibbo));
        }
    }
    co_return rows;
}

} // namespace

void InstallQuibboViews(Installation& /*install*/) {
    HomeAutoDialogs.Offer("QuibboNew", {.FindDue = &FindQuibboNew});
    LobbyListOffers.Offer("Quibbo", {.Layout = "UI/Quibbo/QuibboListRow", .Rows = &QuibboRow, .IsOffered = [] {
                                         return ServiceLocator::QuibboManager->IsFeatureUnlocked();
                                     }});
    CarouselCards.Offer("Quibbo", CarouselCard::While("UI/Quibbo/QuibboCarouselView", CarouselItemType::Quibbo, [] {
                            return ServiceLocator::QuibboManager->IsFeatureUnlocked();
                        }));
}

} // namespace glimmer
