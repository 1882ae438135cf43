/*
 * Collects what is known about the player, the device, the configuration and the services, and
 * sends it on as named user properties. UpdateAllPlayerProperties drives a full refresh and hands
 * one timestamp and one player pointer to the helpers that need them. Most helpers end in
 * SetPlayerProperty, where an enum key becomes its text name. Features add their own values
 * through PlayerPropertySources, looked up by place name. Until a player is loaded, only the
 * sampling values and the service properties go out.
 */
#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/AnalyticsPropertyOffers.h"
#include "base/analytics/AnalyticsSamplers.h"
#include "base/configuration/UniversalGameConfigurationManager.h"
#include "common/Text.h"
#include "common/TimeUtils.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "platform/Device.h"
#include "player/Player.h"

namespace glimmer {
namespace {

// Turns every entry of the list into a string literal. The header expands the same list into the
// enumerators, so a name's position in this array equals its enum value, and a new property is
// added in the list alone.
#define STATS_NAME(name) #name,
constexpr std::string_view UserPropertyNames[] = {
#include "base/analytics/StatsUserProps.inc"
};
#undef STATS_NAME

/// Null until both the player and this run's content are there.
const Player* LoadedPlayer() {
    // A content manager that has no index yet counts as not loaded, so the player is withheld even
    // if GameState already holds one.
    const EntityTemplateManager* const content = ServiceLocator::GlobalEntityTemplateManager.Get();
    return content && content->Index() ? GameState::Player.Get() : nullptr;
}

// The defaults describe a player who does see ads, so an empty initializer is a complete answer
// and ad_free_type still gets a text.
struct AdFreeState {
    bool AdsOff = false;
    std::optional<std::string> Type = "ads_enabled";
};

// The first match wins, so the order decides which reason is reported. A player whose ads are
// disabled and who also has a future ad-free date is reported with the disabling reason, not with
// "ad_free_time".
AdFreeState GetAdFreeState(const Player& player, DateTime currTime) {
    if (!GameConstants::AreAdsEnabled) {
        return {true, "game_disabled"};
    }
    if (player.AreAdsDisabled()) {
        return {true, player.AreAdsDisabledReason()};
    }
    // The comparison is strict: an ad-free date equal to currTime has already run out.
    if (ToDateTime(player.Record().ad_free_date()) > currTime) {
        return {true, "ad_free_time"};
    }
    return {};
}

} // namespace

// A place without a source is passed over. The player pointer is handed on as received, and
// SetServiceProperties can pass null, so a source at one of its places has to cope with that.
void AnalyticsManager::SetOfferedProperties(std::string_view place, const Player* player, DateTime now) {
    if (const PlayerPropertySource* const source = PlayerPropertySources.Find(place)) {
        // The loop keeps the returned list alive until its last entry is sent. Values must hold a
        // callable, since calling an empty std::function throws.
        for (const auto& [key, value] : source->Values(player, now)) {
            SetPlayerProperty(key, value);
        }
    }
}

// The index is not range-checked, so the argument has to be a real enumerator. The returned view
// points at a string literal and stays valid for the whole run.
std::string_view ToString(StatsUserProp property) {
    return UserPropertyNames[static_cast<size_t>(property)];
}

void AnalyticsManager::SetPlayerProperty(StatsUserProp key, const StatValue& value) {
    SetPlayerProperty(ToString(key), value);
}

void AnalyticsManager::SetCMPUserProperties(int totalConsentCount, int totalLegitimateInterestCount) {
    SetPlayerProperty(StatsUserProp::cmp_total_consent_count, totalConsentCount);
    SetPlayerProperty(StatsUserProp::cmp_total_legitimate_interest_count, totalLegitimateInterestCount);
}

// Nothing is sent while the value still equals the caller's default, so a placeholder does not
// replace a property that was set earlier.
void AnalyticsManager::UpdatePlayerPropertyIfInitialized(StatsUserProp key, std::string_view value,
                                                         std::string_view defaultValue) {
    if (value != defaultValue) {
        SetPlayerProperty(key, value);
    }
}

// The sampling values go first and need no player. The player is looked up once, so both player
// blocks below make the same choice.
void AnalyticsManager::UpdateAllPlayerProperties() {
    UpdateImplPlayerProperties();
    // One reading of the clock serves the whole refresh, so balances, day counts and ad-free state
    // all refer to the same moment.
    const DateTime now = GetCurrentTimeRobust();
    const Player* const player = LoadedPlayer();
    if (player) {
        SetDeviceProperties();
        SetProgressProperties(*player, now);
        SetOfferedProperties("Album", player, now);
        SetSpendProperties(*player);
        SetAdsProperties(*player);
        SetAdsFreeProperties(*player, now);
        SetUniversalConfigurationProperties();
    }
    // Runs with or without a player, which is why it takes the pointer while the helpers above
    // take a reference.
    SetServiceProperties(player, now);
    if (player) {
        SetOfferedProperties("RewardedPlay", player, now);
    }
}

// Each destination has its own sampler, so these two values can differ between destinations. They
// are therefore written to each provider directly instead of through SetPlayerProperty, which
// takes a single value.
void AnalyticsManager::UpdateImplPlayerProperties() {
    for (const auto& [provider, sampler] : _implementations) {
        provider->SetPlayerProperty(ToString(StatsUserProp::global_sample), sampler->GetGlobalSampleRate());
        provider->SetPlayerProperty(ToString(StatsUserProp::is_globally_sampled), sampler->IsGloballySampled());
    }
}

void AnalyticsManager::SetDeviceProperties() {
    if (const Environment* const environment = Environment::Current.Get()) {
        SetPlayerProperty(StatsUserProp::dl_version, environment->DemoloomVersion);
        // A blank advertising id is not sent, so it cannot overwrite one that was reported before.
        if (!IsBlank(environment->AdvertisingId())) {
            SetPlayerProperty(StatsUserProp::android_ad_id, environment->AdvertisingId());
        }
    }
    // Needs no Environment, so it is sent even when the block above is skipped.
    SetPlayerProperty(StatsUserProp::runtime_device_model, Device::Current().Model());
}

void AnalyticsManager::SetProgressProperties(const Player& player, DateTime currTime) {
    const game::Player& record = player.Record();
    SetPlayerProperty(StatsUserProp::coins_balance, player.GetCoins(currTime));
    SetPlayerProperty(StatsUserProp::gems_balance, player.GetCoins(currTime));
    SetPlayerProperty(StatsUserProp::collection_level,
                      player.GetResourceValue(KnownETs::ResourceCollectionLevel, currTime));
    // The level goes out as text, as does total_turns below, while the streaks are passed as they
    // come from the record. Dropping the conversion would change the type that destinations
    // receive.
    SetPlayerProperty(StatsUserProp::xp_level, std::to_string(player.PlayerLevel()));
    SetPlayerProperty(StatsUserProp::days_since_install,
                      TimeUtils::GetDaysSince(ToDateTime(record.install_date()), currTime));
    SetPlayerProperty(StatsUserProp::total_turns, std::to_string(record.turns_completed()));
    // Streaks and the bond level are left out when their part of the record is absent, so missing
    // data is not reported as zero.
    if (record.has_player_stats()) {
        SetPlayerProperty(StatsUserProp::cur_win_streak, record.player_stats().current_win_streak());
        SetPlayerProperty(StatsUserProp::max_win_streak, record.player_stats().highest_win_streak());
    }
    if (record.has_pet_state()) {
        SetPlayerProperty(StatsUserProp::bond_level, record.pet_state().bond_level());
    }
}

void AnalyticsManager::SetSpendProperties(const Player& player) {
    SetPlayerProperty(StatsUserProp::iap_spent, player.GetTotalLifetimeIapSpendDollars());
    SetPlayerProperty(StatsUserProp::subs_spent, player.GetTotalLifetimeSubscriptionSpendDollars());
    SetPlayerProperty(StatsUserProp::ads_spent, player.GetTotalLifetimeAdsRevDollars());
    SetPlayerProperty(StatsUserProp::ltv, player.GetTotalLifetimeValueDollars());
    SetPlayerProperty(StatsUserProp::iap_count, player.GetIAPPurchaseCount());
}

void AnalyticsManager::SetAdsProperties(const Player& player) {
    const game::Player& record = player.Record();
    // Only the interstitial count depends on the history being present; the other ad properties
    // are sent in any case.
    if (record.has_player_history()) {
        SetPlayerProperty(StatsUserProp::TIS, record.player_history().forced_interstitials_seen());
    }
    SetPlayerProperty(StatsUserProp::TRVS, player.GetFlag(Player::Flag_WatchedRV));
    SetPlayerProperty(StatsUserProp::high_itt_loaded, record.high_cpm_itt_load_count());
    SetPlayerProperty(StatsUserProp::high_rv_loaded, record.high_cpm_rv_load_count());
}

// Flag and type come from one GetAdFreeState result, so they agree with each other.
void AnalyticsManager::SetAdsFreeProperties(const Player& player, DateTime currTime) {
    const game::Player& record = player.Record();
    const auto [adsOff, type] = GetAdFreeState(player, currTime);
    SetPlayerProperty(StatsUserProp::ad_free, adsOff);
    SetPlayerProperty(StatsUserProp::ad_free_type, type);
    // The day count follows the stored date alone, not the reason chosen above. A player without a
    // date who has ads disabled for another reason reports ad_free true and 0 days left.
    SetPlayerProperty(StatsUserProp::ad_free_days_left,
                      record.has_ad_free_date() ? (ToDateTime(record.ad_free_date()) - currTime).Days() : 0);
}

// Dereferences GameState::Player without a test, so it may run only once a player is loaded;
// UpdateAllPlayerProperties calls it inside its player check. Without a configuration for the
// player, none of the ugc properties are sent.
void AnalyticsManager::SetUniversalConfigurationProperties() {
    const auto* const universal = UniversalGameConfigurationManager::For(*GameState::Player);
    if (!universal) {
        return;
    }
    SetPlayerProperty(StatsUserProp::ugc_itt_freq, universal->ITTFrequencySeconds());
    SetPlayerProperty(StatsUserProp::ugc_itt_unlock, universal->ITTUnlockSeconds());
    SetPlayerProperty(StatsUserProp::ugc_rv_unlock, universal->RVUnlockSeconds());
    SetPlayerProperty(StatsUserProp::ugc_banner_unlock, universal->BannerUnlockSeconds());
    SetPlayerProperty(StatsUserProp::ugc_hard_currency_sv, universal->HardCurrencyStartingValue());
    SetPlayerProperty(StatsUserProp::ugc_powerup_cost_1, universal->PowerupCost1());
    SetPlayerProperty(StatsUserProp::ugc_powerup_cost_2, universal->PowerupCost2());
    SetPlayerProperty(StatsUserProp::ugc_powerup_cost_3, universal->PowerupCost3());
    SetPlayerProperty(StatsUserProp::ugc_powerup_cost_4, universal->PowerupCost4());
}

/// Each is left out while its source is not there.
void AnalyticsManager::SetServiceProperties(const Player* player, DateTime now) {
    SetOfferedProperties("TeamType", player, now);
    if (ServiceLocator::Preferences) {
        SetPlayerProperty(StatsUserProp::locale, ServiceLocator::Preferences->Locale());
    }
    SetPlayerProperty(StatsUserProp::is_release_build, GameConstants::IsReleaseBuild());
    // The array order is the order of sending, and each name has to match a place listed in
    // PlayerPropertySources.
    for (const std::string_view place : {"Leagues", "PushNotifications", "Account", "Friends", "Consent"}) {
        SetOfferedProperties(place, player, now);
    }
}

} // namespace glimmer
