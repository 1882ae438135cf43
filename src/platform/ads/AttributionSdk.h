#pragma once

#include "engine/core/Waits.h"
#include "platform/StandIn.h"

#include <optional>
#include <string>

namespace glimmer {

/// Which campaign brought this install.
struct AttributionRecord {
    std::string TrackerToken;
    std::string TrackerName;
    std::string Network;
    std::string Campaign;
    std::string Adgroup;
    std::string Creative;
    std::string ClickLabel;
    std::optional<double> CostAmount;
    std::string CostCurrency;
};

/// The SDK that reports installs, events and revenue to the attribution service. It calls back on the main thread.
class AttributionSdk {
public:
    using RecordCallback = std::function<void(const AttributionRecord&)>;

    struct Configuration {
        std::string AppToken;
        bool IsSandbox = false;
        bool SendInBackground = false;
        RecordCallback OnAttributionChanged;
    };

    struct Event {
        std::string Token;
        std::optional<double> Revenue = {};
        std::string Currency = {};
        std::string TransactionId = {};
    };

    struct AdRevenue {
        std::string Source;
        double Revenue = 0;
        std::string Currency;
        std::string Network;
        std::string AdUnit;
        std::string Placement;
    };

    static AttributionSdk& Current();
    virtual ~AttributionSdk() = default;

    virtual void Start(Configuration configuration) = 0;
    // Each answers at most once.
    virtual void GetDeviceId(std::function<void(const std::string&)> onAnswer) = 0;
    virtual void GetAttribution(RecordCallback onAnswer) = 0;
    virtual void TrackEvent(Event event) = 0;
    virtual void TrackAdRevenue(AdRevenue revenue) = 0;
};

/// No service knows a desktop, so it has no id and no attribution unless a test gives it them.
struct DesktopAttribution final : AttributionSdk {
    void Start(Configuration configuration) override { Started = std::move(configuration); }

    void GetDeviceId(std::function<void(const std::string&)> onAnswer) override {
        if (DeviceId) {
            onAnswer(*DeviceId);
        }
    }

    void GetAttribution(RecordCallback onAnswer) override {
        if (Record) {
            onAnswer(*Record);
        }
    }

    void TrackEvent(Event event) override { Events.Add(std::move(event)); }
    void TrackAdRevenue(AdRevenue revenue) override { AdRevenues.Add(std::move(revenue)); }

    void ChangeAttribution(const AttributionRecord& record) {
        Record = record;
        Started.OnAttributionChanged(record);
    }

    std::optional<std::string> DeviceId;
    std::optional<AttributionRecord> Record;
    Configuration Started;
    Recording<Event> Events;
    Recording<AdRevenue> AdRevenues;
};

inline AttributionSdk& AttributionSdk::Current() {
    return StandIn<DesktopAttribution>();
}

} // namespace glimmer
