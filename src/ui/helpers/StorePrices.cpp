/*
 * Draws a view's prices at once and, if the store is still loading, a second time when it is done.
 */
#include "ui/helpers/StorePrices.h"

#include "base/ServiceLocator.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "monetization/iap/IIAPManager.h"

namespace glimmer {
namespace {

bool HasLoaded() {
    return ServiceLocator::IapManager && ServiceLocator::IapManager->HasCompletedLoading();
}

Task<> DrawOnceLoaded(Ref<const Object> view, std::function<void()> draw) {
    const bool loaded = co_await ServiceLocator::IapManager->CompletionPromise();
    // The view may have been destroyed during the wait, and its reference is then empty; drawing
    // would touch a dead view.
    if (loaded && view && HasLoaded()) {
        draw();
    }
}

} // namespace

void DrawStorePrices(const Object& view, std::function<void()> draw) {
    draw();
    if (ServiceLocator::IapManager && !HasLoaded()) {
        WrapErrors(DrawOnceLoaded(&view, std::move(draw)));
    }
}

} // namespace glimmer
