#include "app/Registry.h"
#include "ui/lobby/home/HomeOffers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(HomeOffers, EveryAutomaticDialogOfTheHomeTabIsOfferedByTheInstalledFeatures) {
    Registry::InstallFeatures();

    std::vector<std::string_view> empty;
    for (const std::string_view place : HomeAutoDialogs.PlacesInOrder()) {
        if (!HomeAutoDialogs.Find(place)) {
            empty.push_back(place);
        }
    }
    EXPECT_THAT(empty, testing::IsEmpty());
}

} // namespace
} // namespace glimmer
