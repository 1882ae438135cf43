#include "ui/framework/UIManager.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "meta/tutorial/UXScriptManager.h"
#include "ui/framework/AboveLessons.h"
#include "ui/framework/BaseDialog.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/SceneTransition.h"

namespace glimmer {
namespace {

constexpr float CrossFadeSeconds = 1;
constexpr Color Black{0, 0, 0, 1};

} // namespace

Task<Ref<BaseScene>> UIManager::LoadScene(std::string sceneName, std::any args, bool doFade) {
    const Promise<> done;
    const ScopeGuard releaseGate([done] { done.SetResult(); });
    if (const Task<> previous = std::exchange(_lastSceneLoad, done.GetTask())) {
        co_await previous;
    }

    const Ref<BaseScene> oldScene = ActiveScene;
    Ref<SceneTransition> transition;
    if (oldScene && doFade) {
        transition = co_await SceneTransition::CrossFade(CrossFadeSeconds, Black);
    }
    const ScopeGuard uncoverAfterAnError([&transition] {
        if (transition) {
            WrapErrors(transition->FadeIn());
        }
    });
    if (oldScene && OnCrossFadeHalfComplete) {
        OnCrossFadeHalfComplete();
    }

    const std::string path = fmt::format("SceneElements/{0}/{0}", sceneName);
    const Ref<BaseScene> scene = ServiceLocator::AssetManager->CreateAsset<BaseScene>(path, SceneCanvas());
    if (!scene) {
        throw LayoutError("There is no scene at " + path);
    }
    ActiveScene = scene;
    co_await WhenAll({scene->Setup(std::move(args)), oldScene ? oldScene->CleanUp() : CompletedTask()});
    if (oldScene) {
        oldScene->Destroy();
    }
    co_await WhenAll({scene->OnDisplayed(), transition ? std::exchange(transition, {})->FadeIn() : CompletedTask()});
    co_return scene;
}

bool UIManager::IsSceneActive(std::string_view sceneName) const {
    return ActiveScene && ActiveScene->Name().starts_with(sceneName);
}

bool UIManager::IsCovered(const GameObject* element) const {
    const Ref<LoadingScreen> overlay = LoadingScreen::Instance;
    if (!overlay) {
        return false;
    }
    // The ancestor that lies on the system canvas, if any: of two there, the later child draws above.
    const auto onSystemCanvas = [this](const GameObject* object) {
        for (Ref<GameObject> parent = object ? object->Parent() : nullptr; parent;
             object = parent.Get(), parent = parent->Parent()) {
            if (parent->IsSameObject(SystemCanvas())) {
                return object;
            }
        }
        return static_cast<const GameObject*>(nullptr);
    };
    const GameObject* const cover = onSystemCanvas(overlay.Get());
    const GameObject* const above = element ? onSystemCanvas(element) : nullptr;
    return !cover || !above || above->SiblingIndex() < cover->SiblingIndex();
}

void UIManager::OnEscapePressed() {
    const Ref<BaseDialog> top = TopDialog();
    if (Tutorial::IsScriptActive() && !AboveLessons::Holds(top.Get())) {
        return;
    }
    // Under the overlay a flow is on its way to a screen of its own. The key would act on what the flow is leaving,
    // the screen or a dialog over it, as a tap would, and the overlay holds back both.
    if (IsCovered(top.Get())) {
        return;
    }
    if (const Ref<BaseDialog> dialog = top) {
        dialog->OnEscapePressed();
    } else if (ActiveScene) {
        // While one screen makes way for another, such as the lobby for a match whose opponent a reel turns up, the
        // key holds back as the screens hold back taps: it would act on the screen that is leaving.
        if (ActiveScene->InputEnabled()) {
            ActiveScene->OnEscapePressed();
        }
    } else {
        WrapErrors(BeginPromptQuit());
    }
}

} // namespace glimmer
