/*
 * Collects records in one `Report` per kind and posts the due ones together as a JSON batch when
 * `Update` or `OnPause` pumps them. Logging only fills `Pending`, and `PumpQueue` empties it once
 * both tokens are there and the configuration has enabled the provider; until then, what was kept
 * waits. Ad impressions take a separate path and are posted straight away. Both paths end in
 * `Post`, which adds the session, device and application details.
 */
#include "base/analytics/QuillfenAnalyticsProvider.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/ServiceAddress.h"
#include "base/ServiceLocator.h"
#include "base/UserAccount.h"
#include "base/analytics/AnalyticsSamplers.h"
#include "common/ApplicationVersion.h"
#include "common/ExactMath.h"
#include "common/http/HttpRequestManager.h"

namespace glimmer {
namespace {

constexpr char ServicePath[] = "/Analytics";

/// Drops the fraction of a penny, but not a whole one that is only short by the error of the product: 19.99 * 100 is
/// 1998.9999999999998.
int ToPennies(double amount) {
    constexpr double PenniesPerUnit = 100;
    constexpr double Slack = 1e-6;
    // The slack takes the sign of the amount, so 19.99 gives 1999 and -19.99 gives -1999, while
    // 0.999 is still cut to 99.
    return TruncateToInt(amount * PenniesPerUnit + std::copysign(Slack, amount));
}

// Needs both accounts and the current environment to exist, since it reads them directly.
void Post(const char* action, const Json& members) {
    const Environment& environment = *Environment::Current;
    Json body{
        {"GameSessionToken", GameState::GameAccount->SessionToken},
        {"UserSessionToken", GameState::UserAccount->SessionToken},
        {"AppId", GameConstants::AppId},
        {"DeviceId", environment.DeviceId()},
        {"Platform", environment.Platform},
        {"AppVersion", ToVersionString(environment.AppVersion.value_or(game::ApplicationVersion()))},
    };
    // Merged last, so a member with the same key as one above replaces it.
    body.update(members);
    WrapErrors(ServiceLocator::Requests->Post(Services::Url(ServicePath), ToJsonText(body),
                                              {.Query = {{ActionQueryStringArg, action}}}));
}

} // namespace

void QuillfenAnalyticsProvider::Report::Append(Json record) {
    // At 200 records the oldest goes before the new one is added, so the list stays at 200. A null
    // `Pending` has size 0, and `push_back` turns it into an array.
    if (Pending.size() == MaxQueueSize) {
        Pending.erase(Pending.begin());
    }
    Pending.push_back(std::move(record));
}

void QuillfenAnalyticsProvider::LoadInstrumentationConfiguration(const Json& analyticsInstrumentation,
                                                                 IAnalyticsSampler& sampler) {
    const Json* const section = SafeGetDict(analyticsInstrumentation, "Quillfen");
    _enabled = section && SafeGetBool(*section, "Enabled");
    // Without a section the provider is disabled and the `ShouldLog` flags keep the values they
    // had.
    if (section) {
        _adImpressions.ShouldLog = SafeGetBool(*section, "ShouldLogAdImpressions", true);
        _install.ShouldLog = SafeGetBool(*section, "ShouldLogInstalls", true);
        _dau.ShouldLog = SafeGetBool(*section, "ShouldLogDAU", true);
        sampler.LoadInstrumentConfiguration(*section);
    }
}

void QuillfenAnalyticsProvider::SetTokens(const std::string& userAccountToken, const std::string& gameAccountToken) {
    // Losing either token stops the batches again.
    _hasTokens = !userAccountToken.empty() && !gameAccountToken.empty();
}

void QuillfenAnalyticsProvider::LogRevenue(const std::string& productId, double amount, int) {
    if (_enabled) {
        _purchases.Append({{"Package", productId}, {"MSRPPennies", ToPennies(amount)}});
    }
}

void QuillfenAnalyticsProvider::LogSubscriptionBegin(const std::string& productId, int msrpPennies, int durationDays,
                                                     int freeDays) {
    if (_enabled) {
        _subscriptions.Append({{"Package", productId},
                               {"MSRPPennies", msrpPennies},
                               {"FreeDays", freeDays},
                               {"DurationDays", durationDays}});
    }
}

void QuillfenAnalyticsProvider::LogAdImpression(const AdImpression& impression) {
    const Json members{
        {"AdUnit", impression.AdUnitId},
        {"AdNetwork", impression.AdNetworkName},
        {"Country", impression.Country},
        {"Placement", impression.Placement},
        {"Revenue", static_cast<float>(impression.Revenue)},
        {"Segment", impression.SegmentName},
        {"Source", impression.Source},
        {"AdNetworkPlacement", impression.AdNetworkPlacement},
        {"CreativeIdentifier", impression.CreativeIdentifier},
    };
    Post("AdImpressionMax", members);
}

void QuillfenAnalyticsProvider::QueueAd(std::string_view adType, const std::string& source) {
    // Does not look at `_enabled`, unlike the purchase logs, so ads shown before the configuration
    // loads are kept.
    _adImpressions.Append({{"AdType", adType}, {"Source", source}});
}

void QuillfenAnalyticsProvider::PumpQueue(bool force) {
    const std::array reports{&_dau, &_install, &_adImpressions, &_purchases, &_subscriptions};
    // Without `force` a batch goes only if something is due; with it, one goes even when it is
    // empty. Returning here leaves every `Pending` as it is.
    if (!_hasTokens || !_enabled || !(force || std::ranges::any_of(reports, &Report::IsDue))) {
        return;
    }
    Json batch = Json::object();
    for (Report* const report : reports) {
        if (report->IsDue()) {
            // Setting `Pending` back to null makes `IsDue` false, so that a record goes into one
            // batch only.
            batch[report->Key] = std::exchange(report->Pending, nullptr);
        }
    }
    Post("StatsBatch", batch);
}

} // namespace glimmer
