#include "base/Installation.h"
#include "monetization/prompts/SkipItsPresenter.h"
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
}

} // namespace glimmer
