/*
 * Shows and removes one shared overlay, tracked by `Instance`. `Display` creates it, or only
 * renews its texts; the hiding calls clear `Instance` before they destroy it. `LoadingOverlay`
 * ties this to a scope and remembers which overlay it saw.
 */
#include "ui/framework/LoadingScreen.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

constexpr float FadeSeconds = 0.25f;
// Includes the fade: 0.25 of the 0.5 seconds remain at full opacity.
constexpr auto LeastTimeShown = 500ms;

} // namespace

GLIMMER_SCRIPT(LoadingScreen);

Task<> LoadingScreen::Display(std::string title, std::string body, std::string assetPath) {
    if (title.empty()) {
        title = Loc::alize("loading_title_generic");
    }
    if (body.empty()) {
        body = Loc::alize("loading_body_generic");
    }
    if (Instance) {
        Instance->SetTexts(title, body);
        co_return;
    }
    Instance = ServiceLocator::UI->AddRawToSystemCanvas(assetPath)->GetComponent<LoadingScreen>();
    co_await Instance->DisplayInstance(std::move(title), std::move(body));
}

Task<> LoadingScreen::Hide() {
    // Cleared before the wait, so a second `Hide` finds nothing and a new `Display` gets its own
    // overlay.
    const Ref<LoadingScreen> overlay = std::exchange(Instance, {});
    if (overlay) {
        co_await overlay->HideInstance();
    }
    // Asked again, since the overlay may have been destroyed during the wait.
    if (overlay) {
        overlay->Destroy();
    }
}

void LoadingScreen::HideImmediate() {
    if (const Ref<LoadingScreen> overlay = std::exchange(Instance, {})) {
        overlay->HideInstanceImmediate();
        overlay->Destroy();
    }
}

Task<> LoadingScreen::DisplayInstance(std::string title, std::string body) {
    SetTexts(title, body);
    LoadingScreenCanvasGroup->SetAlpha(0);
    LoadingScreenCanvasGroup->SetActive(true);
    Tweens::Fade(LoadingScreenCanvasGroup, 1, FadeSeconds);
    return Delay(LeastTimeShown);
}

Task<> LoadingScreen::HideInstance() {
    // Stops a fade-in still running, which would work against the fade-out.
    Tweens::Kill(*LoadingScreenCanvasGroup);
    co_await Tweens::Fade(LoadingScreenCanvasGroup, 0, FadeSeconds);
    HideInstanceImmediate();
}

void LoadingScreen::SetTexts(const std::string& title, const std::string& body) {
    if (LoadingScreenTitle) {
        LoadingScreenTitle->SetText(title);
    }
    if (LoadingScreenBody) {
        LoadingScreenBody->SetText(body);
    }
}

// `_shown` must be initialised before `_screen`, as `Display` is what sets `Instance`.
LoadingOverlay::LoadingOverlay(std::string title, std::string body, std::string assetPath)
    : _shown(LoadingScreen::Display(std::move(title), std::move(body), std::move(assetPath))),
      _screen(LoadingScreen::Instance) {}

LoadingOverlay::~LoadingOverlay() {
    WrapErrors(Hide());
}

Task<> LoadingOverlay::Hide() {
    return _screen && _screen == LoadingScreen::Instance ? LoadingScreen::Hide() : CompletedTask();
}

} // namespace glimmer
