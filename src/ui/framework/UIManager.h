#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/GameObject.h"

#include <any>
#include <deque>
#include <map>

namespace game {
class AssetComponent;
class AssetRef;
class EntityTemplate;
} // namespace game

namespace glimmer {

class BaseDialog;
class BaseScene;
class Image;
class SceneBindings;
class ScreenView;
class UIReferenceManager;
class UXHighlightableElement;
struct DialogRequest;

/// Owns what is on screen: the active scene, the stack of dialogs, the background and its blur, and the registry of
/// elements that a tutorial may highlight. It also routes the back key.
class UIManager final : public Object {
public:
    static constexpr const char* MainScene = "MainScene";

    /// Needs `SceneBindings::Instance`.
    void Init();

    // Dialogs

    /// Displays the dialog on top, or queues it if it names a layer that is taken or covered.
    /// Once the game restarts, a dialog is not shown and its caller hears the dialog's first answer at once.
    void ShowDialog(std::shared_ptr<DialogRequest> parameters);
    void OnDialogClosed(BaseDialog& dialog);
    bool IsDialogOpen() const;
    Ref<BaseDialog> TopDialog() const;
    /// The full screen on show under the dialogs, if any.
    Ref<ScreenView> ShownScreen() const;
    /// What the player sees when they ask for something: the screen and the dialog on top of it.
    struct Shown {
        Ref<ScreenView> Screen;
        Ref<BaseDialog> Dialog;
        /// A dialog's handle reads as missing once it is gone, as if none had shown.
        bool UnderADialog = false;
    };
    Shown WhatShows() const;
    /// Whether what showed shows still, with nothing opened over it: an answer's dialog opens only then, and never
    /// over a game the player has gone into meanwhile.
    bool StillShows(const Shown& shown) const;
    /// The lowest empty layer above the topmost dialog, built if need be.
    int GetNextEmptyLayerOnTop();
    bool HasHigherDialogThanLayer(int layer) const;
    Task<> BeginPromptQuit();
    /// Raised when a dialog closes and none is left open.
    Event<> OnAllDialogsClosed;

    // Scenes

    /// Loads run one at a time, in the order asked.
    Task<Ref<BaseScene>> LoadScene(std::string sceneName, std::any args = {}, bool doFade = false);
    bool IsSceneActive(std::string_view sceneName) const;
    void CancelSceneLoads() { _lastSceneLoad = {}; }
    /// The back key: to the topmost dialog, else to the active scene, else to the question whether to quit. It does
    /// nothing while a lesson holds the screen, or while the loading overlay covers what it would act on.
    void OnEscapePressed();

    Ref<BaseScene> ActiveScene;
    std::function<void()> OnCrossFadeHalfComplete;

    // Canvases

    GameObject& SceneCanvas() const;
    GameObject& HUDCanvas() const;
    GameObject& FeatureBarCanvas() const;
    GameObject& DialogCanvas() const;
    GameObject& BackgroundCanvas() const;
    GameObject& SystemCanvas() const;
    /// Whether the loading overlay shows over the element, or shows at all when there is none. Of what it covers,
    /// only what came onto the system canvas after it shows above it.
    bool IsCovered(const GameObject* element) const;

    void DisableUI();
    void EnableUI();
    /// From 0 to 1.
    float BackgroundScaleFactor() const;
    bool MainAdBarVisible() const;

    Ref<GameObject> SetBackground(const std::string& backgroundAsset);
    void ClearBackground();
    Ref<GameObject> AddHUDElement(const std::string& path);
    /// Under one dialog layer, or with -1 under the dialog canvas itself.
    Ref<GameObject> AddRawToDialogCanvas(const std::string& path, int dialogCanvasId = -1);
    Ref<GameObject> AddRawToSystemCanvas(const std::string& path);

    // Blur

    /// Blurs everything but the system canvas.
    void BlurAll();
    void UnBlurAll();
    void ToggleBlurBackground(bool on, bool shouldAnimate);
    void SetRampStrengthNow(float strength);

    // Pictures. Each replaces the slot's children with the picture, stretched over it, and answers that object.

    static Ref<GameObject> SetImage(GameObject& slot, const game::AssetRef& asset);
    static Ref<GameObject> SetIcon(GameObject& slot, const game::AssetRef& asset) { return SetImage(slot, asset); }
    static Ref<GameObject> SetIcon(GameObject& slot, const game::AssetComponent& assets);
    static Ref<GameObject> SetIcon(GameObject& slot, const game::EntityTemplate& entityTemplate);
    /// A tile style shows its tile. A collectible becomes the sprite of the slot's own image.
    static Ref<GameObject> SetIcon(GameObject& slot, int etid);
    static Ref<GameObject> SetHeroIcon(GameObject& slot, const game::AssetComponent& assets);
    static Ref<GameObject> SetHeroIcon(GameObject& slot, int etid);
    /// The same in an image view, which is switched off first: only a collectible's sprite shows in it again, so that
    /// what it showed before is gone also where nothing takes its place.
    static Ref<GameObject> SetIcon(Image& image, int etid);
    static Ref<GameObject> SetHeroIcon(Image& image, int etid);
    static Ref<GameObject> SetIcon(Image& image, const game::AssetRef& asset);

    // Elements that a tutorial may highlight

    void RegisterHighlightableElement(UXHighlightableElement& highlightable);
    void UnregisterHighlightableElement(const UXHighlightableElement& highlightable);
    /// In the order in which they registered.
    std::vector<Ref<UXHighlightableElement>> GetHighlightableElements(const std::string& key,
                                                                      bool errorOnMissing) const;

    std::shared_ptr<UIReferenceManager> UiReferenceManager;

private:
    struct DialogLayer {
        Ref<GameObject> Canvas;
        Ref<BaseDialog> Displayed;
        std::deque<std::shared_ptr<DialogRequest>> Queued;
    };

    bool CanShowDialogs() const;
    void BuildDialogCanvas();
    void DisplayDialogNow(const std::shared_ptr<DialogRequest>& parameters);
    void StartNextQueuedDialog();
    /// Hides the dialogs under the topmost one, until it closes.
    void ShowOnlyTopDialog();

    std::vector<Ref<GameObject>> BlurrableCanvases() const;
    void RampBlurUp();
    void RampBlurDown();

    Ref<SceneBindings> _bindings;
    /// By layer number, so from the bottom up.
    std::vector<DialogLayer> _dialogLayers;
    Task<> _lastSceneLoad;
    Ref<GameObject> _activeBackground;
    std::vector<Ref<GameObject>> _canvasParents;
    Tween _blurDisableTweener;
    Tween _blurRampTweener;
    std::map<std::string, std::vector<Ref<UXHighlightableElement>>> _highlightableElements;
};

} // namespace glimmer
