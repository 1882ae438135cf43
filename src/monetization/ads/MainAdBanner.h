#pragma once

#include "engine/core/ScopeGuard.h"
#include "engine/scene/Behaviour.h"

namespace glimmer {

/// Decides, after every command, whether the banner ad is on screen.
class MainAdBanner final : public Behaviour {
public:
    /// Missing until start-up has created it.
    static inline Ref<MainAdBanner> Instance;

    /// On the scene's canvas for the ad bar. Needs the ad manager and the player.
    static Ref<MainAdBanner> Create(GameObject& adBarCanvas);

    /// Keeps the banner away for as long as the guard lives. Guards may overlap, and need no `Instance`.
    static ScopeGuard Suppressed();

    bool Suppress() const { return _isSupressed || _suppressingGuards > 0; }
    void SetSuppress(bool suppress);

    /// Whether it has asked for the banner, which may not have loaded yet.
    bool IsVisible() const { return _isVisible; }
    /// Whether the player is due the banner as of the last command, suppressed or not: the game keeps its strip free
    /// while this holds, so that nothing moves when a dialog takes the banner away for a while.
    bool IsDue() const { return _isDue; }
    void AdjustFeatureVisibility();
    void ShowIfRequried() { AdjustFeatureVisibility(); }
    /// Until the next command or `ShowIfRequried`.
    void HideIfShown();

    void OnBannerAdLoaded();

private:
    void Initialize();
    void OnDestroy() override;

    bool _isVisible = false;
    bool _isDue = false;
    bool _isSupressed = false;
    int _suppressingGuards = 0;
};

} // namespace glimmer
