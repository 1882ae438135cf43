#pragma once

#include "engine/core/Waits.h"
#include "platform/StandIn.h"

#include <map>
#include <string>
#include <variant>

namespace glimmer {

enum class BidType { Banner, Interstitial, Video };

struct BidRequest {
    BidType Type = BidType::Banner;
    std::string SlotId;
    // 0 for a static interstitial.
    int Width = 0;
    int Height = 0;
};

/// The payloads mean something to the mediation SDK alone.
struct Bid {
    std::string Payload;
};

struct BidError {
    int Code = 0;
    std::string Message;
    std::string Payload;
};

/// Some failures come as a bare text.
using BidAnswer = std::variant<Bid, BidError, std::string>;

/// The header-bidding SDK, whose bids go to the mediation SDK.
class BiddingSdk {
public:
    static BiddingSdk& Current();
    virtual ~BiddingSdk() = default;

    virtual void Initialize(const std::string& appId, bool testMode, bool logging) = 0;
    virtual void SetCustomAttribute(const std::string& key, const std::string& value) = 0;
    /// Answers once, on the main thread, and releases the request.
    virtual void RequestBid(const BidRequest& request, std::function<void(const BidAnswer&)> onAnswer) = 0;
};

struct DesktopBidding final : BiddingSdk {
    void Initialize(const std::string& appId, bool /*testMode*/, bool /*logging*/) override { AppId = appId; }
    void SetCustomAttribute(const std::string& key, const std::string& value) override { Attributes[key] = value; }

    void RequestBid(const BidRequest& request, std::function<void(const BidAnswer&)> onAnswer) override {
        Requests.Add(request);
        NextFrame().OnCompleted([onAnswer = std::move(onAnswer), answer = Answer] { onAnswer(answer); });
    }

    BidAnswer Answer = Bid{"placeholder"};
    std::string AppId;
    std::map<std::string, std::string> Attributes;
    Recording<BidRequest> Requests;
};

inline BiddingSdk& BiddingSdk::Current() {
    return StandIn<DesktopBidding>();
}

} // namespace glimmer
