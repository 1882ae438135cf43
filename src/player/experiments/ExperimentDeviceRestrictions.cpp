/*
 * Decides whether the device falls short of the minimum figures that a configuration sets for an
 * experiment. The constructor takes the device's figures, and loading a configuration first
 * collects named tiers and then ties experiments to them. A query compares the figures with the
 * experiment's tier and reports the first hit to analytics. Until a configuration is loaded,
 * nothing is restricted. A malformed tier or restriction is logged and skipped without stopping
 * the others.
 */
#include "player/experiments/ExperimentDeviceRestrictions.h"

#include "base/analytics/Stats.h"
#include "common/Containers.h"
#include "common/Parse.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "platform/Device.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ExperimentDeviceRestrictions"};

// Stands for a figure that the tier does not give. IsBelow is false for it, since no figure is
// both above 0 and below -1.
constexpr int NoMinimum = -1;

// Only logs; it is IsBelow that leaves unknown figures out of the comparison.
void LogIfUnknown(std::string_view figure, int value) {
    if (value <= 0) {
        Log.Info("{} reported as <= 0, we will treat this as unknown and not restrict based on it: {}", figure, value);
    }
}

// Gives the major version alone: "Android OS 8.1.0" yields "8". The result is empty when the
// prefix is missing or no digit follows it, and an empty version restricts nothing.
std::string FindAndroidVersion(const std::string& operatingSystem) {
    constexpr std::string_view Prefix = "android os ";
    const std::string text = ToLower(operatingSystem);
    const std::size_t found = text.find(Prefix);
    if (found == std::string::npos) {
        // Other systems, such as the desktop's, are not expected to have one.
        if (text.find("android") != std::string::npos) {
            Log.Error("Couldn't find any matching groups for the Android OS version: {}", operatingSystem);
        }
        return {};
    }
    const std::string rest = text.substr(found + Prefix.size());
    // When the text ends with the digits, the search gives npos and substr keeps all of it.
    return rest.substr(0, rest.find_first_not_of("0123456789"));
}

// Against a minimum of 2048, 1500 is below, while 2048 itself passes and 0 counts as unknown.
bool IsBelow(int figure, int minimum) {
    return figure > 0 && figure < minimum;
}

// Compares number by number from the left, so 9 is older than 10, which a comparison of texts
// would get wrong. If either version is empty or cannot be read, the answer is false.
bool IsOlder(std::string_view version, std::string_view minimum) {
    const auto own = ExperimentDeviceRestrictions::ConstructVersion(version);
    const auto required = ExperimentDeviceRestrictions::ConstructVersion(minimum);
    return own && required && *own < *required;
}

} // namespace

ExperimentDeviceRestrictions::ExperimentDeviceRestrictions()
    : _systemMemorySize(Device::Current().SystemMemoryMegabytes()),
      _graphicsMemorySize(Device::Current().GraphicsMemoryMegabytes()),
      _processorCount(Device::Current().ProcessorCount()),
      _processorFrequency(Device::Current().ProcessorMegahertz()),
      _androidOSVersion(FindAndroidVersion(Device::Current().OperatingSystem())) {
    LogIfUnknown("System memory", _systemMemorySize);
    LogIfUnknown("Graphics memory", _graphicsMemorySize);
    LogIfUnknown("Processor count", _processorCount);
    LogIfUnknown("Processor frequency", _processorFrequency);
    Log.Info("Initialized ExperimentDeviceRestrictions with values: SystemMemorySize: {} GraphicsMemorySize: {} "
             "ProcessorCount:{} ProcessorFrequency:{} AndroidOSVersion: {} iOSVersion: {}",
             _systemMemorySize, _graphicsMemorySize, _processorCount, _processorFrequency, _androidOSVersion,
             _iOSVersion);
}

// Nothing is cleared first, so a further load adds to the earlier ones: a tier of the same name is
// replaced, but an experiment keeps the restriction it already has.
void ExperimentDeviceRestrictions::LoadInstrumentationConfiguration(std::string_view rawInstrumentationConfig) {
    // The discovery service need not send one.
    if (rawInstrumentationConfig.empty()) {
        return;
    }
    Json configuration;
    try {
        configuration = ParseJson(rawInstrumentationConfig);
    } catch (const std::invalid_argument& error) {
        Log.Error("Failed to parse instrumentation payload {}", error.what());
        return;
    }
    if (!configuration.is_object()) {
        Log.Error("Failed to parse instrumentation payload, was not a dictionary");
    } else if (const Json* experiments = SafeGetDict(configuration, "Experiments")) {
        LoadExperimentInstrumentationConfiguration(*experiments);
    }
}

void ExperimentDeviceRestrictions::LoadExperimentInstrumentationConfiguration(const Json& experiments) {
    const Json* restrictions = SafeGetDict(experiments, "ExperimentRestrictions");
    if (!restrictions) {
        return;
    }
    // The tiers have to come first, because AddRestriction looks its tier up at once and drops a
    // restriction whose tier is not there yet.
    if (const Json* tiers = SafeGetDict(*restrictions, "DeviceTiers")) {
        for (const auto& [name, tier] : tiers->items()) {
            AddTier(name, tier);
        }
    }
    if (const Json* disabled = SafeGetDict(*restrictions, "ExperimentDisabledConfigs")) {
        for (const auto& [experimentName, restriction] : disabled->items()) {
            AddRestriction(experimentName, restriction);
        }
    }
}

