/*
 * Checks that a place lists its tools in the order of its own names, whatever the order of the
 * offers.
 */
#include "ui/developer/DeveloperToolOffers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

std::vector<std::string> Labels(const std::vector<Tool>& tools) {
    std::vector<std::string> labels;
    for (const Tool& tool : tools) {
        labels.push_back(tool.Label.Read());
    }
    return labels;
}

TEST(OfferedToolsTest, APlaceShowsWhatFeaturesOfferedThereAndNothingWhenNoneDid) {
    Offers<DeveloperToolOffer> grid{"the test's grid", {"Restart", "Pond", "Nobody", "Logs"}};
    // Offered in reverse; "Nobody" gets no offer and leaves no gap, while "Pond" brings two tools
    // that stay in their order.
    grid.Offer("Logs", {{"Logs", [] {}}});
    grid.Offer("Pond", {{"Fill Pond", [] {}}, {"Drain Pond", [] {}}});
    grid.Offer("Restart", {{"Restart", [] {}}});
    EXPECT_THAT(Labels(ToolsOf(grid)), testing::ElementsAre("Restart", "Fill Pond", "Drain Pond", "Logs"));
}

} // namespace
} // namespace glimmer
