#pragma once

#include "ui/framework/LoadingScreen.h"

namespace glimmer {

/// The loading overlay of a short break in play: it stays up for the seconds that its layout sets, and as it goes,
/// the player is given 2 coins with a rising text. `LoadingScreen::Hide` removes it.
class AdBreakLoadingScreen final : public LoadingScreen {
public:
    static constexpr auto AssetPath = "SceneElements/AdBreakLoadingScreen";
    static constexpr auto Source = "ad_break";
    static constexpr int Coins = 2;

    /// Finishes once the break has lasted its seconds. While another overlay shows, that one only takes the generic
    /// texts, and its hiding pays nothing.
    static Task<> Display();

    Task<> DisplayInstance(std::string title, std::string body) override;
    Task<> HideInstance() override;
};

} // namespace glimmer
