#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// The one overlay that blocks the screen during a slow step. It has no nesting count and no time-out, so show it
/// through a `LoadingOverlay`.
class LoadingScreen : public Behaviour {
public:
    static constexpr const char* DefaultAssetPath = "SceneElements/LoadingScreen";

    /// The overlay shown through `Display`, if any.
    static inline Ref<LoadingScreen> Instance;

    /// Shows the overlay at once and finishes half a second later; or only renews the texts of the one that shows.
    /// Empty texts get the generic ones.
    static Task<> Display(std::string title = {}, std::string body = {}, std::string assetPath = DefaultAssetPath);
    static Task<> Hide();
    static void HideImmediate();

    /// For an overlay that a screen keeps in its own layout.
    virtual Task<> DisplayInstance(std::string title = {}, std::string body = {});
    virtual Task<> HideInstance();
    void HideInstanceImmediate() { LoadingScreenCanvasGroup->SetActive(false); }

protected:
    void SetTexts(const std::string& title, const std::string& body);

    Element<> LoadingScreenCanvasGroup{this, "group"};
    Element<TextLabel> LoadingScreenTitle{this, "title", Presence::Optional};
    Element<TextLabel> LoadingScreenBody{this, "body", Presence::Optional};
};

/// Displays the loading screen, and hides it when it goes out of scope, so that no error leaves the screen blocked:
///
///     LoadingOverlay overlay(title, body);
///     co_await overlay.Shown();
class [[nodiscard]] LoadingOverlay {
public:
    explicit LoadingOverlay(std::string title = {}, std::string body = {},
                            std::string assetPath = LoadingScreen::DefaultAssetPath);
    LoadingOverlay(const LoadingOverlay&) = delete;
    LoadingOverlay& operator=(const LoadingOverlay&) = delete;
    ~LoadingOverlay();

    Task<> Shown() const { return _shown; }

    /// Hides it early. An overlay that someone else has put up since stays.
    Task<> Hide();

private:
    Task<> _shown;
    Ref<LoadingScreen> _screen;
};

} // namespace glimmer
