/*
 * Starts the attribution SDK, keeps the attribution and device id that it reports, and passes them
 * to the purchase, analytics and account services. The SDK's callbacks fill `_attribution` and
 * `_adId` at times of their own, perhaps before those services or a player exist. So `Update`,
 * which runs once a second, keeps trying, and the sent flags stop it from handing on the same
 * attribution twice. `Init` must come first, since it starts the SDK and registers the object for
 * updates. The other methods send events and revenue, or answer questions about cost and network
 * from the stored attribution.
 */
#include "monetization/attribution/AdjustManager.h"

#include "base/Environment.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Attribution.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "commands/account/AdCommands.h"
#include "commands/account/FlagCommands.h"
#include "common/ExactMath.h"
#include "common/Text.h"
#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"
#include "services/account/UserAccountManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdjustManager"};

// The lowest status that has a name, and so the offset into the name table in
// `GetStatStringForStatus`.
constexpr int IncorrectPlatformStatus = -2;
constexpr int PenniesPerDollar = 100;

// `NetworkContainsAny` looks for these pieces inside the network's name and minds the case, so
// some names stand here in two spellings. A short piece matches widely: "TA" is found in any name
// that has those two capitals side by side.
constexpr std::string_view DefaultIncentivizedNetworks =
    "RA,AA,Adjoe,Almedia,AppSamurai,AS,Benjamin,Bidease,CC,Copper,Cop,Exmox,exmox,Fluent,GL,BF,BlindFerret,KK,KC,MAF,"
    "Mistplay,Pogo,PI,Prodege,prodege,Prograd,Revu,SC,Tapjoy,taurusx,Taurusx,TA,TP,Vybs,Greatplay,GREATPLAY,MF,Snakzy";

} // namespace

void AdjustManager::Init() {
    AttributionSdk& sdk = AttributionSdk::Current();
    sdk.Start({.AppToken = Environment::Current->AdjustToken(),
               .IsSandbox = Environment::Current->AdjustSandboxMode(),
               .SendInBackground = true,
               .OnAttributionChanged = Guarded(this, &AdjustManager::OnAttributionChanged)});
    LogEvent(AdjustEvent::load_start);
    sdk.GetDeviceId(Guarded(this, [this](const std::string& id) { _adId = id; }));
    // This stores the attribution without clearing the sent flags, so one that the SDK already
    // knows is not handed on again to purchases and analytics. News comes through
    // `OnAttributionChanged`.
    sdk.GetAttribution(Guarded(this, [this](const AttributionRecord& record) { _attribution = record; }));
    UpdateManager::Instance().Register(this);
}

void AdjustManager::OnAttributionChanged(const AttributionRecord& attribution) {
    Log.Info("Received new attribution data");
    // The flags are cleared and the record is replaced before the hand-on, which would otherwise
    // skip both services or give them the old record. Clearing the identity flag also lets
    // `Update` try to bind the device id again.
    _iapManagerSentLatestAttribution = _analyticsManagerSentLatestAttribution = _identitySentLatestAttribution = false;
    _attribution = attribution;
    HandOnAttribution();
}

void AdjustManager::Update() {
    if (_attribution) {
        HandOnAttribution();
        UpdatePlayerLabel();
    }
    if (!_identitySentLatestAttribution && ServiceLocator::UserAccountManager && GameState::Player &&
        _adId != UnknownAdId) {
        // Set before the call, because a binding may outlast one update and would otherwise be
        // started again a second later. A binding that fails is therefore not repeated until a new
        // attribution clears the flag or the game starts anew.
        _identitySentLatestAttribution = true;
        WrapErrors(SendAdIdToAdjust());
    }
}

// `_attribution` must be set, as it is dereferenced without a check; both callers see to that.
// Each flag is set after its service was called, so a service that does not exist yet, or a call
// that throws, gets another try at a later update.
void AdjustManager::HandOnAttribution() {
    if (!_iapManagerSentLatestAttribution && ServiceLocator::IapManager) {
        ServiceLocator::IapManager->ReceiveAdjustAttributionInformation(_attribution->TrackerName);
        _iapManagerSentLatestAttribution = true;
    }
    if (!_analyticsManagerSentLatestAttribution && ServiceLocator::Analytics) {
        SendAttributionToAnalytics();
        _analyticsManagerSentLatestAttribution = true;
    }
}

