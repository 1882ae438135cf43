/*
 * Plays cross promotions through the running game: each test starts it, takes the current offer
 * from the XPromo manager, and most display it and then accept, dismiss or interrupt it. The
 * outcome is read from the gem balance, the player's record, the reported stats and the links
 * collected by the fixture. Backend data is patched before the start, and a restart after a kill
 * shows what had been saved by then.
 */
#include "base/GameTime.h"
#include "commands/economy/RewardCommands.h"
#include "common/ProtoContainers.h"
#include "monetization/xpromo/XPromoManager.h"
#include "platform/UrlOpener.h"
#include "support/game/JourneyTest.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

constexpr std::int64_t LilyPost = 608001;

class CrossPromotionJourney : public JourneyTest {
protected:
    CrossPromotionJourney() {
        KeepFeaturesOff({"promo_preview"});
        SetVariant("promo_preview", 1);
        Backend().PatchDiscovery(R"({"MOTDs": null})");
        GivePlayer(R"({"playerStats": {"gamesPlayed": 3}})");
    }

    // The subscription needs the XPromo service, so it follows Start(). Restarts within a test
    // call Start() alone and add no second listener.
    void StartAndListen() {
        Start();
        UrlOpener::Opened.Subscribe(ServiceLocator::XPromo.Get(),
                                    [this](const std::string& url) { _opened.push_back(url); });
    }

    int Gems() const { return Player().GetResourceValue(Etid("e_resource_gems"), GameTime::Now()); }

    std::vector<std::string> _opened;
};

TEST_F(CrossPromotionJourney, AnAcceptedPromotionPaysOnceAndOpensItsLink) {
    StartAndListen();
    const std::optional<XPromo> offered = ServiceLocator::XPromo->GetXPromo();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->Id, LilyPost);

    const int gems = Gems();
    // Read before Display, because the cooldown must carry the second in which the dialog was
    // asked for, not the one in which its button appeared.
    const std::int64_t openedAt = ToUnixSeconds(GameTime::Now());
    // Held rather than awaited: the task ends only when the player answers, with true for the
    // button and false for a dismissal.
    const Task<bool> accepted = ServiceLocator::XPromo->Display(*offered);
    WaitFor("XPromoDialog/okButton");
    // The impression is recorded as the dialog opens, before its picture has come, and starts its day-long cooldown.
    EXPECT_EQ(ValueOr(Record().xpromo_cooldown(), LilyPost), openedAt);
    ASSERT_EQ(_stats.Of(StatsAction::xpromo_viewed).size(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::xpromo_viewed)[0].at(StatsProp::for_app_id), StatValue(std::int64_t{38}));
    EXPECT_EQ(ServiceLocator::XPromo->GetXPromo(), std::nullopt);

    // This save precedes the tap and so cannot hold the reward. Gems found after the restart were
    // kept by the claim itself.
    SaveASecondAgo();
    TapOn("XPromoDialog/okButton");
    EXPECT_TRUE(Await(accepted));
    EXPECT_THAT(_opened, testing::ElementsAre("market://details?id=example.quillfen.lilypost"));
    // The link leads out of the game, where a phone may drop it: what the promotion paid is kept through a kill there.
    KillAMillisecondLater();
    Start();
    EXPECT_EQ(Gems(), gems + 15);
    EXPECT_THAT(Record().claimed_xpromos(), testing::ElementsAre(LilyPost));
    EXPECT_EQ(_stats.Of(StatsAction::xpromo_clicked).size(), 1);
    EXPECT_TRUE(_stats.Of(StatsAction::xpromo_dismissed).empty());

    // Claimed, it never comes back, and a second claim pays nothing.
    PassTime(48h);
    // 48 hours outlast the day-long cooldown, so only the claim can still hold the offer back.
    EXPECT_EQ(ServiceLocator::XPromo->GetXPromo(), std::nullopt);
    // Running the command directly goes past GetXPromo, so the command itself has to turn down an
    // id already claimed. A second payment would show as gems + 30.
    Run(ClaimXPromoRewardCommand::Create({.XpromoId = LilyPost, .Grants = offered->Grants}));
    EXPECT_EQ(Gems(), gems + 15);
}

