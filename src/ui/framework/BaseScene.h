#pragma once

#include "engine/core/ScopeGuard.h"
#include "ui/framework/ScreenView.h"

namespace glimmer {

/// One full-screen context of the app, with the registry of its screens. Its layout lists them as the kit's
/// `ScreenSlot`s inside an item `screens`, and has a solid item `clickCatch` on top.
class BaseScene : public Behaviour {
public:
    virtual Task<> Setup(std::any arguments);
    /// The scene is set up and being uncovered.
    virtual Task<> OnDisplayed() { return CompletedTask(); }
    /// The scene is being replaced.
    virtual Task<> CleanUp() { return CompletedTask(); }
    virtual void OnEscapePressed();
    /// A screen went back, and has no screen to return to.
    virtual Task<> HandleBackToNullScene() { return CompletedTask(); }

    bool InputEnabled() const { return !ClickCatch->ActiveSelf(); }
    /// Blocks input until the guard goes. Holds may overlap, as a screen's move beside another: input comes back when
    /// the last of them goes.
    ScopeGuard BlockInput();

    /// Starts the switch, unless input is blocked.
    void ShowScreen(const std::string& id, std::any args = {}, const ScreenMove& move = {});
    /// Sets the screen up and switches to it. Missing, with an error line, when it cannot be had.
    Task<Ref<ScreenView>> BeginShowScreenAsync(std::string id, std::any args = {}, ScreenMove move = {});
    Task<Ref<ScreenView>> ShowScreenAsync(Ref<ScreenView> screenView, ScreenMove move);

    Ref<ScreenView> GetActiveScreenView() const;
    /// Creates it on first use.
    Ref<ScreenView> GetScreenView(const std::string& id);
    /// After a switch: destroys the hidden screens that are made from their layouts, unless kept while hidden or on
    /// the way back from the active screen.
    void ReleaseHiddenScreens();

private:
    struct ScreenViewInfo {
        std::string Id;
        std::string AssetPath;
        Ref<GameObject> Container;
        Ref<ScreenView> Screen;
        /// Kept while hidden, for it comes back often and quickly; any other screen made from its layout is released
        /// once a switch has hidden it.
        bool KeptHidden = false;
    };

    ScreenViewInfo* GetSubScreenViewInfo(const std::string& id);
    void InitScreenView(const ScreenViewInfo& info);
    void ShowInputHolds() { ClickCatch->SetActive(_inputHolds > 0); }

    Element<> ClickCatch{this, "clickCatch"};
    Elements<> Screens{this, "screens"};
    std::vector<ScreenViewInfo> _screenViews;
    /// The guards of `BlockInput` that have not gone yet.
    int _inputHolds = 0;
};

} // namespace glimmer
