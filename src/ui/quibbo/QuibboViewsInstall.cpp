#include "base/Installation.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/quibbo/dialogs/QuibboIntroDialogs.h"

namespace glimmer {
namespace {

Task<bool> AnnounceQuibbo() {
    if (!co_await QuibboNewFeatureDialog::ShouldDisplay()) {
        co_return false;
    }
    WrapErrors(QuibboNewFeatureDialog::Display());
    co_return true;
}

} // namespace

void InstallQuibboViews(Installation& /*install*/) {
    HomeAutoDialogs.Offer("QuibboNew", {.TryShow = &AnnounceQuibbo});
}

} // namespace glimmer
