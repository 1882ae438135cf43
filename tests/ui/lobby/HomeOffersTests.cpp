/*
 * Walks the places of HomeAutoDialogs once the features are installed and collects the failing
 * ones in two lists, so a single run names every place at fault.
 */
#include "app/Registry.h"
#include "ui/lobby/home/HomeOffers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(HomeOffers, EveryAutomaticDialogOfTheHomeTabIsOfferedByTheInstalledFeatures) {
    Registry::InstallFeatures();

    std::vector<std::string_view> empty;
    std::vector<std::string_view> unclear;
    for (const std::string_view place : HomeAutoDialogs.PlacesInOrder()) {
        const HomeAutoDialog* const dialog = HomeAutoDialogs.Find(place);
        if (!dialog) {
            // Equal means both callbacks are set or neither is; exactly one must be.
            empty.push_back(place);
        } else if (static_cast<bool>(dialog->TryShow) == static_cast<bool>(dialog->FindDue)) {
            unclear.push_back(place);
        }
    }
    EXPECT_THAT(empty, testing::IsEmpty());
    EXPECT_THAT(unclear, testing::IsEmpty()) << "a step either shows at once or finds first";
}

} // namespace
} // namespace glimmer
