#pragma once

#include "platform/StandIn.h"

#include <string>
#include <vector>

namespace glimmer {

/// Watches the quality of the ads that are shown.
class AdQualitySdk {
public:
    static AdQualitySdk& Current();
    virtual ~AdQualitySdk() = default;

    virtual void Initialize(const std::string& appKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

/// The social network's ad SDK, which is told of a missing consent by the game itself.
class SocialAdSdk {
public:
    static SocialAdSdk& Current();
    virtual ~SocialAdSdk() = default;

    virtual void SetDataProcessingOptions(std::vector<std::string> options, int country, int state) = 0;
};

struct DesktopAdQuality final : AdQualitySdk {
    void Initialize(const std::string& appKey) override { AppKey = appKey; }
    void SetUserId(const std::string& userId) override { UserId = userId; }

    std::string AppKey;
    std::string UserId;
};

struct DesktopSocialAds final : SocialAdSdk {
    void SetDataProcessingOptions(std::vector<std::string> options, int, int) override { Options = std::move(options); }

    std::vector<std::string> Options;
};

inline AdQualitySdk& AdQualitySdk::Current() {
    return StandIn<DesktopAdQuality>();
}

inline SocialAdSdk& SocialAdSdk::Current() {
    return StandIn<DesktopSocialAds>();
}

} // namespace glimmer
