/*
 * Shows the piggy bank's dialogs, home-screen button, carousel item and match-end celebration at
 * different fill levels, and the ad ladder's button and dialog before and after claims. Bank
 * levels are set by running FillPiggyBankCommand after the launch, while variants, content and the
 * seeded player go in before it. The celebration tests go through a won match and the match-end
 * overlay, since the celebration follows from collecting there. Tests on the plain Gallery fixture
 * open their dialog without launching the game themselves.
 */
#include "commands/economy/ResourceCommands.h"
#include "content/rewards/Grants.h"
#include "gallery/Gallery.h"
#include "monetization/adladder/AdLadderCommands.h"
#include "monetization/piggybank/PiggyBankCommands.h"
#include "services/matches/Match.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/Rewards.h"
#include "ui/adladder/AdLadderDialog.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/piggybank/PiggyBankDialogs.h"

namespace glimmer::test {
namespace {

/// A player past the first matches, with the piggy bank unlocked and its first showing behind them.
class PiggyBankGallery : public GameGallery {
protected:
    // Everything here must precede Start, which the tests call themselves, directly or through
    // StartWithGems.
    void SetUp() override {
        GameGallery::SetUp();
        SetVariant("piggy_bank", 1);
        // The daily tasks' pill would take the bank's place on the home tab.
        UseContent({R"({"entityTemplateId": "e_feature_daily_tasks", "components": {"feature": {"requirements":
            {"unlock": [{"requirementType": "Unachieveable"}]}}}})"});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1,
                       "PiggyBankDialog_Seen": 1}})");
    }

    // Launches the game and then fills the bank, so anything that has to be set before the launch
    // must come before this call.
    void StartWithGems(int amount) {
        Start();
        Run(FillPiggyBankCommand::Create({.Amount = amount}));
    }
};

TEST_F(PiggyBankGallery, PiggyBankDialog) {
    StartWithGems(90);
    WrapErrors(PiggyBankDialog::Display("hud_pill"));
    RunFor(1.5s);
    Picture("filling");
    // The first dialog is closed before the next fill, so the second Display opens a new one on
    // the higher level.
    TapOn("closeButton");
    Run(FillPiggyBankCommand::Create({.Amount = 120}));
    WrapErrors(PiggyBankDialog::Display("hud_pill"));
}

TEST_F(PiggyBankGallery, PiggyBankHUDButton) {
    StartWithGems(120);
    RunFor(1s);
    Picture("filling");
    Run(FillPiggyBankCommand::Create({.Amount = 300}));
}

TEST_F(PiggyBankGallery, PiggyBankCarouselItem) {
    // Must come before StartWithGems, which launches the game.
    SetVariant("carousel", 1);
    StartWithGems(150);
}

TEST_F(PiggyBankGallery, PiggyBankCelebrationAnimation) {
    Start();
    SkipFirstTimeMatches();
    const MatchPtr match = WinByConcession();
    // The result is built by hand with a single reward of 20 tile upgrades; the match itself is a
    // real win, so the overlay can treat it as one.
    game::ResolvedMatchCommandResult rewards;
    *rewards.add_rewards() = MakeResourceGrant(KnownETs::ResourceTileUpgrade, 20);
    AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay").Display(match, rewards);
    TapOn("collectButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("piggyBankCelebration"); }));
    // A short step into the celebration, so that it is caught while still playing.
    RunFor(0.3s);
}

// A win that levels the player up shows the buttons before the level-up dialog, and the bank fills once it is closed.
TEST_F(PiggyBankGallery, PiggyBankCelebrationAnimationAfterALevelUp) {
    Start();
    SkipFirstTimeMatches();
    const MatchPtr match = WinByConcession();
    // Run before the overlay opens, so a level-up is already pending when its button is tapped.
    // The 40 XP below are just the reward listed in the result handed to the overlay.
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Xp, .Amount = 150, .Source = "gallery"}));
    game::ResolvedMatchCommandResult rewards;
    *rewards.add_rewards() = MakeResourceGrant(KnownETs::Xp, 40);
    AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay").Display(match, rewards);
    TapOn("collectButton");
    TapOn("LevelUpDialog/collectButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("piggyBankCelebration"); }));
    RunFor(0.3s);
}

TEST_F(Gallery, PiggyBankTutorialDialog) {
    WrapErrors(PiggyBankTutorialDialog::Display());
}

TEST_F(Gallery, PiggyBankPurchasedDialog) {
    // Set before Display, so the dialog opens for a player whose counter stands at 1.
    Player().SetCounter("piggy_bank", 1);
    WrapErrors(PiggyBankPurchasedDialog::Display());
}

TEST_F(PiggyBankGallery, PiggyBankPurchaseDialog) {
    StartWithGems(200);
    WrapErrors(PiggyBankPurchaseDialog::Display());
}

TEST_F(GameGallery, W2ELadderButton) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 8}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    RunFor(1s);
    Picture("badge");
    // Eight claims in a row, rungs 0 to 7, move the button on from the state pictured as the
    // badge.
    for (int rung = 0; rung < 8; ++rung) {
        Run(ClaimAdLadderRewardCommand::Create({.LadderEtid = KnownETs::FeatureW2ELadder}));
    }
}

TEST_F(GameGallery, AdLadderDialog) {
    Start();
    WrapErrors(AdLadderDialog::Display(KnownETs::FeatureW2ELadder));
    RunFor(1.5s);
    Picture("fresh");
    TapOn("closeButton");
    for (int rung = 0; rung < 3; ++rung) {
        Run(ClaimAdLadderRewardCommand::Create({.LadderEtid = KnownETs::FeatureW2ELadder}));
    }
    // Puts 20 minutes between the three claims and the second showing, so the dialog does not open
    // on a claim made just now.
    PassTime(1200s);
    WrapErrors(AdLadderDialog::Display(KnownETs::FeatureW2ELadder));
}

} // namespace
} // namespace glimmer::test
