#include "support/game/AdTest.h"

#include "monetization/consent/ComplianceManager.h"
#include "monetization/consent/IABUtils.h"

namespace glimmer::test {
namespace {

using testing::HasSubstr;

class Consent : public AdTest {
protected:
    // Set in the constructor so that it already holds when a test body first calls Init.
    Consent() { StandIn<DesktopConsent>().IsRegulated = true; }

    static ComplianceManager& Compliance() { return *ServiceLocator::Compliance; }
};

TEST_F(Consent, AfterARefusalNoAdOfAnyKindLoads) {
    const Task<bool> consent = Compliance().Init();
    // Started before the player has answered, so the ads start has to wait: it is awaited only
    // after the tap below, and permission still reads Uninitialized until then.
    const Task<bool> ads = Ads().Init();
    EXPECT_EQ(Compliance().CanRequestAdsImmediate(), CanRequestAdsState::Uninitialized);
    TapOn("PlaceholderForm/declineButton");
    EXPECT_TRUE(Await(ads));
    EXPECT_TRUE(consent.Result()) << "a refusal is an answer, and no reason to stop the start";
    EXPECT_EQ(Compliance().CanRequestAdsImmediate(), CanRequestAdsState::False);

    Ads().RenderBannerAd();
    Ads().RenderMRecAd();
    EXPECT_EQ(Await(Ads().DisplayRewardedVideo("swap", "view")).ErrorMessage, "failed_to_load_ad");
    EXPECT_TRUE(TookError("Failed loading ad"));
    EXPECT_FALSE(Sdk().Options);
    EXPECT_TRUE(Sdk().Loads.empty());
}

TEST_F(Consent, ThePlayerCanChangeTheirMindInTheSettings) {
    WrapErrors(Compliance().Init());
    TapOn("PlaceholderForm/declineButton");
    ASSERT_TRUE(ComplianceManager::ShouldShowPrivacySettingsButton());

    IABUtils::SetIABString(IABUtils::IAB_KEY_AC_STRING, "2~1.35~dv.9");
    const Task<bool> options = Compliance().OnPrivacySettingsClicked();
    TapOn("PlaceholderForm/acceptButton");
    EXPECT_TRUE(Await(options));
    // The ten purpose consents listed in the dialog string plus the two IDs before the dv part, 1
    // and 35, make 12.
    EXPECT_EQ(_stats.Of(StatsAction::cmp_privacy_settings_result).at(0).at(StatsProp::total_consent_count), 12);
    EXPECT_THAT(Compliance().DebugGetComplianceDialogString(), HasSubstr("purpose consents: 10 legit-ints: 0\n"));
}

TEST_F(Consent, AnErrorOrARestartEndsTheFlowWithoutConsent) {
    StandIn<DesktopConsent>().UpdateError = FormError{2, "Offline"};
    EXPECT_FALSE(Await(Compliance().GetCMPConsent()));
    EXPECT_TRUE(TookError("Failed to fetch consent info with consent error: 2: Offline"));

    StandIn<DesktopConsent>().UpdateError.reset();
    WrapErrors(Compliance().Init());
    const Task<bool> canRequestAds = Compliance().CanRequestAds();
    WaitFor("PlaceholderForm");
    Compliance().TearDown();
    // Read without Await, because the teardown itself must complete the waiting task, and with
    // false.
    EXPECT_FALSE(canRequestAds.Result());
    EXPECT_TRUE(TookError("Task cancelled loading consent info"));
}

using ConsentStrings = EngineTest;

TEST_F(ConsentStrings, AdditionalConsent) {
    using Data = AdditionalConsentData;
    constexpr auto Malformed = "caught exception parsing ac string";
    // The last column is the error expected in the log, with nullptr for none. An empty first list
    // drops the disclosed IDs too: "2~~dv.1.2" gives two empty lists.
    const std::tuple<const char*, std::optional<Data>, const char*> cases[] = {
        {"2~1.35.41~dv.9.10", Data{2, {1, 35, 41}, {9, 10}}, nullptr},
        {"2~1.35", Data{2, {1, 35}, {}}, nullptr},
        {"2~~dv.1.2", Data{2, {}, {}}, nullptr},
        {"2~1~dv.", Data{2, {1}, {}}, nullptr},
        {"2~1~dv~more", Data{2, {1}, {}}, nullptr},
        {"2", Data{2, {}, {}}, nullptr},
        {"2~1~x.3", Data{2, {1}, {}}, "Disclosed IDs format is incorrect"},
        {"", std::nullopt, nullptr},
        {"abc", std::nullopt, Malformed},
        {"~", std::nullopt, Malformed},
        {"2~1..3", std::nullopt, Malformed},
        {"2~99999999999", std::nullopt, Malformed}};
    for (const auto& [text, expected, error] : cases) {
        EXPECT_EQ(IABUtils::ParseAdditionalConsentString(text), expected) << text;
        // TookError is only asked where a case names an error.
        EXPECT_TRUE(!error || TookError(error)) << text;
    }
}

TEST_F(ConsentStrings, BitsCountFromOneAndAValueOfAnotherTypeReadsAsAbsent) {
    // The x is not a set bit but still takes up position 3, so the last 1 is ID 4.
    EXPECT_THAT(IABUtils::GetTCStringIDs("01x1"), testing::ElementsAre(2, 4));
    // A key that was never set gives the same -1 as one holding a string; only the latter logs an
    // error.
    EXPECT_EQ(IABUtils::GetIABInt("key"), -1);
    IABUtils::SetIABString("key", "1");
    EXPECT_EQ(IABUtils::GetIABInt("key"), -1);
    EXPECT_TRUE(TookError("failed to fetch IAB int"));
    IABUtils::SetIABInt("key", 1);
    EXPECT_EQ(IABUtils::GetIABString("key"), std::nullopt);
    EXPECT_TRUE(TookError("failed to fetch IAB string"));
}

} // namespace
} // namespace glimmer::test