void AdjustManager::SendAttributionToAnalytics() const {
    const AttributionRecord& record = _attribution.value();
    AnalyticsManager& analytics = *ServiceLocator::Analytics;
    analytics.SetAttribution({record.Adgroup, _adId, record.Campaign, record.Creative, record.Network,
                              record.ClickLabel, record.TrackerName, record.TrackerToken});
    Stats::Count(StatsAction::adjust_attribution_changed, {{StatsProp::adgroup, record.Adgroup},
                                                           {StatsProp::adid, _adId},
                                                           {StatsProp::ad_campaign, record.Campaign},
                                                           {StatsProp::ad_creative, record.Creative},
                                                           {StatsProp::ad_network, record.Network},
                                                           {StatsProp::clickLabel, record.ClickLabel},
                                                           {StatsProp::trackerName, record.TrackerName},
                                                           {StatsProp::trackerToken, record.TrackerToken}});
    // A missing cost, or one in another currency than US dollars, goes out as -1.
    analytics.SetPlayerProperty("adjust_cpi_pennies", GetCPIPennies());
    analytics.SetPlayerProperty("adjust_cpi_currency", GetAttributionCostCurrency());
}

// After a restart the last run's player lingers, but no command can run before start-up has loaded the new one.
void AdjustManager::UpdatePlayerLabel() const {
    const std::string& label = _attribution->ClickLabel;
    // This runs every second while there is an attribution; the comparison ends the work once the
    // player's record holds the label.
    if (!label.empty() && GameSession::Loaded() && GameState::Player &&
        label != GameState::Player->Record().adjust_attribution_label()) {
        WrapErrors(Enqueue(UpdateAdjustLabelCommand::Create(label)));
    }
}

Task<> AdjustManager::SendAdIdToAdjust() {
    // Holding the player across the wait lets the code below tell whether another one has been
    // loaded meanwhile.
    const std::shared_ptr<Player> player = GameState::Player.Shared();
    if (_adId.empty() || player->GetCounterValue(MarkAdIdRecordedCommand::Counter) >= 1) {
        co_return;
    }
    const BindAdIdResult result = co_await ServiceLocator::UserAccountManager->BindAdjustId(_adId);
    // What the account service booked is saved at once, as a deed of the player that asked, so that the next start,
    // which reads the save, does not bind again.
    if (result.Successful && GameState::Player.Shared() == player) {
        co_await EnqueueAndSave(MarkAdIdRecordedCommand::Create());
    }
}

void AdjustManager::BindAdvertisingIdIfAvailable() {
    // The `catch` takes what is thrown before there is a task; a failure inside the running task
    // is left to `WrapErrors`.
    try {
        if (const std::string& id = Environment::Current->AdvertisingId(); !id.empty()) {
            WrapErrors(ServiceLocator::UserAccountManager->BindAdvertisingId(id));
        }
    } catch (const std::exception& error) {
        Log.Error("Caught an exception binding advertising id {}", error.what());
    }
}

void AdjustManager::LogEvent(std::string_view token) const {
    AttributionSdk::Current().TrackEvent({std::string(token)});
}

// The mark is saved before the event leaves, so that a crash a moment later does not have it sent a second time.
bool AdjustManager::LogEventOnce(std::string_view token) const {
    const std::string flag = fmt::format("Adjust_{}", token);
    // Without a player there is nowhere to keep the mark, so nothing is sent and the answer is
    // false, as for an event already marked.
    if (!GameState::Player || GameState::Player->CheckFlag(flag)) {
        return false;
    }
    // The token is copied into a string because the callback may run after the caller's view has
    // gone. The `true` below means that mark and report are under way, not that the event has
    // left.
    WrapErrors(MarkThenReport(SetFlagCommand::Create({.FlagName = flag, .FlagValue = 1}),
                              [token = std::string(token)] { AttributionSdk::Current().TrackEvent({token}); }));
    return true;
}

