/*
 * Decides which stats a destination receives by comparing a number from 0 to 100 with a percentage
 * rate for the action. Init fills the rate table with defaults, a configuration section then
 * overwrites single entries, and ForgetInstrumentConfiguration returns to the defaults.
 * ShouldFireCount looks up the action's rate, scales it by the player's country and asks Admits.
 * The subclasses differ in where the compared number comes from: the player's id, or a new draw
 * per call.
 */
#include "base/analytics/AnalyticsSamplers.h"

#include "base/GameState.h"
#include "common/Containers.h"
#include "common/Parse.h"
#include "common/Random.h"

namespace glimmer {
namespace {

struct DefaultRule {
    float Rate;
    std::vector<StatsAction> Actions;
};

// Rates are in percent. An action missing from these groups falls under the wildcard, which Init
// sets to 100, so a new stat is sent in full until it is listed here. The group at 0 is off by
// default, and a configured rate can switch an action on. An action listed twice would take the
// rate of the later group, because Init overwrites.
std::vector<DefaultRule> DefaultRules() {
    using enum StatsAction;
    return {
        {100,
         {iap_transaction_initiated, iap_transaction_completed, iap_transaction_failed,
          iap_transaction_failed_no_mapping, subscription_transaction_initiated, subscription_transaction_completed,
          subscription_transaction_failed, subscription_transaction_failed_no_mapping, interstitial_impression_ecpm,
          interstitial_impression_ecpm_highcpm, rewarded_impression_ecpm, rewarded_impression_ecpm_highcpm}},
        {10, {banner_clicked, leagues_view_divisions, interstitial_planner_prompt}},
        {5, {load_complete, interstitial_attempt_to_show, rewarded_attempt_to_show}},
        {1,
         {load_step_complete,
          load_step_failed,
          interstitial_impression,
          interstitial_clicked,
          interstitial_load_started,
          interstitial_load_succeeded,
          interstitial_load_failed,
          interstitial_load_failed_highcpm,
          rewarded_impression,
          rewarded_clicked,
          rewarded_load_started,
          rewarded_load_succeeded,
          rewarded_load_failed,
          rewarded_load_failed_highcpm,
          banner_impression,
          banner_impression_ecpm,
          ad_rev_milestone,
          leagues_add_points,
          chat_send_message,
          chat_receive_message,
          chat_send_canned_message,
          chat_receive_canned_message,
          fps,
          low_memory_alert}},
        {0,
         {interstitial_load_started_highcpm,
          interstitial_load_succeeded_highcpm,
          rewarded_load_started_highcpm,
          rewarded_load_succeeded_highcpm,
          leagues_start_tutorial,
          forced_restart,
          dau,
          econ_wallet,
          iap_catalog_loaded,
          att_prompt,
          att_prompt_soft_accept,
          att_prompt_soft_cancel,
          att_native_result,
          motd_view,
          motd_click,
          xpromo_viewed,
          xpromo_dismissed,
          xpromo_clicked,
          profile_updated,
          application_start,
          application_suspend,
          application_resume,
          popup_opened,
          popup_closed,
          daily_puzzle_start,
          daily_puzzle_retry,
          daily_puzzle_resume,
          shop_change_tab,
          shop_begin_currency_purchase,
          shop_begin_iap_purchase,
          level_complete,
          level_start,
          powerup_gumdrops,
          powerup_bullseye,
          powerup_rockets,
          powerup_bunnies,
          play_incorrect_word,
          play_word,
          daily_bonus_eligible,
          daily_bonus_claim,
          bonus_word_capped,
          pn_prompt}},
    };
}

// Read anew at every lookup, so a country that becomes known later takes effect at once. "UNKNOWN"
// is looked up like any other key, so a modifier under that name applies to players without a
// country.
std::string GetCountryIso() {
    const bool isKnown = GameState::GeoIp && !GameState::GeoIp->country_iso().empty();
    return isKnown ? GameState::GeoIp->country_iso() : "UNKNOWN";
}

// Accepts a number or a number written as text. Text that does not parse reaches get<float>, which
// throws on a string.
float ToMultiplier(const Json& value) {
    const auto fromText = value.is_string() ? TryParseFloat(value.get<std::string>()) : std::nullopt;
    return fromText ? *fromText : value.get<float>();
}

} // namespace

// Replaces the whole rate table but leaves the country tables and the enabled flag alone. Before
// the first call the table is empty and GetSampleRate falls back to the full rate.
void PercentageValueAnalyticsSampler::Init() {
    _configs = {{WILDCARD, FullRate}};
    for (const auto& [percent, actions] : DefaultRules()) {
        for (const StatsAction action : actions) {
            AddOrOverwriteConfig(ToString(action), percent);
        }
    }
}

// Only what the section names is changed. Steps run in order and later entries win: a "Samplers"
// rule without an "Action" sets the wildcard and so replaces "BaseSampleRate".
void PercentageValueAnalyticsSampler::LoadInstrumentConfiguration(const Json& myConfig) {
    const auto setRate = [this](std::string_view action, const Json& source, std::string_view key) {
        // A missing or negative rate leaves the earlier one in place, while 0 is a valid rate that
        // turns the action off.
        if (const float rate = SafeGetFloat(source, key, -1); rate >= 0) {
            AddOrOverwriteConfig(action, rate);
        }
    };
    // Tested for presence first, so a section without the key does not change the flag.
    if (FindMember(myConfig, "Enabled")) {
        _enabled = SafeGetBool(myConfig, "Enabled");
    }
    // Reaches only actions without their own entry: with a base rate of 50, load_complete stays at
    // its default 5.
    setRate(WILDCARD, myConfig, "BaseSampleRate");
    if (const Json* const modifiers = SafeGetDict(myConfig, "CountryModifiers")) {
        for (const auto& [countryIso, modifier] : modifiers->items()) {
            AddOrOverwriteCountryConfig(countryIso, ToMultiplier(modifier));
        }
    }
    if (const Json* const actions = SafeGetList(myConfig, "CountrySamplingExclusionActions")) {
        for (const Json& action : *actions) {
            if (action.is_string()) {
                _countrySamplingExcludedActions.insert(action.get<std::string>());
            }
        }
    }
    if (const Json* const rules = SafeGetList(myConfig, "Samplers")) {
        for (const Json& rule : *rules) {
            setRate(SafeGetString(rule, "Action", WILDCARD), rule, "Rate");
        }
    }
}

// Init resets only the rates, so the country tables and the flag are restored here. The user's
// sample value is not touched.
void PercentageValueAnalyticsSampler::ForgetInstrumentConfiguration() {
    Init();
    _countrySamplingConfigs.clear();
    _countrySamplingExcludedActions.clear();
    _enabled = true;
}

// The disabled flag comes first and blocks everything. While no compare value exists, as before a
// user id is set, every action passes at the full rate, even those with a rule of 0.
SampleDecision PercentageValueAnalyticsSampler::ShouldFireCount(std::string_view action) const {
    if (!_enabled) {
        return {false, 0};
    }
    if (!IsSampleRateSet()) {
        return {true, FullRate};
    }
    const float rate = GetSampleRate(action);
    // The rate is returned with the decision and may exceed 100 after country scaling.
    return {Admits(rate), rate};
}

// The second test is strict, so a rate of 0 admits nothing, not even a compare value of 0.
bool PercentageValueAnalyticsSampler::Admits(float rate) const {
    // A compare value just below 100 can round up to it.
    return rate >= FullRate || GetSampleCompareValue() < rate;
}

void PercentageValueAnalyticsSampler::AddOrOverwriteConfig(std::string_view action, float sampleRate) {
    _configs[std::string(action)] = sampleRate;
}

void PercentageValueAnalyticsSampler::AddOrOverwriteCountryConfig(const std::string& countryIso,
                                                                  float modifierPercent) {
    _countrySamplingConfigs[countryIso] = modifierPercent;
}

// The action's own rate wins over the wildcard, then the country multiplier applies. With
// load_complete at 5 and a multiplier of 2 the result is 10; if the action is excluded from
// country sampling it stays 5.
float PercentageValueAnalyticsSampler::GetSampleRate(std::string_view action) const {
    return ValueOr(_configs, action, ValueOr(_configs, WILDCARD, FullRate)) * GetSampleRateMultiplier(action);
}

float PercentageValueAnalyticsSampler::GetSampleRateMultiplier(std::string_view action) const {
    return _countrySamplingExcludedActions.contains(action) ? 1 : ValueOr(_countrySamplingConfigs, GetCountryIso(), 1);
}

/// The last two digits are the whole part, and the others, backwards, the fraction: 1234567 gives 67.54321.
void UserPercentageAnalyticsSampler::SetUserId(int64_t id) {
    // Remainder and quotient are taken before std::abs, so even the smallest int64_t does not
    // overflow. A negative id gives the same value as its positive twin.
    auto value = static_cast<double>(std::abs(id % 100));
    double place = 1;
    for (int64_t rest = std::abs(id / 100); rest > 0; rest /= 10) {
        place /= 10;
        value += static_cast<double>(rest % 10) * place;
    }
    // Narrowing to float can round up: id 9999999999 gives 99.99999999, which becomes 100. Admits
    // covers this by passing full rates without comparing.
    _userSampleValue = static_cast<float>(value);
}

// Each call draws again, so two calls of IsGloballySampled on one sampler can disagree when the
// rate lies between 0 and 100.
float EventPercentageAnalyticsSampler::GetSampleCompareValue() const {
    return Random::Shared().NextFloat(0, FullRate);
}

// Picks out the section, then leaves its meaning to the virtual loader. A sampler that does not
// override that loader, such as the permissive one, ignores the section.
void IAnalyticsSampler::LoadSection(const Json& analyticsInstrumentation, std::string_view key) {
    if (const Json* const section = SafeGetDict(analyticsInstrumentation, key)) {
        LoadInstrumentConfiguration(*section);
    }
}

} // namespace glimmer
