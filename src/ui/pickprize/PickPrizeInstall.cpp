/*
 * Connects the pick-a-prize feature to the rest of the game through a single install call. At
 * bootstrap it fills the manager and presenter slots, so code holding the presenter interface can
 * open the landing dialog or the board screen. It also offers a lobby carousel card and an
 * automatic home dialog, whose action starts play through the manager.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/pickprize/PickPrizeDialogs.h"

namespace glimmer {
namespace {

class PickPrizeScreenPresenter final : public PickPrizePresenter {
public:
    Task<bool> DisplayLanding() override { return PickPrizeLandingDialog::Display(); }

    Task<> ShowBoard() override {
        co_await ServiceLocator::UI->ActiveScene->BeginShowScreenAsync(MainScene::PickPrizeViewId, {},
                                                                       {.Immediate = false, .Back = false});
    }
};

} // namespace

void InstallPickPrize(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::PickPrize, [] {
        SL::PickPrize.Emplace();
        SL::PickPrizePresenter.Emplace<PickPrizeScreenPresenter>();
    });
    // The slot is tested first, so IsUnlocked is not called while no manager has been emplaced.
    CarouselCards.Offer("PickPrize",
                        CarouselCard::While("UI/PickPrize/PickPrizeCarouselView", CarouselItemType::PickPrize,
                                            [] { return SL::PickPrize && PickPrizeManager::IsUnlocked(); }));
    HomeAutoDialogs.Offer("PickPrize", HomeAutoDialog::WhenDue(&PickPrizeLandingDialog::ShouldDisplay, [] {
                              WrapErrors(ServiceLocator::PickPrize->BeginPlay("auto_popup"));
                          }));
}

} // namespace glimmer
