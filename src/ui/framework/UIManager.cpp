/*
 * Manages the canvases, the background with its blur, and the registry of highlightable elements.
 * Init stores the scene bindings, through which the canvas getters and the blur work, so it has to
 * run before them. Blurring moves four canvases onto the background canvas, under the blur
 * overlay, and unblurring returns them to the parents that Init noted. The registry keeps a list
 * of elements for each key, in which handles may outlive their elements.
 */
#include "ui/framework/UIManager.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "common/Guid.h"
#include "engine/core/Logger.h"
#include "monetization/ads/MainAdBanner.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/UIReferenceManager.h"
#include "ui/framework/UXHighlightableElement.h"

namespace glimmer {
namespace {

constexpr Logger Log{"UIManager"};

constexpr float MinScaleBackground = 0.003718379f;
constexpr float MaxScaleBackground = 0.006038648f;
constexpr float MaxBlurStrength = 15;
constexpr float BlurRampSeconds = 0.75f;
constexpr float FreezeAfterChangeSeconds = 0.1f;
// Longer than the ramp of 0.75, so that the last still is taken once the ramp has ended.
constexpr float FreezeAfterRampSeconds = 1;

// Logs the missing key itself, so the callers simply return on false.
bool HasKey(const UXHighlightableElement& highlightable) {
    if (highlightable.HighlightKey.empty()) {
        Log.Error("No highlight key was provided");
    }
    return !highlightable.HighlightKey.empty();
}

} // namespace

void UIManager::Init() {
    _bindings = SceneBindings::Instance;
    // The parents are noted in the order of BlurrableCanvases, because UnBlurAll matches them to
    // the canvases by position alone.
    for (const Ref<GameObject>& canvas : BlurrableCanvases()) {
        _canvasParents.push_back(canvas->Parent());
    }
    UiReferenceManager = std::make_shared<UIReferenceManager>();
    UiReferenceManager->Init();
    // The first layer, number 0, exists from here on; others are added when a dialog needs them.
    BuildDialogCanvas();
}

GameObject& UIManager::SceneCanvas() const {
    return _bindings->UI.SceneCanvas;
}

GameObject& UIManager::HUDCanvas() const {
    return _bindings->UI.HUDCanvas;
}

GameObject& UIManager::FeatureBarCanvas() const {
    return _bindings->UI.FeatureBarCanvas;
}

GameObject& UIManager::DialogCanvas() const {
    return _bindings->UI.DialogCanvas;
}

GameObject& UIManager::BackgroundCanvas() const {
    return _bindings->UI.BackgroundCanvas;
}

GameObject& UIManager::SystemCanvas() const {
    return _bindings->UI.SystemCanvas;
}

void UIManager::DisableUI() {
    _bindings->UI.Root->SetActive(false);
}

void UIManager::EnableUI() {
    _bindings->UI.Root->SetActive(true);
}

float UIManager::BackgroundScaleFactor() const {
    // The scale is that of the canvas's parent, mapped linearly between the two bounds. A scale of
    // about 0.0048785 lies halfway and gives 0.5; one below the minimum gives 0 and one above the
    // maximum gives 1.
    const float scale = BackgroundCanvas().Parent()->Scale();
    return std::clamp((scale - MinScaleBackground) / (MaxScaleBackground - MinScaleBackground), 0.f, 1.f);
}

bool UIManager::MainAdBarVisible() const {
    return MainAdBanner::Instance && MainAdBanner::Instance->IsVisible();
}

Ref<GameObject> UIManager::SetBackground(const std::string& backgroundAsset) {
    ClearBackground();
    _activeBackground = ServiceLocator::AssetManager->CreateAsset(backgroundAsset, BackgroundCanvas());
    return _activeBackground;
}

void UIManager::ClearBackground() {
    if (_activeBackground) {
        _activeBackground->Destroy();
    }
}

Ref<GameObject> UIManager::AddHUDElement(const std::string& path) {
    return ServiceLocator::AssetManager->CreateAsset(path, HUDCanvas());
}

Ref<GameObject> UIManager::AddRawToDialogCanvas(const std::string& path, int dialogCanvasId) {
    // Any number other than -1 goes through at, which throws std::out_of_range when no such layer
    // has been built.
    GameObject& parent = dialogCanvasId == -1 ? DialogCanvas() : *_dialogLayers.at(dialogCanvasId).Canvas;
    return ServiceLocator::AssetManager->CreateAsset(path, parent);
}

Ref<GameObject> UIManager::AddRawToSystemCanvas(const std::string& path) {
    return ServiceLocator::AssetManager->CreateAsset(path, SystemCanvas());
}

/// From the back to the front, which moving them in this order preserves.
std::vector<Ref<GameObject>> UIManager::BlurrableCanvases() const {
    return {&SceneCanvas(), &HUDCanvas(), &FeatureBarCanvas(), &DialogCanvas()};
}

void UIManager::BlurAll() {
    for (const Ref<GameObject>& canvas : BlurrableCanvases()) {
        canvas->SetParent(BackgroundCanvas());
    }
    ToggleBlurBackground(true, false);
}

void UIManager::UnBlurAll() {
    // Steps through both lists together, so there has to be one noted parent for each canvas, in
    // the same order.
    for (auto parent = _canvasParents.begin(); const Ref<GameObject>& canvas : BlurrableCanvases()) {
        canvas->SetParent(**parent++);
    }
    ToggleBlurBackground(false, false);
}

void UIManager::ToggleBlurBackground(bool on, bool shouldAnimate) {
    // Stops what an earlier change left running. Otherwise a ramp down that is still under way
    // would switch the overlay off in the middle of a new ramp up.
    _blurDisableTweener.Kill();
    _blurRampTweener.Kill();
    Blur& blur = _bindings->BlurOverlay;
    if (!shouldAnimate) {
        SetRampStrengthNow(on ? MaxBlurStrength : 0);
        blur.SetActive(on);
    } else if (on) {
        RampBlurUp();
    } else {
        RampBlurDown();
    }
    // The blur is a still. It is taken once more when the change is over, and stays as it is from then on.
    _blurDisableTweener = Sequence(blur)
                              .AppendInterval(shouldAnimate ? FreezeAfterRampSeconds : FreezeAfterChangeSeconds)
                              .AppendCallback([&blur] { blur.Refresh(); });
}

void UIManager::RampBlurUp() {
    _bindings->BlurOverlay->SetActive(true);
    // Set to 0 before the tween, as the overlay may still have the alpha of an earlier blur.
    SetRampStrengthNow(0);
    _blurRampTweener = Tweens::Fade(_bindings->BlurOverlay, 1, BlurRampSeconds);
}

void UIManager::RampBlurDown() {
    // An overlay that is already off has nothing to fade. Otherwise it is switched off only on
    // completion, so that the whole ramp can be seen.
    if (Blur& blur = _bindings->BlurOverlay; blur.ActiveSelf()) {
        SetRampStrengthNow(MaxBlurStrength);
        _blurRampTweener = Tweens::Fade(blur, 0, BlurRampSeconds).OnComplete([&blur] { blur.SetActive(false); });
    }
}

void UIManager::SetRampStrengthNow(float strength) {
    // The strength is shown as the overlay's alpha: 7.5 out of 15 gives 0.5, and the full 15 gives
    // 1.
    _bindings->BlurOverlay->SetAlpha(strength / MaxBlurStrength);
}

void UIManager::RegisterHighlightableElement(UXHighlightableElement& highlightable) {
    if (!HasKey(highlightable)) {
        return;
    }
    auto& elements = _highlightableElements[highlightable.HighlightKey];
    // Drops the handles of elements that are gone, so that they don't count as duplicates below.
    std::erase(elements, nullptr);
    highlightable.UniqueID = NewGuid();
    elements.emplace_back(&highlightable);
    // A duplicate is only reported. It stays in the list, and GetHighlightableElements returns it
    // along with the first.
    if (highlightable.DupeIsError() && elements.size() > 1) {
        Log.Error("Duplicate highlightable element {}", highlightable.HighlightKey);
    }
}

void UIManager::UnregisterHighlightableElement(const UXHighlightableElement& highlightable) {
    if (!HasKey(highlightable)) {
        return;
    }
    if (highlightable.UniqueID.empty()) {
        Log.Error("Highlightable element had no unique ID provided");
        return;
    }
    // Matches by address; the ID only shows that the element was registered at some time. An
    // element that is not in the list changes nothing.
    std::erase_if(_highlightableElements[highlightable.HighlightKey],
                  [&](const auto& element) { return element.Get() == &highlightable; });
}

std::vector<Ref<UXHighlightableElement>> UIManager::GetHighlightableElements(const std::string& key,
                                                                             bool errorOnMissing) const {
    std::vector<Ref<UXHighlightableElement>> elements;
    if (const auto found = _highlightableElements.find(key); found != _highlightableElements.end()) {
        // Works on a copy, as the method is const. Dead handles leave the copy here, but stay in
        // the registry until the next registration under the same key.
        elements = found->second;
        std::erase(elements, nullptr);
    }
    if (elements.empty() && errorOnMissing) {
        Log.Error("Couldn't find any highlightable elements by key {}", key);
    }
    return elements;
}

} // namespace glimmer
