/*
 * Lets a view wait for the store's prices in a coroutine, with a shared set of waiting views that
 * keeps each to a single wait.
 */
#include "ui/offers/StorePrices.h"

#include "base/ServiceLocator.h"
#include "engine/core/Task.h"
#include "monetization/iap/IIAPManager.h"

#include <set>

namespace glimmer {
namespace {

/// The views that wait for the store.
std::set<const Behaviour*>& Waiting() {
    static std::set<const Behaviour*> views;
    return views;
}

Task<> AwaitTheStore(Ref<Behaviour> view, std::function<void()> redraw) {
    const Behaviour* const waiting = view.Get();
    const bool loaded = co_await ServiceLocator::IapManager->CompletionPromise();
    // Erased by the address taken before the wait, since the view may be gone by now.
    Waiting().erase(waiting);
    if (loaded && view && !view->IsDestroyed()) {
        redraw();
    }
}

} // namespace

void RedrawOnceTheStoreHasLoaded(Behaviour& view, std::function<void()> redraw) {
    // The insert comes last, so a view is entered only when a wait really starts.
    if (ServiceLocator::IapManager && !ServiceLocator::IapManager->HasCompletedLoading() &&
        Waiting().insert(&view).second) {
        WrapErrors(AwaitTheStore(&view, std::move(redraw)));
    }
}

} // namespace glimmer
