#include "backend/http/AnswerPace.h"
#include "backend/http/BodyPace.h"

#include <gmock/gmock.h>

#include <optional>
#include <vector>

namespace glimmer::backend {
namespace {

using namespace std::chrono_literals;

/// A step of a client's reading: at `at`, the system has taken `took` more bytes and holds `unacknowledged` of all it
/// took; what the pace then says.
struct Step {
    std::chrono::milliseconds at;
    std::int64_t took = 0;
    std::int64_t unacknowledged = 0;
    std::optional<std::chrono::milliseconds> deadline;
    bool isBehind = false;
};

/// At 1,000 bytes a second, after a grace of 2 s.
void Follow(const std::vector<Step>& steps, std::int64_t rate = 1000) {
    AnswerPace pace(rate, 2s);
    pace.Begin(0ms);
    for (const Step& step : steps) {
        pace.Took(step.took);
        pace.Move(step.unacknowledged, step.at);
        EXPECT_EQ(pace.Deadline(), step.deadline) << "at " << step.at.count() << " ms";
        EXPECT_EQ(pace.IsBehind(step.unacknowledged, step.at), step.isBehind) << "at " << step.at.count() << " ms";
    }
}

TEST(AnswerPace, GivesTheClientTheGraceAndThenTheTimeThatWhatItsSystemAcknowledgedNeedsAtTheLeastRate) {
    Follow({
        // The system took it all at once, and the client's system has acknowledged none: only the grace, and it is
        // behind the least rate already, which makes it give way first, though it is not cut off yet.
        {.at = 500ms, .took = 5000, .unacknowledged = 5000, .deadline = 2s, .isBehind = true},
        // None acknowledged for a second is behind, whatever the rate.
        {.at = 1000ms, .unacknowledged = 5000, .deadline = 2s, .isBehind = true},
        {.at = 1500ms, .unacknowledged = 2000, .deadline = 5s},
        // More taken does not count as acknowledged, and what was acknowledged stays so.
        {.at = 2000ms, .took = 4000, .unacknowledged = 7000, .deadline = 5s},
        {.at = 4000ms, .unacknowledged = 1000, .deadline = 10s},
        // Slower than the least rate since it began, though it took some a moment ago.
        {.at = 9500ms, .unacknowledged = 500, .deadline = 10500ms, .isBehind = true},
    });
}

TEST(AnswerPace, TimesNothingWithoutALeastRateOrOnceEndedUntilItBeginsAgain) {
    Follow({{.at = 100ms, .took = 10, .unacknowledged = 10}}, /*rate=*/0);

    AnswerPace pace(1000, 2s);
    EXPECT_FALSE(pace.IsBehind(0, 10s)) << "not begun";
    pace.Begin(0ms);
    pace.Took(100);
    pace.Begin(1500ms);
    EXPECT_EQ(pace.Deadline(), 2s) << "a second begin does not start it over";
    pace.End();
    pace.Move(0, 3s);
    EXPECT_FALSE(pace.IsTiming());
    EXPECT_FALSE(pace.IsBehind(100, 10s));
    pace.Begin(5s);
    pace.Took(1000);
    pace.Move(0, 5500ms);
    EXPECT_EQ(pace.Deadline(), 8s) << "counted from the new beginning, what was taken before forgotten";
}

TEST(BodyPace, HasTheBodyKeepTheLeastRateAfterTheGraceAndBeWholeByTheLaterOfTheRequestsEndAndWhatItsSizeNeeds) {
    // At 1,000 bytes a second after a grace of 2 s, a body of 20,000 bytes begun at 1 s, of a request that ends at 11
    // s.
    BodyPace pace(1000, 2s);
    pace.Begin(1s, 20'000);
    constexpr std::chrono::nanoseconds requestEnds = 11s;
    EXPECT_EQ(pace.Ends(requestEnds), 21s) << "its size needs 20 s at the least rate";
    EXPECT_EQ(pace.Ends(30s), 30s);
    EXPECT_EQ(pace.Deadline(requestEnds), 3s) << "none come: the grace alone";
    EXPECT_TRUE(pace.IsBehind(1500ms));
    pace.Came(4000);
    EXPECT_EQ(pace.Deadline(requestEnds), 7s);
    EXPECT_FALSE(pace.IsBehind(4s)) << "4,000 bytes in 3 s";
    EXPECT_TRUE(pace.IsBehind(5500ms));
    pace.Came(16'000);
    EXPECT_EQ(pace.Deadline(requestEnds), 21s) << "no later than its end";

    // Begun anew, as when its client was told to send it: none of what was counted before counts.
    pace.Begin(40s, 20'000);
    EXPECT_EQ(pace.Received(), 0);
    EXPECT_EQ(pace.Deadline(45s), 42s);
    EXPECT_EQ(pace.Ends(45s), 60s);
}

TEST(BodyPace, WithoutALeastRateHasTheRequestsEndAloneAndIsNeverBehind) {
    BodyPace pace(0, 2s);
    pace.Begin(1s, 1 << 20);
    EXPECT_EQ(pace.Ends(11s), 11s);
    EXPECT_EQ(pace.Deadline(11s), 11s);
    EXPECT_FALSE(pace.IsBehind(10s));
}

} // namespace
} // namespace glimmer::backend
