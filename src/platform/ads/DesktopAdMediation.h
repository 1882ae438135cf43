#pragma once

#include "engine/core/Waits.h"
#include "platform/StandIn.h"
#include "platform/ads/AdMediationSdk.h"

#include <map>
#include <set>

namespace glimmer {

class GameObject;

/// Contacts no one: every load fills after a moment, and every ad is a placeholder. A test changes that through the
/// public members, and ends the ad on screen by tapping the placeholder or by raising the callbacks itself.
class DesktopAdMediation final : public AdMediationSdk {
public:
    static constexpr Seconds Latency = 100ms;

    struct View {
        AdFormat Format = AdFormat::Banner;
        AdViewPosition Position = AdViewPosition::TopCenter;
        Color Background;
        bool IsShown = false;
        bool Refreshes = true;
        Ref<GameObject> Placeholder;
    };

    // Steering

    /// By ad unit.
    std::map<std::string, AdErrorInfo> LoadErrors;
    std::map<std::string, double> Revenues;
    /// Their loads are never answered.
    std::set<std::string> SilentAdUnits;
    std::optional<AdErrorInfo> DisplayError;
    bool ShowsPlaceholders = true;
    bool Tablet = false;
    std::optional<bool> AdditionalConsent;

    // What it was given

    std::optional<AdMediationOptions> Options;
    bool Muted = false;
    /// Ad unit ids.
    Recording<std::string> Loads;
    Recording<std::string> Shows;
    std::map<std::string, View> Views;
    /// By ad unit, then by key.
    std::map<std::string, std::map<std::string, std::string>> LocalParameters;
    /// Nothing until the game has told it.
    std::optional<bool> AdvertiserTracking;

    AdInfo Describe(const std::string& adUnitId) const;
    /// As networks that take back the ads that they had loaded, unasked: none of those that are ready now is ready any
    /// more, and nothing says so. Their ad units join `SilentAdUnits`, so that they stay away until a test lets them.
    void TakeBackReadyAds();

    void Initialize(const AdMediationOptions& options) override;
    void SetMuted(bool muted) override { Muted = muted; }
    void Load(AdFormat format, const std::string& adUnitId) override;
    void SetLocalParameter(AdFormat, const std::string& adUnitId, const std::string& key,
                           const std::string& value) override {
        LocalParameters[adUnitId][key] = value;
    }
    bool IsReady(AdFormat, const std::string& adUnitId) const override { return _ready.contains(adUnitId); }
    void Show(AdFormat format, const std::string& adUnitId) override;

    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) override;
    void SetViewBackground(const std::string& adUnitId, Color color) override;
    void ShowView(const std::string& adUnitId) override;
    void HideView(const std::string& adUnitId) override;
    void DestroyView(const std::string& adUnitId) override;
    void StopAutoRefresh(const std::string& adUnitId) override;
    Vector2 ViewSize(const std::string& adUnitId) const override;

    bool IsTablet() const override { return Tablet; }
    std::string CountryCode() const override { return "US"; }
    std::string Version() const override { return "1.0"; }
    std::vector<MediatedNetwork> AvailableNetworks() const override { return {{NetworkName, "1.0"}}; }
    std::optional<bool> AdditionalConsentStatus(int) const override { return AdditionalConsent; }
    void SetAdvertiserTracking(bool enabled) override { AdvertiserTracking = enabled; }

    void ShowMediationDebugger() override;
    void ShowCreativeDebugger() override;

private:
    static constexpr char NetworkName[] = "Placeholder";

    void Later(std::function<void()> answer);
    void AnswerLoad(AdFormat format, const std::string& adUnitId);
    void OnPlaceholderClosed(AdFormat format, const std::string& adUnitId, bool watched);
    /// What a phone's debugger screen would list, over the game until closed.
    static void ShowDebugger(std::string_view heading, const std::string& details);

    std::set<std::string> _ready;
};

} // namespace glimmer
