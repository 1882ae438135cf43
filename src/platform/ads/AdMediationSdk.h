#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Geometry.h"
#include "platform/ads/AdInfo.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

/// What the SDK reports about the ads of one format. The text is the ad unit's id.
struct AdCallbacks {
    Event<std::string, AdInfo> Loaded;
    Event<std::string, AdErrorInfo> LoadFailed;
    Event<std::string, AdInfo> Displayed;
    Event<std::string, AdErrorInfo, AdInfo> DisplayFailed;
    Event<std::string, AdInfo> Clicked;
    Event<std::string, AdInfo> RevenuePaid;
    /// May come before or after `Hidden`.
    Event<std::string, AdInfo> RewardReceived;
    Event<std::string, AdInfo> Hidden;
};

struct AdMediationOptions {
    std::string SdkKey;
    std::string UserId;
    bool VerboseLogging = false;
    /// Without a list, every ad unit is prepared.
    std::optional<std::vector<std::string>> AdUnitIds;
};

struct MediatedNetwork {
    std::string Name;
    std::string AdapterVersion;
};

/// The SDK that loads and shows the ads of all networks. It outlives restarts, and calls back on the main thread.
class AdMediationSdk : public Object {
public:
    static AdMediationSdk& Current();

    /// Raised after each `Initialize`.
    Event<> Initialized;
    AdCallbacks& Callbacks(AdFormat format) { return _callbacks.at(static_cast<std::size_t>(format)); }

    virtual void Initialize(const AdMediationOptions& options) = 0;
    virtual void SetMuted(bool muted) = 0;

    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    /// For the next load of the ad unit.
    virtual void SetLocalParameter(AdFormat format, const std::string& adUnitId, const std::string& key,
                                   const std::string& value) = 0;

    // Full-screen ads
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

    // Banners and rectangles, which load and refresh by themselves
    virtual void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetViewBackground(const std::string& adUnitId, Color color) = 0;
    virtual void ShowView(const std::string& adUnitId) = 0;
    virtual void HideView(const std::string& adUnitId) = 0;
    virtual void DestroyView(const std::string& adUnitId) = 0;
    virtual void StopAutoRefresh(const std::string& adUnitId) = 0;
    /// In density-independent pixels.
    virtual Vector2 ViewSize(const std::string& adUnitId) const = 0;

    virtual bool IsTablet() const = 0;
    virtual std::string CountryCode() const = 0;
    virtual std::string Version() const = 0;
    virtual std::vector<MediatedNetwork> AvailableNetworks() const = 0;
    /// Nothing while it is unknown.
    virtual std::optional<bool> AdditionalConsentStatus(int providerId) const = 0;
    /// Whether the networks that ask for it, such as the social network's, may track the player across apps.
    virtual void SetAdvertiserTracking(bool enabled) = 0;

    virtual void ShowMediationDebugger() = 0;
    virtual void ShowCreativeDebugger() = 0;

private:
    std::array<AdCallbacks, AdFormatCount> _callbacks;
};

} // namespace glimmer
