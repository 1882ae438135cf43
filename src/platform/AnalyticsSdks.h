/*
 * Gives the game two analytics interfaces and, behind each, a desktop implementation that keeps
 * what it is told in its own fields. Callers reach them through `Current`, so they depend only on
 * the abstract classes. Settings such as the user id overwrite the previous value, while events
 * and revenues are added to recordings.
 */
#pragma once

#include "platform/StandIn.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace glimmer {

/// The client library of the product-analytics service.
class ProductAnalytics {
public:
    using Value = std::variant<std::monostate, int32_t, int64_t, float, double, std::string, bool>;
    using Properties = std::map<std::string, Value, std::less<>>;

    // The member `Properties` has the same name as the alias, so its type has to be written with
    // the class name in front.
    struct Event {
        std::string Name;
        ProductAnalytics::Properties Properties;
    };

    struct Revenue {
        std::string ProductId;
        int Quantity = 0;
        double Price = 0;
    };

    // Declared here but defined at the end of the header, because the definition needs the
    // complete desktop type, which itself derives from this class.
    static ProductAnalytics& Current();
    virtual ~ProductAnalytics() = default;

    virtual void TrackSessionEvents(bool enabled) = 0;
    virtual void Init(std::string apiKey) = 0;
    virtual void SetUserId(std::string id) = 0;
    virtual void SetUserProperty(std::string_view key, Value value) = 0;
    virtual void LogEvent(Event event) = 0;
    virtual void LogRevenue(Revenue revenue) = 0;
};

/// The analytics part of the mobile analytics and push-messaging service's client library.
class MobileAnalytics {
public:
    using Value = std::variant<int64_t, double, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    // Parameters are a list of pairs, so they keep their order and may repeat a name, whereas the
    // properties of the other service are a map with one value for each name.
    struct Event {
        std::string Name;
        MobileAnalytics::Parameters Parameters;
    };

    static MobileAnalytics& Current();
    virtual ~MobileAnalytics() = default;

    virtual void SetUserProperty(std::string_view key, std::optional<std::string> value) = 0;
    virtual void LogEvent(Event event) = 0;
};

struct DesktopProductAnalytics final : ProductAnalytics {
    void TrackSessionEvents(bool enabled) override { TracksSessions = enabled; }
    void Init(std::string apiKey) override { ApiKey = std::move(apiKey); }
    void SetUserId(std::string id) override { UserId = std::move(id); }
    void SetUserProperty(std::string_view key, Value value) override {
        // The map is indexed by `std::string`, so the view is copied into a key. Setting a
        // property again replaces its value.
        UserProperties[std::string(key)] = std::move(value);
    }
    void LogEvent(Event event) override { Events.Add(std::move(event)); }
    void LogRevenue(Revenue revenue) override { Revenues.Add(std::move(revenue)); }

    bool TracksSessions = false;
    std::string ApiKey;
    std::string UserId;
    Properties UserProperties;
    Recording<Event> Events;
    Recording<Revenue> Revenues;
};

struct DesktopMobileAnalytics final : MobileAnalytics {
    void SetUserProperty(std::string_view key, std::optional<std::string> value) override {
        // An empty value is stored under its key and does not erase the entry, so a property that
        // was cleared can be told from one that was never set.
        UserProperties[std::string(key)] = std::move(value);
    }
    void LogEvent(Event event) override { Events.Add(std::move(event)); }

    std::map<std::string, std::optional<std::string>, std::less<>> UserProperties;
    Recording<Event> Events;
};

// `inline` lets several source files include this definition without clashing at link time.
inline ProductAnalytics& ProductAnalytics::Current() {
    return StandIn<DesktopProductAnalytics>();
}

inline MobileAnalytics& MobileAnalytics::Current() {
    return StandIn<DesktopMobileAnalytics>();
}

} // namespace glimmer
