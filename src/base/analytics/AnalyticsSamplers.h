#pragma once

#include "base/analytics/Stats.h"
#include "common/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace glimmer {

struct SampleDecision {
    bool Admitted = false;
    /// In percent.
    float Rate = 0;
};

/// Decides, stat by stat, what one destination receives.
class IAnalyticsSampler {
public:
    static constexpr float FullRate = 100;

    virtual ~IAnalyticsSampler() = default;

    virtual void Init() {}
    virtual void SetUserId(int64_t /*id*/) {}
    virtual void LoadInstrumentConfiguration(const Json& /*myConfig*/) {}
    /// Back to the defaults, before any section was taken; the player's id stays.
    virtual void ForgetInstrumentConfiguration() {}
    /// Loads the object under the key, if there is one.
    void LoadSection(const Json& analyticsInstrumentation, std::string_view key);

    virtual SampleDecision ShouldFireCount(std::string_view action) const = 0;
    virtual float GetGlobalSampleRate() const = 0;
    /// True for a player who is left out of the actions that have no rate of their own.
    virtual bool IsGloballySampled() const = 0;
};

class PermissiveAnalyticsSampler final : public IAnalyticsSampler {
public:
    SampleDecision ShouldFireCount(std::string_view) const override { return {true, FullRate}; }
    float GetGlobalSampleRate() const override { return FullRate; }
    bool IsGloballySampled() const override { return false; }
};

/// Admits a stat when a value between 0 and 100 is below the action's rate, scaled for the player's country.
class PercentageValueAnalyticsSampler : public IAnalyticsSampler {
public:
    /// Stands for every action that has no rule of its own.
    static constexpr char WILDCARD[] = "*";

    /// Goes back to the default rules.
    void Init() override;
    /// Adds to what is set. Throws at a country multiplier that is no number.
    void LoadInstrumentConfiguration(const Json& myConfig) override;
    void ForgetInstrumentConfiguration() override;

    SampleDecision ShouldFireCount(std::string_view action) const override;
    float GetGlobalSampleRate() const override { return GetSampleRate(WILDCARD); }
    bool IsGloballySampled() const override { return !Admits(GetGlobalSampleRate()); }

    void AddOrOverwriteConfig(std::string_view action, float sampleRate);
    void AddOrOverwriteCountryConfig(const std::string& countryIso, float modifierPercent);
    float GetSampleRate(std::string_view action) const;
    float GetSampleRateMultiplier(std::string_view action) const;

    virtual bool IsSampleRateSet() const = 0;
    virtual float GetSampleCompareValue() const = 0;

private:
    bool Admits(float rate) const;

    std::map<std::string, float, std::less<>> _configs;
    std::map<std::string, float, std::less<>> _countrySamplingConfigs;
    std::set<std::string, std::less<>> _countrySamplingExcludedActions;
    bool _enabled = true;
};

/// Compares with a value that follows from the player's id, so a player is always in or always out of a sample.
class UserPercentageAnalyticsSampler final : public PercentageValueAnalyticsSampler {
public:
    UserPercentageAnalyticsSampler() = default;
    explicit UserPercentageAnalyticsSampler(int64_t id) { SetUserId(id); }

    void SetUserId(int64_t id) override;
    bool IsSampleRateSet() const override { return _userSampleValue.has_value(); }
    float GetSampleCompareValue() const override { return _userSampleValue.value_or(0); }

private:
    std::optional<float> _userSampleValue;
};

/// Draws anew for every stat.
class EventPercentageAnalyticsSampler final : public PercentageValueAnalyticsSampler {
public:
    bool IsSampleRateSet() const override { return true; }
    float GetSampleCompareValue() const override;
};

} // namespace glimmer
