/*
 * Plain records that describe an ad and a failure to load or show one, carried by the events of
 * `AdCallbacks`, with `ToString` to turn either into text.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace glimmer {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };
// Sizes the array of callbacks in `AdMediationSdk`, which the format's value indexes, so it must
// grow with the enum, whose values must run from 0 without gaps.
inline constexpr std::size_t AdFormatCount = 5;

struct AdWaterfallInfo {
    std::string Name;
    std::string TestName;
    std::int64_t LatencyMillis = 0;
};

/// The mediation SDK's description of one ad.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    /// US dollars for one impression.
    double Revenue = 0;
    std::optional<AdWaterfallInfo> Waterfall;
    std::string DspName;
};

struct AdErrorInfo {
    static constexpr int NoFill = 204;
    static constexpr int LoadFailed = -5001;

    int Code = 0;
    std::string Message;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
    std::string AdLoadFailureInfo;
};

std::string ToString(const AdInfo& ad);
std::string ToString(const AdErrorInfo& error);

} // namespace glimmer