// A purchase is no fault: it is logged as the other events are, and the attribution service has its revenue.
void AdjustManager::LogPurchase(double amount, const std::string& currency, const std::string& transactionId) const {
    AttributionSdk::Current().TrackEvent({std::string(AdjustEvent::purchase), amount, currency, transactionId});
    Log.Info("Attributing {} {} transaction id {}", amount, currency, transactionId);
}

void AdjustManager::LogSubscriptionRevenue(double amount, const std::string& currency) const {
    AttributionSdk::Current().TrackEvent({std::string(AdjustEvent::subscription_revenue), amount, currency});
    Log.Info("Attributing subs revenue {} {}", amount, currency);
}

// The revenue is labelled as US dollars without conversion, so `impression.Revenue` has to be in
// dollars.
void AdjustManager::LogAdImpression(const AdImpression& impression) const {
    AttributionSdk::Current().TrackAdRevenue({.Source = "applovin_max_sdk",
                                              .Revenue = impression.Revenue,
                                              .Currency = "USD",
                                              .Network = impression.AdNetworkName,
                                              .AdUnit = impression.AdUnitId,
                                              .Placement = impression.AdNetworkPlacement});
}

std::optional<std::string> AdjustManager::GetAttributionCostCurrency() const {
    return _attribution ? std::optional(_attribution->CostCurrency) : std::nullopt;
}

bool AdjustManager::IsIncentivized() {
    // Without an attribution the answer is false and is not kept, so a later call can still
    // decide. Once decided, neither a new attribution nor a changed remote list alters it.
    if (!_isIncentivizedDecision && _attribution) {
        const std::string networks = RemoteString("incent_networks", DefaultIncentivizedNetworks);
        _isIncentivizedDecision = NetworkContainsAny(Split(networks, ','));
    }
    return _isIncentivizedDecision.value_or(false);
}

bool AdjustManager::IsGreatPlayIncentivized() {
    if (!_isGreatPlayIncentivizedDecision && _attribution) {
        _isGreatPlayIncentivizedDecision = NetworkContainsAny({"Greatplay", "GREATPLAY"});
    }
    return _isGreatPlayIncentivizedDecision.value_or(false);
}

bool AdjustManager::NetworkContainsAny(const std::vector<std::string>& fragments) const {
    const std::string network = InstallNetwork();
    // An empty piece, as a stray comma leaves in the remote list, would be found in every network.
    return !network.empty() && std::ranges::any_of(fragments, [&](const std::string& fragment) {
        return !fragment.empty() && network.find(fragment) != std::string::npos;
    });
}

int AdjustManager::GetCPIPennies() const {
    if (!_attribution || !_attribution->CostAmount || _attribution->CostCurrency != "USD") {
        return UnknownCostPerInstall;
    }
    const double dollars = *_attribution->CostAmount;
    // The cents are dropped before the multiplication: 2.75 dollars gives 200, and 0.80 gives 0.
    // An infinite or NaN cost also gives 0, unlike the -1 for an unknown one.
    return std::isfinite(dollars) ? TruncateToInt(std::trunc(dollars) * PenniesPerDollar) : 0;
}

int AdjustManager::AdTrackingStatus() {
    return IncorrectPlatformStatus;
}

std::string_view AdjustManager::GetStatStringForStatus(int attStatus) {
    constexpr std::array names{"ATTrackingManagerAuthorizationStatusIncorrectPlatform",
                               "ATTrackingManagerAuthorizationStatusUnavailable",
                               "ATTrackingManagerAuthorizationStatusNotDetermined",
                               "ATTrackingManagerAuthorizationStatusRestricted",
                               "ATTrackingManagerAuthorizationStatusDenied",
                               "ATTrackingManagerAuthorizationStatusAuthorized"};
    // Status -2 gives index 0, 0 gives 2 and 3 gives 5, the last name; 4 is past the end and gives
    // "UNKNOWN". The subtraction is done in 64 bits because adding 2 to the largest int would
    // overflow.
    const std::int64_t index = std::int64_t{attStatus} - IncorrectPlatformStatus;
    return index >= 0 && index < std::ssize(names) ? names[static_cast<std::size_t>(index)] : "UNKNOWN";
}

} // namespace glimmer
