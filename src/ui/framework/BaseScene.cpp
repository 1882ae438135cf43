/*
 * Holds a scene's registry of screens and switches between them. `Setup` fills the registry from
 * the layout and hides every screen that already exists; the others are created when first asked
 * for. A switch by id finds or creates the screen, sets it up, and then hides the active one while
 * showing the new one. Afterwards the screens that can be made again are released.
 */
#include "ui/framework/BaseScene.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "engine/scene/Window.h"
#include "platform/HeapUsage.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"BaseScene"};

} // namespace

GLIMMER_SCRIPT(BaseScene);

Task<> BaseScene::Setup(std::any) {
    ShowInputHolds();
    // Starts afresh, so a second `Setup` does not list the slots twice.
    _screenViews.clear();
    for (GameObject* slot : Screens) {
        _screenViews.push_back({slot->Get<std::string>("screenId"), slot->Get<std::string>("assetPath"), slot,
                                slot->GetComponentInChildren<ScreenView>(), slot->Get<bool>("keptHidden")});
    }
    for (const ScreenViewInfo& info : _screenViews) {
        InitScreenView(info);
    }
    co_return;
}

void BaseScene::OnEscapePressed() {
    WrapErrors(ServiceLocator::UI->BeginPromptQuit());
}

ScopeGuard BaseScene::BlockInput() {
    // Counted rather than switched: two overlapping holds make 2, and when one goes the remaining
    // 1 still blocks.
    ++_inputHolds;
    ShowInputHolds();
    return ScopeGuard(Guarded(this, [this] {
        --_inputHolds;
        ShowInputHolds();
    }));
}

void BaseScene::ShowScreen(const std::string& id, std::any args, const ScreenMove& move) {
    // A request made while input is blocked is dropped, not queued.
    if (InputEnabled()) {
        WrapErrors(BeginShowScreenAsync(id, std::move(args), move));
    }
}

Task<Ref<ScreenView>> BaseScene::BeginShowScreenAsync(std::string id, std::any args, ScreenMove move) {
    const Ref<ScreenView> screen = GetScreenView(id);
    if (screen) {
        // Finishes before the switch starts, so the new screen is filled before it is asked to
        // show.
        co_await screen->Setup(std::move(args));
    }
    co_return screen ? co_await ShowScreenAsync(screen, std::move(move)) : nullptr;
}

Task<Ref<ScreenView>> BaseScene::ShowScreenAsync(Ref<ScreenView> screenView, ScreenMove move) {
    const Ref<ScreenView> active = GetActiveScreenView();
    if (active == screenView) {
        // Already active, so nothing moves, but the screen still hears both calls in their usual
        // order.
        screenView->OnShowing(move.Back);
        screenView->OnShown(move.Back);
    } else {
        co_await WhenAll({active ? active->Hide(move) : CompletedTask(), screenView->Show(active, move)});
        // Must wait for both moves, because a screen that is still active is passed over.
        ReleaseHiddenScreens();
        // The screens kept, the tabs not chosen and the overlays that are done draw nothing until they show again.
        Window::ReleaseWhatNoScreenShows();
        // What the screen left behind, and the dialogs and overlays of the visit before, are freed by then.
        HeapUsage::ReleaseFreePagesSoon();
    }
    co_return screenView;
}

Ref<ScreenView> BaseScene::GetActiveScreenView() const {
    // If several are active, the first in the layout's order counts.
    const auto active = std::ranges::find_if(
        _screenViews, [](const ScreenViewInfo& info) { return info.Screen && info.Screen->IsActive(); });
    return active == _screenViews.end() ? nullptr : active->Screen;
}

Ref<ScreenView> BaseScene::GetScreenView(const std::string& id) {
    ScreenViewInfo* const info = GetSubScreenViewInfo(id);
    if (!info) {
        Log.Error("{} no screen with id {}", ClassName(), id);
        return {};
    }
    if (info->Screen) {
        return info->Screen;
    }
    if (info->AssetPath.empty()) {
        Log.Error("{} missing Screen View or Asset Path", ClassName());
        return {};
    }
    info->Screen = ServiceLocator::AssetManager->CreateAsset<ScreenView>(info->AssetPath, *info->Container);
    if (!info->Screen) {
        Log.Error("{} failed to load ScreenView at path {}", ClassName(), info->AssetPath);
    }
    // Does nothing when the load failed, so the null screen is simply returned and a later call
    // tries again.
    InitScreenView(*info);
    return info->Screen;
}

// A screen that is made from its layout again when it is next shown need not be kept while none shows it, as long as
// going back from the active screen cannot lead to it.
void BaseScene::ReleaseHiddenScreens() {
    const Ref<ScreenView> active = GetActiveScreenView();
    std::vector<const ScreenView*> onTheWayBack;
    const auto isOnTheWayBack = [&](const ScreenView* screen) {
        return std::ranges::find(onTheWayBack, screen) != onTheWayBack.end();
    };
    // Follows the way back until it ends or repeats: if A came from B and B from A, it stops with
    // both listed.
    for (Ref<ScreenView> screen = active; screen && !isOnTheWayBack(screen.Get()); screen = screen->FromView()) {
        onTheWayBack.push_back(screen.Get());
    }
    for (ScreenViewInfo& info : _screenViews) {
        // A screen without an asset path came with the layout and could not be created again, so
        // it stays.
        if (info.Screen && !info.KeptHidden && !info.AssetPath.empty() && !isOnTheWayBack(info.Screen.Get()) &&
            !info.Screen->IsActive()) {
            Log.Info("Releasing the hidden screen {}", info.Id);
            info.Screen->Destroy();
            // Cleared so that `GetScreenView` creates the screen anew.
            info.Screen = nullptr;
        }
    }
}

BaseScene::ScreenViewInfo* BaseScene::GetSubScreenViewInfo(const std::string& id) {
    const auto found = std::ranges::find(_screenViews, id, &ScreenViewInfo::Id);
    // Points into the vector, so it holds only until `Setup` refills the registry.
    return found == _screenViews.end() ? nullptr : &*found;
}

void BaseScene::InitScreenView(const ScreenViewInfo& info) {
    if (info.Screen) {
        info.Screen->Init(*this, info.Id);
        // Hidden without a transition, so that a fresh screen does not count as the active one.
        WrapErrors(info.Screen->Hide({.Immediate = true}));
    }
}

} // namespace glimmer
