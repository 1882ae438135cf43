/*
 * Fans analytics out to the providers, each kept with its own sampler in _implementations, which
 * Init fills. Named events pass through Count, which refreshes the player's properties, completes
 * and culls the event's own, and asks each sampler whether its provider gets the event. The other
 * reports go to every provider without asking a sampler, some of them after the same refresh.
 * Resource changes and wallet balances both draw on one table of tracked resources.
 */
#include "base/analytics/AnalyticsManager.h"

#include "base/GameState.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/analytics/AmplitudeAnalyticsProvider.h"
#include "base/analytics/AnalyticsSamplers.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/QuillfenAnalyticsProvider.h"
#include "base/logging/BugSnagManager.h"
#include "common/Containers.h"
#include "common/Random.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "player/GrantContext.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AnalyticsManager"};

struct TrackedResource {
    int Etid;
    StatsProp WalletProperty;
    // False keeps a resource out of the reports of single changes, while LogInventory still lists
    // its balance, as with the score currency.
    bool ReportsChanges = true;
};

// Reports use the names that players see: the premium currency is gems, and the one that upgrades tiles is coins.
constexpr TrackedResource TrackedResources[] = {
    {KnownETs::Coins, StatsProp::gems},
    {KnownETs::ScoreCurrency, StatsProp::score_currency, false},
    {KnownETs::ResourceTileUpgrade, StatsProp::coins},
    {KnownETs::ResourceEventTicket, StatsProp::event_ticket},
    {KnownETs::ResourceCollectionLevel, StatsProp::collection_level},
    {KnownETs::ResourceDecorate, StatsProp::decorate},
    {KnownETs::ResourceSkipIts, StatsProp::skipits},
    {KnownETs::ResourceTemplePickaxe, StatsProp::pickaxe},
    {KnownETs::ResourceTileSetRainbow, StatsProp::tile_curr_rainbow},
    {KnownETs::ResourceTileSetFruits, StatsProp::tile_curr_fruits},
    {KnownETs::ResourceTileSetSchool, StatsProp::tile_curr_school},
    {KnownETs::ResourceTileSetSandwich, StatsProp::tile_curr_sandwich},
    {KnownETs::ResourceTileSetSweets, StatsProp::tile_curr_sweets},
};

bool ReportsChanges(int etid) {
    // An etid outside the table finds the end, and its changes go unreported.
    const auto* const tracked = std::ranges::find(TrackedResources, etid, &TrackedResource::Etid);
    return tracked != std::end(TrackedResources) && tracked->ReportsChanges;
}

std::string ReportedName(int etid) {
    switch (etid) {
    case KnownETs::ResourceTileUpgrade:
        return "e_resource_coins";
    case KnownETs::Coins:
        return "e_resource_gems";
    default:
        return ET::GetName(etid);
    }
}

void InjectGeneratedProperties(StatsProperties& properties) {
    // The order is the priority: additional_source wins over source, and with neither,
    // primary_source is left alone. As this runs before the cull, a copied absent value is dropped
    // like any other.
    for (const StatsProp key : {StatsProp::additional_source, StatsProp::source}) {
        if (const StatValue* const source = FindOrNull(properties, key)) {
            properties[StatsProp::primary_source] = *source;
            return;
        }
    }
}

void CullInvalidProperties(std::string_view action, StatsProperties& properties) {
    std::erase_if(properties, [action](const auto& property) {
        const auto& [key, value] = property;
        if (value.IsAbsent()) {
            Log.Info("stat contains null property value, culling prop: stat: {} property: {}", action, ToString(key));
        }
        return value.IsAbsent();
    });
}

} // namespace

void AnalyticsManager::Forward(auto operation, const auto&... args) {
    // No sampler is asked here. The arguments are passed as constants, so each provider is handed
    // the same ones.
    for (const AnalyticsStrategy& strategy : _implementations) {
        std::invoke(operation, strategy.Provider, args...);
    }
}

