#include "base/Installation.h"
#include "monetization/prompts/SkipItsPresenter.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/prompts/SkipItsDialogs.h"

namespace glimmer {
namespace {

class SkipItsDialogPresenter final : public SkipItsPresenter {
public:
    Task<> OfferTicketsInPlaceOfVideo() override { co_await SkipItsInterruptDialog::Display(); }
};

} // namespace

void InstallOfferPrompts(Installation& install) {
    install.At(Moment::Bootstrap, ServiceLocator::SkipItsPresenter,
               [] { ServiceLocator::SkipItsPresenter.Emplace<SkipItsDialogPresenter>(); });
    HomeAutoDialogs.Offer("SkipIts",
                          HomeAutoDialog::WhenDue(&SkipItIntroDialog::ShouldAutoShow, &SkipItIntroDialog::Display));
}

} // namespace glimmer
