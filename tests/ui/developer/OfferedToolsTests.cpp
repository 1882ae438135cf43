#include "ui/developer/ToolDialog.h"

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
    OfferedTools::Offer("test-pond", {{"Fill Pond", [] {}}});
    OfferedTools::Offer("test-pond", {{"Drain Pond", [] {}}});
    const std::vector<Tool> list{
        {"Restart", [] {}}, OfferedTools::At("test-pond"), OfferedTools::At("test-nobody"), {"Logs", [] {}}};
    EXPECT_THAT(Labels(OfferedTools::Expand(list)), testing::ElementsAre("Restart", "Fill Pond", "Drain Pond", "Logs"));
}

} // namespace
} // namespace glimmer
