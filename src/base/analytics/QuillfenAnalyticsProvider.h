#pragma once

#include "base/analytics/IAnalyticsProvider.h"

namespace glimmer {

/// Reports installs, active days, ads and purchases to our own analytics service, a frame's worth in one batch. It
/// takes no stats. Records live in memory only, and a batch that cannot be delivered is lost.
class QuillfenAnalyticsProvider final : public IAnalyticsProvider {
public:
    /// A list that cannot be sent keeps this many of its latest records.
    static constexpr std::size_t MaxQueueSize = 200;

    void LoadInstrumentationConfiguration(const Json& analyticsInstrumentation, IAnalyticsSampler& sampler) override;
    void SetTokens(const std::string& userAccountToken, const std::string& gameAccountToken) override;

    // Not kept while the provider is disabled.
    void LogRevenue(const std::string& productId, double amount, int quantity) override;
    void LogSubscriptionBegin(const std::string& productId, int msrpPennies, int durationDays, int freeDays) override;

    /// Posted at once, even while the provider is disabled.
    void LogAdImpression(const AdImpression& impression) override;

    void LogRewardedVideo(const std::string& source) override { QueueAd("rv", source); }
    void LogInterstitial(const std::string& source) override { QueueAd("interstitial", source); }
    void LogAdBar(const std::string& source) override { QueueAd("adbar", source); }
    void LogDAU() override { _dau.Pending = Json::object(); }
    void LogInstall() override { _install.Pending = Json::object(); }

    void Update() override { PumpQueue(false); }
    void OnPause() override { PumpQueue(true); }

private:
    /// One member of the batch.
    struct Report {
        bool IsDue() const { return ShouldLog && !Pending.is_null(); }
        void Append(Json record);

        const char* Key;
        Json Pending = nullptr;
        /// While false, what is pending waits.
        bool ShouldLog = true;
    };

    void QueueAd(std::string_view adType, const std::string& source);
    void PumpQueue(bool force);

    Report _dau{"DAU"};
    Report _install{"Install"};
    Report _adImpressions{"AdImpressions"};
    Report _purchases{"IAPLogs"};
    Report _subscriptions{"SubscriptionLogs"};
    bool _hasTokens = false;
    bool _enabled = false;
};

} // namespace glimmer