void AnalyticsManager::RefreshAndForward(auto operation, const auto&... args) {
    // The refresh comes first, so that the player's properties are brought up to date before the
    // report goes out.
    UpdateAllPlayerProperties();
    Forward(operation, args...);
}

DateTime AnalyticsManager::GetCurrentTimeRobust() {
    const TimeManager* const time = ServiceLocator::Time.Get();
    // Reports can come before the clock exists or knows the server's time, and the device's UTC
    // clock stands in then. Once synchronized, the time includes the developer offset.
    return time && time->HasBeenSynchronized() ? time->GameTime() : DateTime::UtcNow();
}

void AnalyticsManager::Init() {
    // Without this a second Init would add both providers again and send their events twice.
    _implementations.clear();
    // This sampler starts from a random number; SetUserId hands it the user id later.
    AddProvider(std::make_shared<AmplitudeAnalyticsProvider>(),
                std::make_shared<UserPercentageAnalyticsSampler>(Random::Shared().Next()));
    AddProvider(std::make_shared<QuillfenAnalyticsProvider>(), std::make_shared<PermissiveAnalyticsSampler>());
}

void AnalyticsManager::AddProvider(std::shared_ptr<IAnalyticsProvider> provider,
                                   std::shared_ptr<IAnalyticsSampler> sampler) {
    // The reference would not survive a growing vector, so both Init calls are made before the
    // next provider is added.
    const AnalyticsStrategy& added = _implementations.emplace_back(std::move(provider), std::move(sampler));
    added.Provider->Init();
    added.Sampler->Init();
}

void AnalyticsManager::LoadInstrumentationConfiguration(const Json& analyticsInstrumentation) {
    for (const auto& [provider, sampler] : _implementations) {
        // The provider picks what applies to it, as the Amplitude one does with its section, and
        // loads it into the sampler paired with it.
        provider->LoadInstrumentationConfiguration(analyticsInstrumentation, *sampler);
    }
}

void AnalyticsManager::ForgetInstrumentationConfiguration() {
    for (const auto& [provider, sampler] : _implementations) {
        sampler->ForgetInstrumentConfiguration();
        // The empty object stands in for a configuration, so providers load again as if it had no
        // sections.
        provider->LoadInstrumentationConfiguration(Json::object(), *sampler);
    }
}

void AnalyticsManager::SetUserId(int64_t userId) {
    for (const auto& [provider, sampler] : _implementations) {
        provider->SetUserId(userId);
        sampler->SetUserId(userId);
    }
}

void AnalyticsManager::SetTokens(const std::string& userAccountToken, const std::string& gameAccountToken) {
    Forward(&IAnalyticsProvider::SetTokens, userAccountToken, gameAccountToken);
}

void AnalyticsManager::SetAttribution(const InstallAttribution& attribution) {
    Forward(&IAnalyticsProvider::SetAttribution, attribution);
}

void AnalyticsManager::SetPlayerProperty(std::string_view key, const StatValue& value) {
    Forward(&IAnalyticsProvider::SetPlayerProperty, key, value);
}

void AnalyticsManager::Update() {
    Forward(&IAnalyticsProvider::Update);
}

void AnalyticsManager::OnPause() {
    Forward(&IAnalyticsProvider::OnPause);
}

void AnalyticsManager::OnResume() {
    // Providers flush on a pause, and are to flush on the return from it too.
    Forward(&IAnalyticsProvider::OnPause);
}

void AnalyticsManager::Count(StatsAction action, StatsProperties properties) {
    Count(ToString(action), std::move(properties));
}

void AnalyticsManager::Count(std::string_view action, StatsProperties properties) {
    UpdateAllPlayerProperties();
    InjectGeneratedProperties(properties);
    CullInvalidProperties(action, properties);
    for (const auto& [provider, sampler] : _implementations) {
        if (const auto [admitted, rate] = sampler->ShouldFireCount(action); admitted) {
            // Written anew for each provider that is admitted, since they share one set of
            // properties: each sees its own sampler's rate, not that of the provider before.
            properties[StatsProp::sample] = rate;
            provider->Count(action, properties);
        }
    }
}