TEST_F(CrossPromotionJourney, ADismissedPromotionPaysNothingAndWaitsOutItsCooldown) {
    StartAndListen();
    const int gems = Gems();
    const Task<bool> accepted = ServiceLocator::XPromo->Display(ServiceLocator::XPromo->GetXPromo().value());
    WaitFor("XPromoDialog/okButton");
    PressBack();
    EXPECT_FALSE(Await(accepted));
    EXPECT_EQ(_stats.Of(StatsAction::xpromo_dismissed).size(), 1);
    EXPECT_TRUE(_opened.empty());
    EXPECT_EQ(Gems(), gems);

    // The two steps bracket the cooldown: at 23 hours it still holds, and one more hour, added to
    // the moments spent in the dialog, takes it past 24.
    PassTime(23h);
    EXPECT_EQ(ServiceLocator::XPromo->GetXPromo(), std::nullopt);
    PassTime(1h);
    EXPECT_EQ(ServiceLocator::XPromo->GetXPromo()->Id, LilyPost);
}

TEST_F(CrossPromotionJourney, AnImpressionCountedAMomentBeforeACrashKeepsItsCooldown) {
    StartAndListen();
    SaveASecondAgo();
    const std::int64_t openedAt = ToUnixSeconds(GameTime::Now());
    WrapErrors(ServiceLocator::XPromo->Display(ServiceLocator::XPromo->GetXPromo().value()));
    WaitFor("XPromoDialog/okButton");
    ASSERT_EQ(_stats.Of(StatsAction::xpromo_viewed).size(), 1);
    KillAMillisecondLater();

    Start();
    // The exact second shows that the first run's stamp survived, not that the restart made a new
    // one.
    EXPECT_EQ(ValueOr(Record().xpromo_cooldown(), LilyPost), openedAt);
    EXPECT_EQ(ServiceLocator::XPromo->GetXPromo(), std::nullopt) << "counted as seen, it waits out its cooldown";
}

TEST_F(CrossPromotionJourney, APromotionWithAStrangeDesignOrLinkIsNeverShown) {
    // Each entry has a single flaw, the first its prefab and the second its link, so each error
    // traces to one check. Both run from the start of 2026 to the start of 2100, which rules out
    // their dates as the reason.
    Backend().PatchDiscovery(R"({"XPromos": [
        {"Id": 1, "StartTime": 1767225600, "EndTime": 4102444800, "JsonPayload":
         "{\"Prefab\": \"../../Main\", \"ActionUrl\": \"https://quillfen.example\", \"SplashImage\": \"{backend}/Promo/lily-post.png\"}"},
        {"Id": 2, "StartTime": 1767225600, "EndTime": 4102444800, "JsonPayload":
         "{\"Prefab\": \"Standard\", \"ActionUrl\": \"file:///etc/passwd\", \"SplashImage\": \"{backend}/Promo/lily-post.png\"}"}]})");
    StartAndListen();
    EXPECT_TRUE(TookError("prefab ../../Main is not a packaged design"));
    EXPECT_TRUE(TookError("action url of 2 is not a link we open"));
    EXPECT_TRUE(TookError("Failed to parse XPromo"));
    EXPECT_EQ(ServiceLocator::XPromo->GetXPromo(), std::nullopt);
}

TEST_F(CrossPromotionJourney, ASplashThatCannotBeHadClosesTheDialogButCountsTheImpression) {
    Backend().PatchDiscovery(R"({"XPromos": [{"Id": 3, "ToAppId": 38, "StartTime": 1767225600, "EndTime": 4102444800,
        "JsonPayload": "{\"Prefab\": \"Standard\", \"ActionUrl\": \"https://quillfen.example\", \"SplashImage\": \"{backend}/Promo/gone.png\"}"}]})");
    StartAndListen();
    // Nothing is tapped here: the dialog closes by itself and answers false, as for a dismissal.
    EXPECT_FALSE(Await(ServiceLocator::XPromo->Display(ServiceLocator::XPromo->GetXPromo().value())));
    EXPECT_TRUE(TookError("Failed to load splash image for xpromo, auto closing"));
    EXPECT_TRUE(TookError("Error retrieving url"));
    EXPECT_EQ(_stats.Of(StatsAction::xpromo_viewed).size(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::xpromo_dismissed).size(), 1);
    // The cooldown is keyed by promotion id, and a missing picture does not spare promotion 3 its
    // wait.
    EXPECT_TRUE(Record().xpromo_cooldown().contains(3));
    EXPECT_FALSE(IsShowing("XPromoDialog"));
}

} // namespace
} // namespace glimmer::test
