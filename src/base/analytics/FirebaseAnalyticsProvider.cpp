/*
 * Translates reports into events and user properties of `MobileAnalytics` and hands them over at
 * once, keeping nothing itself. Stats become events with typed parameters, while the user id and
 * the attribution go through `SetPlayerProperty`, which sends text. Reports that it does not
 * override, such as revenue and installs, fall to the empty methods of the base.
 */
#include "base/analytics/FirebaseAnalyticsProvider.h"

#include "base/analytics/AnalyticsSamplers.h"
#include "common/Text.h"
#include "platform/AnalyticsSdks.h"

namespace glimmer {
namespace {

constexpr char AdPlatform[] = "appLovinMax";

bool IsAllowedInName(char c) {
    // Plain ranges rather than `isalnum`, whose answer depends on the locale and which must not be
    // given a negative char.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

MobileAnalytics::Value ToParameter(const StatValue& value) {
    return std::visit(
        [&value]<class T>(const T& held) -> MobileAnalytics::Value {
            // A bool is integral but not signed, so it falls to the last branch and goes as "True"
            // or "False". An absent value goes as empty text.
            if constexpr (std::signed_integral<T>) {
                return int64_t{held};
            } else if constexpr (std::floating_point<T>) {
                return static_cast<double>(held);
            } else {
                return GetAnalyticsValueString(value);
            }
        },
        value.Value());
}

} // namespace

std::string FirebaseAnalyticsProvider::FormatEventName(std::string_view action) {
    // Hyphens must become underscores before the erasing, which would otherwise take them out:
    // "level-up!" gives "level_up", not "levelup".
    std::string name = ReplaceAll(action, "-", "_");
    std::erase_if(name, std::not_fn(IsAllowedInName));
    return name;
}

void FirebaseAnalyticsProvider::LoadInstrumentationConfiguration(const Json& analyticsInstrumentation,
                                                                 IAnalyticsSampler& sampler) {
    sampler.LoadSection(analyticsInstrumentation, "Firebase");
}

void FirebaseAnalyticsProvider::SetUserId(int64_t id) {
    SetPlayerProperty("customUserId", id);
}

void FirebaseAnalyticsProvider::SetAttribution(const InstallAttribution& attribution) {
    SetAttributionProperties(attribution);
}

void FirebaseAnalyticsProvider::SetPlayerProperty(std::string_view key, const StatValue& value) {
    // `nullopt` keeps an absent value apart from an empty text.
    MobileAnalytics::Current().SetUserProperty(key, value.IsAbsent() ? std::nullopt
                                                                     : std::optional(GetAnalyticsValueString(value)));
}

void FirebaseAnalyticsProvider::Count(std::string_view action, const StatsProperties& properties) {
    MobileAnalytics::Event event{.Name = FormatEventName(action)};
    for (const auto& [key, value] : properties) {
        event.Parameters.emplace_back(ToString(key), ToParameter(value));
    }
    MobileAnalytics::Current().LogEvent(std::move(event));
}

void FirebaseAnalyticsProvider::LogAdImpression(const AdImpression& impression) {
    const MobileAnalytics::Parameters parameters{
        {"ad_platform", AdPlatform},           {"ad_source", impression.AdNetworkName},
        {"ad_unit_name", impression.AdUnitId}, {"ad_format", impression.Source},
        {"currency", impression.Currency},     {"value", impression.Revenue},
    };
    // Both events carry the same parameters. Their names bypass `FormatEventName`, so they have to
    // be valid as written.
    MobileAnalytics::Current().LogEvent({"ad_impression", parameters});
    MobileAnalytics::Current().LogEvent({"custom_ad_impression", parameters});
}

} // namespace glimmer