void AnalyticsManager::LogResourceChanged(int entityTemplateId, int newVal, int delta, const GrantContext& grantContext,
                                          bool isExpiring) {
    // Callers may pass any change: one of zero, or of a resource that is untracked or silent, ends
    // here.
    if (delta == 0 || !ReportsChanges(entityTemplateId)) {
        return;
    }
    // The context's own properties go in first, so the assignments below win where keys coincide.
    StatsProperties properties = grantContext.GetAdditionalStatsProperties();
    properties[StatsProp::entity_template_name] = (isExpiring ? "expiring_" : "") + ReportedName(entityTemplateId);
    properties[StatsProp::source] = grantContext.GetStatString();
    // A loss of 30 is sent as quantity 30 under econ_resource_spent. The wrapping subtraction
    // stays defined for the smallest int, where plain negation would overflow; that value comes
    // out unchanged, still negative.
    properties[StatsProp::quantity] = delta > 0 ? delta : WrappingSubtract(0, delta);
    properties[StatsProp::new_value] = newVal;
    // Without an active mode the key is left out.
    if (const auto mode = ActiveGameMode()) {
        properties[StatsProp::game_mode] = *mode;
    }
    Count(delta > 0 ? StatsAction::econ_resource_earned : StatsAction::econ_resource_spent, std::move(properties));
}

void AnalyticsManager::LogInventory() {
    // One moment serves all balances, so that they belong together. The player must be loaded by
    // the time this is called.
    const DateTime now = GetCurrentTimeRobust();
    StatsProperties balances;
    for (const TrackedResource& resource : TrackedResources) {
        balances[resource.WalletProperty] = GameState::Player->GetResourceValue(resource.Etid, now);
    }
    Stats::Count(StatsAction::econ_wallet, std::move(balances));
}

void AnalyticsManager::LogRevenue(const std::string& productId, double amount, int quantity) {
    RefreshAndForward(&IAnalyticsProvider::LogRevenue, productId, amount, quantity);
}

void AnalyticsManager::LogSubscriptionBegin(const std::string& productId, int msrpPennies, int durationDays,
                                            int freeDays) {
    RefreshAndForward(&IAnalyticsProvider::LogSubscriptionBegin, productId, msrpPennies, durationDays, freeDays);
}

void AnalyticsManager::LogRewardedVideo(const std::string& source) {
    RefreshAndForward(&IAnalyticsProvider::LogRewardedVideo, source);
}

void AnalyticsManager::LogInterstitial(const std::string& source) {
    // The crash reporter may be absent; otherwise it gets its note before the providers are
    // called.
    if (ServiceLocator::BugSnag) {
        ServiceLocator::BugSnag->LogBreadCrumb("Interstitial Video Began - " + source);
    }
    RefreshAndForward(&IAnalyticsProvider::LogInterstitial, source);
}

void AnalyticsManager::LogBannerImpression(const std::string& source) {
    RefreshAndForward(&IAnalyticsProvider::LogAdBar, source);
}

void AnalyticsManager::LogAdImpression(const AdImpression& impression) {
    RefreshAndForward(&IAnalyticsProvider::LogAdImpression, impression);
    // Attribution is not a provider in the list, so it has to be told separately.
    Attribution::LogAdImpression(impression);
}

void AnalyticsManager::LogDAU() {
    RefreshAndForward(&IAnalyticsProvider::LogDAU);
}

void AnalyticsManager::LogInstall() {
    RefreshAndForward(&IAnalyticsProvider::LogInstall);
}

void AnalyticsManager::LogQuillfenExperiments(const ExperimentAssignments& assignments) {
    Forward(&IAnalyticsProvider::LogQuillfenExperiments, assignments);
}

} // namespace glimmer
