#include "ui/teamevents/TeamEventScreens.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

google::protobuf::RepeatedPtrField<game::BaseEventReward> Chests(std::initializer_list<int> thresholds) {
    google::protobuf::RepeatedPtrField<game::BaseEventReward> chests;
    for (const int threshold : thresholds) {
        chests.Add()->set_min_score_threshold(threshold);
    }
    return chests;
}

std::vector<bool> Claimable(const TreasureProgress& progress) {
    std::vector<bool> claimable;
    for (const TreasureProgress::Tier& tier : progress.Tiers) {
        claimable.push_back(tier.Claimable);
    }
    return claimable;
}

const std::vector<double> Fills{0.2, 0.5, 1.0};

// The chests' marks stand at a fifth, half and the whole of the bar.
TEST(TeamTreasureProgress, TheBarReachesEachChestsMarkJustAsItsThresholdIsReached) {
    const auto chests = Chests({100, 300, 600});
    struct Case {
        int Total;
        int Claimed;
        float Fill;
        std::vector<bool> Claimable;
    };
    for (const Case& each : {
             Case{0, 0, 0.0f, {false, false, false}},
             Case{50, 0, 0.2f * 50 / 100, {false, false, false}},
             Case{200, 0, 0.2f + 0.3f * 100 / 200, {true, false, false}},
             // A point short of the second chest stays short of its mark.
             Case{299, 0, 0.2f + 0.3f * 199 / 200, {true, false, false}},
             Case{300, 0, 0.5f, {true, true, false}},
             Case{550, 0, 0.5f + 0.5f * 250 / 300, {true, true, false}},
             // A claimed chest counts as reached even below its threshold, and offers no claim again.
             Case{50, 1, 0.2f, {false, false, false}},
             // Every chest reached: the bar stands full instead of dividing by nothing.
             Case{900, 3, 1.0f, {false, false, false}},
             Case{650, 1, 1.0f, {false, true, true}},
         }) {
        const TreasureProgress progress = MeasureTreasure(chests, Fills, each.Total, each.Claimed);
        EXPECT_FLOAT_EQ(progress.Fill, each.Fill) << each.Total << " with " << each.Claimed << " claimed";
        EXPECT_EQ(Claimable(progress), each.Claimable) << each.Total;
    }
}

} // namespace
} // namespace glimmer::test