void ExperimentDeviceRestrictions::AddTier(const std::string& name, const Json& tier) {
    if (!tier.is_object()) {
        Log.Error("Experiment Instrumentation Config Restrictions DeviceTier wasn't a dictionary for tier: {}", name);
        return;
    }
    // A key that is missing from the tier turns into a minimum that asks nothing, so a tier needs
    // to name only the figures it cares about.
    _restrictionDeviceTiers[name] = {
        .TierName = name,
        .AndroidMinOSVersion = SafeGetString(tier, "AndroidMinOSVersion"),
        .IOSMinOSVersion = SafeGetString(tier, "iOSMinOSVersion"),
        .MinSystemMemorySize = SafeGetInt(tier, "MinSystemMemorySize", NoMinimum),
        .MinGraphicsMemorySize = SafeGetInt(tier, "MinGraphicsMemorySize", NoMinimum),
        .MinProcessorCount = SafeGetInt(tier, "MinProcessorCount", NoMinimum),
        .MinProcessorFrequency = SafeGetInt(tier, "MinProcessorFrequency", NoMinimum),
    };
}

void ExperimentDeviceRestrictions::AddRestriction(const std::string& experimentName, const Json& restriction) {
    if (!restriction.is_object()) {
        Log.Error("Experiment Instrumentation Config Restrictions disabled config wasn't a dictionary for "
                  "experiment: {}",
                  experimentName);
        return;
    }
    // Without a device_tier, the lookup is made with whatever SafeGetString gives for a missing
    // key, and a name that matches no tier ends in the error below.
    const std::string tierName = SafeGetString(restriction, "device_tier");
    // The experiment gets its own copy of the tier, so replacing the tier in a later load does not
    // change restrictions already made.
    const DeviceTier* tier = FindOrNull(_restrictionDeviceTiers, tierName);
    if (!tier) {
        Log.Error("Experiment Instrumentation Config references a missing device tier, for experiment: {} and device "
                  "tier: {}",
                  experimentName, tierName);
    } else if (!_experimentDisabledRestrictions.emplace(experimentName, *tier).second) {
        Log.Error("Experiment Instrumentation Config Restrictions had duplicate configs for experiment: {} dropping "
                  "later configs",
                  experimentName);
    }
}

// An experiment without a restriction is never disabled here. The answer is worked out anew on
// each call; only the report is limited to one per experiment for the life of this object.
bool ExperimentDeviceRestrictions::IsExperimentDisabledByDeviceRestriction(std::string_view experimentName) {
    const DeviceTier* tier = FindOrNull(_experimentDisabledRestrictions, experimentName);
    if (!tier || !FallsShortOf(*tier)) {
        return false;
    }
    // The insertion succeeds only for a name that is not in the set yet, which makes this both the
    // check and the record of it.
    if (_experimentRestrictionsLogged.emplace(experimentName).second) {
        ReportRestriction(experimentName, *tier);
    }
    return true;
}

// One shortfall is enough. A device with plenty of memory is still turned away if its processor
// count is known and too low.
bool ExperimentDeviceRestrictions::FallsShortOf(const DeviceTier& tier) const {
    return IsBelow(_graphicsMemorySize, tier.MinGraphicsMemorySize) ||
           IsBelow(_systemMemorySize, tier.MinSystemMemorySize) || IsBelow(_processorCount, tier.MinProcessorCount) ||
           IsBelow(_processorFrequency, tier.MinProcessorFrequency) ||
           IsOlder(_androidOSVersion, tier.AndroidMinOSVersion) || IsOlder(_iOSVersion, tier.IOSMinOSVersion);
}

// Sends the system's full text next to the version read from it, so an empty Android version can
// be traced to the text it came from.
void ExperimentDeviceRestrictions::ReportRestriction(std::string_view experimentName, const DeviceTier& tier) const {
    Stats::Count(StatsAction::experiment_device_restricted,
                 {{StatsProp::experiment_name, experimentName},
                  {StatsProp::tier_name, tier.TierName},
                  {StatsProp::system_memory, _systemMemorySize},
                  {StatsProp::graphics_memory, _graphicsMemorySize},
                  {StatsProp::processor_count, _processorCount},
                  {StatsProp::processor_frequency, _processorFrequency},
                  {StatsProp::os_version, Device::Current().OperatingSystem()},
                  {StatsProp::android_version, _androidOSVersion},
                  {StatsProp::ios_version, _iOSVersion},
                  {StatsProp::device_model, Device::Current().Model()}});
}

std::optional<ExperimentDeviceRestrictions::Version>
ExperimentDeviceRestrictions::ConstructVersion(std::string_view text) {
    // An empty text means an unknown version or no minimum, which is normal and so is not logged.
    if (text.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string> parts = Split(text, '.');
    // Starts as four zeros, so missing parts count as 0: "8.1" becomes 8, 1, 0, 0 and "8" equals
    // "8.0".
    Version version{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<int> number = TryParseInt(parts[i]);
        // The index is checked before the version is written to, so a fifth part is refused
        // instead of landing outside the array. A part that is negative or not a number makes the
        // whole text unreadable.
        if (i >= version.size() || !number || *number < 0) {
            Log.Error("Failed to parse version: {} Exception: expected one to four numbers", text);
            return std::nullopt;
        }
        version[i] = *number;
    }
    return version;
}

} // namespace glimmer
