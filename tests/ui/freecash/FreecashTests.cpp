/*
 * Checks the sign-up address, whole and character by character, for a filled and a sparse request.
 */
#include "ui/freecash/Freecash.h"

#include <gtest/gtest.h>

namespace glimmer::test {
namespace {

// The base address already has a query, so the parameters follow with an ampersand. The account id
// appears twice, as click_id and account_id, with its colon unescaped.
TEST(FreecashSignUpAddress, CarriesTheParametersInThePartnersOrderAndTellsAnIncentivisedInstall) {
    FreecashSignUp signUp{.BaseUrl = "http://127.0.0.1:8750/Partner/link-account?utm_source=quillfen",
                          .Campaign = "spring",
                          .Sub1 = "a",
                          .Source = "match",
                          .AccountId = "98:4711",
                          .IsIncentivized = true,
                          .AdvertisingId = "ad",
                          .AppSetId = "set"};
    EXPECT_EQ(FreecashSignUpAddress(signUp),
              "http://127.0.0.1:8750/Partner/link-account?utm_source=quillfen&utm_campaign=spring&click_id=98:4711"
              "&sub1=a&sub2=match&sub3=incent&account_id=98:4711&gaid=ad&asid=set");
    signUp.IsIncentivized = false;
    // Empty values keep their keys: the address still has utm_campaign= and gaid= in their places.
    signUp.Campaign = signUp.AdvertisingId = "";
    EXPECT_EQ(FreecashSignUpAddress(signUp),
              "http://127.0.0.1:8750/Partner/link-account?utm_source=quillfen&utm_campaign=&click_id=98:4711"
              "&sub1=a&sub2=match&sub3=nonincent&account_id=98:4711&gaid=&asid=set");
}

} // namespace
} // namespace glimmer::test
