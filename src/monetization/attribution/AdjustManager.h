#pragma once

#include "base/analytics/Attribution.h"
#include "engine/core/Task.h"
#include "engine/core/UpdateManager.h"
#include "platform/ads/AttributionSdk.h"

namespace glimmer {

struct AdImpression;

/// Knows which campaign brought this install, hands that on to whoever reports it, and tells the attribution service
/// of events and revenue. It starts before there is a player. Features send their events through Attribution.h.
class AdjustManager final : public Object, public IUpdateable, public Attribution::ISink {
public:
    static constexpr int UnknownCostPerInstall = -1;

    void Init();
    void Update() override;
    float UpdateFrequencySeconds() const override { return 1; }

    void LogEvent(std::string_view token) const override;
    bool LogEventOnce(std::string_view token) const override;
    void LogPurchase(double amount, const std::string& currency, const std::string& transactionId) const;
    void LogSubscriptionRevenue(double amount, const std::string& currency) const override;
    void LogAdImpression(const AdImpression& impression) const override;

    /// The SDK's id of this device: "Unknown" until it has told.
    const std::string& AdId() const { return _adId; }
    // Empty while there is no attribution.
    std::string InstallNetwork() const { return _attribution ? _attribution->Network : ""; }
    std::string InstallCampaign() const { return _attribution ? _attribution->Campaign : ""; }
    std::optional<std::string> GetAttributionCostCurrency() const;

    /// Whether the player was paid to install. The first answer that rests on an attribution stays for the run.
    bool IsIncentivized();
    bool IsGreatPlayIncentivized();
    /// The install's cost in whole dollars, as cents.
    int GetCPIPennies() const;

    /// Binds the device's advertising id to the account.
    static void BindAdvertisingIdIfAvailable();

    // Only iOS asks for the permission to track.
    static int AdTrackingStatus();
    static Task<bool> DoATTPrompt() { return CompletedTask(false); }
    static std::string_view GetStatStringForStatus(int attStatus);

private:
    static constexpr char UnknownAdId[] = "Unknown";

    void OnAttributionChanged(const AttributionRecord& attribution);
    void HandOnAttribution();
    void SendAttributionToAnalytics() const;
    void UpdatePlayerLabel() const;
    Task<> SendAdIdToAdjust();
    bool NetworkContainsAny(const std::vector<std::string>& fragments) const;

    std::optional<AttributionRecord> _attribution;
    std::string _adId = UnknownAdId;
    // An attribution that was already known at the start has been handed on by an earlier run.
    bool _iapManagerSentLatestAttribution = true;
    bool _analyticsManagerSentLatestAttribution = true;
    bool _identitySentLatestAttribution = false;
    std::optional<bool> _isIncentivizedDecision;
    std::optional<bool> _isGreatPlayIncentivizedDecision;
};

} // namespace glimmer
