#include "ui/offers/StorePrices.h"

#include "base/ServiceLocator.h"
#include "engine/core/Task.h"
#include "monetization/iap/IIAPManager.h"

namespace glimmer {
namespace {

Task<> AwaitTheStore(Ref<Behaviour> view, std::function<void()> redraw) {
    const bool loaded = co_await ServiceLocator::IapManager->CompletionPromise();
    if (loaded && view && !view->IsDestroyed()) {
        redraw();
    }
}

} // namespace

void RedrawOnceTheStoreHasLoaded(Behaviour& view, std::function<void()> redraw) {
    if (ServiceLocator::IapManager && !ServiceLocator::IapManager->HasCompletedLoading()) {
        WrapErrors(AwaitTheStore(&view, std::move(redraw)));
    }
}

} // namespace glimmer
