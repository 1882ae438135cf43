#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "gallery/Gallery.h"
#include "game/ZorbickGameManager.h"
#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"
#include "support/game/Duels.h"
#include "support/game/Swipes.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"

namespace glimmer::test {
namespace {

/// A player whom the partner's sign-up is offered to.
class FreecashGallery : public GameGallery {
protected:
    FreecashGallery() {
        SetVariant("freecash", 1);
        // The daily boards' pill would take the partner's place on the home tab.
        UseContent({R"({"entityTemplateId": "e_feature_daily_leaderboards", "components": {"feature": {"requirements":
            {"unlock": [{"requirementType": "Unachieveable"}]}}}})"});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }
};

TEST_F(FreecashGallery, ShopFreecashView) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    TapOn("shopTabButton");
    ASSERT_TRUE(SwipeToInTheShop("ShopFreecashView/signUpButton"));
}

TEST_F(FreecashGallery, FreecashLobbyPill) {
    Start();
    WaitFor("freecashPill");
}

TEST_F(FreecashGallery, FreecashRewardCelebration) {
    Start();
    WrapErrors(SingleRewardCelebrationDialog::Display(GameState::Player->Tuning().freecash_sign_up_dialog_reward(),
                                                      Loc::alize("freecash_reward_message"), true));
    WaitFor("SingleRewardCelebrationDialog/okButton");
}

/// The offer as a duel starts, the desktop's stand-in for the partner's page that Sign Up opens, and the thanks once
/// the sign-up is confirmed there.
TEST_F(FreecashGallery, PartnerSignUpPage) {
    Start();
    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayMatch(StartBotDuel(), "lobby"));
    WaitFor("FreecashSignUpDialog/signUpButton");
    RunFor(1s);
    Picture("offer");
    TapOn("FreecashSignUpDialog/signUpButton");
    WaitFor("PlaceholderForm/acceptButton");
    RunFor(1s);
    Picture("page");
    TapOn("PlaceholderForm/acceptButton");
    WaitFor("SingleRewardCelebrationDialog/okButton");
}

} // namespace
} // namespace glimmer::test
