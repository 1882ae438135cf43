#pragma once

#include "common/Json.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace glimmer {

/// Keeps experiments off devices that are too weak for them. What is unknown about a device never restricts it.
class ExperimentDeviceRestrictions {
public:
    using Version = std::array<int, 4>;

    /// Reads the device's figures, once.
    ExperimentDeviceRestrictions();

    void LoadInstrumentationConfiguration(std::string_view rawInstrumentationConfig);

    /// The first time that this is true for an experiment, it is also reported to analytics.
    bool IsExperimentDisabledByDeviceRestriction(std::string_view experimentName);

    /// Reads up to four numbers with dots between them.
    static std::optional<Version> ConstructVersion(std::string_view text);

private:
    /// What a device must have at least. An empty text, or a number of 0 or less, asks nothing.
    struct DeviceTier {
        std::string TierName;
        std::string AndroidMinOSVersion;
        std::string IOSMinOSVersion;
        int MinSystemMemorySize = 0;
        int MinGraphicsMemorySize = 0;
        int MinProcessorCount = 0;
        int MinProcessorFrequency = 0;
    };

    void LoadExperimentInstrumentationConfiguration(const Json& experiments);
    void AddTier(const std::string& name, const Json& tier);
    void AddRestriction(const std::string& experimentName, const Json& restriction);
    bool FallsShortOf(const DeviceTier& tier) const;
    void ReportRestriction(std::string_view experimentName, const DeviceTier& tier) const;

    int _systemMemorySize;
    int _graphicsMemorySize;
    int _processorCount;
    int _processorFrequency;
    /// Major versions; empty when unknown.
    std::string _androidOSVersion;
    std::string _iOSVersion;
    std::map<std::string, DeviceTier, std::less<>> _restrictionDeviceTiers;
    std::map<std::string, DeviceTier, std::less<>> _experimentDisabledRestrictions;
    std::set<std::string, std::less<>> _experimentRestrictionsLogged;
};

} // namespace glimmer
