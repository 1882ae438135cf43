/*
 * Checks a holder of offers with a fixed list of places, each taking at most one offer at a time.
 * InOrder follows the list given at construction, not the order of the calls to Offer.
 */
#include "base/Offers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

using testing::ElementsAre;

std::vector<std::string> Names(const Offers<std::string>& offers) {
    std::vector<std::string> names;
    for (const std::string* offer : offers.InOrder()) {
        names.push_back(*offer);
    }
    return names;
}

TEST(Offers, AreTakenInTheHubsOrderWhateverTheOrderOfOffering) {
    Offers<std::string> pills{"the test's pills", {"Race", "Tasks", "Piggy"}};
    pills.Offer("Piggy", "piggy bank");
    pills.Offer("Race", "race mode");

    EXPECT_THAT(Names(pills), ElementsAre("race mode", "piggy bank"));
    ASSERT_NE(pills.Find("Piggy"), nullptr);
    EXPECT_EQ(*pills.Find("Piggy"), "piggy bank");
    // A listed place without an offer gives null, whereas a place missing from the list makes Find
    // throw.
    EXPECT_EQ(pills.Find("Tasks"), nullptr);
}

TEST(Offers, RefuseAPlaceTheHubLacksOrOneTakenAndGiveAWithdrawnOfferBack) {
    Offers<std::string> pills{"the test's pills", {"Race"}};
    EXPECT_THROW(pills.Offer("Temple", "temple"), std::logic_error);
    EXPECT_THROW(pills.Find("Temple"), std::logic_error);

    pills.Offer("Race", "race mode");
    EXPECT_THROW(pills.Offer("Race", "another"), std::logic_error);
    EXPECT_EQ(pills.Withdraw("Race"), "race mode");
    // The first Withdraw handed the offer over and emptied the place, so a second gives nullopt
    // and Race can be offered again.
    EXPECT_EQ(pills.Withdraw("Race"), std::nullopt);
    EXPECT_THAT(Names(pills), testing::IsEmpty());
    pills.Offer("Race", "race mode again");
    EXPECT_THAT(Names(pills), ElementsAre("race mode again"));
}

} // namespace
} // namespace glimmer
