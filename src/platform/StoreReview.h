#pragma once

#include "engine/core/Task.h"
#include "platform/StandIn.h"

#include <string>

namespace glimmer {

struct ReviewRequest {
    /// The name of the error; empty on success.
    std::string Error;
    /// Good for one launch.
    std::string ReviewInfo;
};

/// The store's prompt for a review. The store decides whether it shows, and does not tell.
class StoreReview {
public:
    static StoreReview& Current();
    virtual ~StoreReview() = default;

    virtual Task<ReviewRequest> RequestReviewFlow() = 0;
    virtual Task<> LaunchReviewFlow(std::string reviewInfo) = 0;
};

struct DesktopStoreReview final : StoreReview {
    Task<ReviewRequest> RequestReviewFlow() override { return CompletedTask(Answer); }

    Task<> LaunchReviewFlow(std::string) override {
        ++Launches;
        return CompletedTask();
    }

    ReviewRequest Answer;
    int Launches = 0;
};

inline StoreReview& StoreReview::Current() {
    return StandIn<DesktopStoreReview>();
}

} // namespace glimmer
