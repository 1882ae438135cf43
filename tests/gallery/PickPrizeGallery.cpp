/*
 * Puts the pick-prize and scratch-card screens into chosen states and takes labelled pictures of
 * them along the way. The fixture seeds a player and leaves launching to the tests, so that a test
 * can still change the stored state before it calls Start. After that come SkipFirstTimeMatches
 * and then a route to the screen under test: a tap, a command run directly, or the dialog's own
 * Display. The RunFor calls decide which moment of an animation is on screen, so their lengths are
 * part of what a picture shows.
 */
#include "commands/pickprize/PickPrizeCommands.h"
#include "content/KnownETs.h"
#include "gallery/Gallery.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Duels.h"
#include "support/game/Grants.h"
#include "support/game/Rewards.h"
#include "ui/pickprize/PickPrizeDialogs.h"
#include "ui/pickprize/PickPrizeView.h"
#include "ui/pickprize/PickPrizeWidgets.h"
#include "ui/scratchcard/ScratchCardDialog.h"

#include <fmt/format.h>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;

/// A player past the first matches, who has seen the landing and the lesson of the first run.
class PickPrizeGallery : public GameGallery {
protected:
    // Leaves the game unlaunched: the base set-up has to come first, and the variant and the
    // player must be in place before a test calls Start. The three flags keep introductions from
    // opening over the screen under test.
    void SetUp() override {
        GameGallery::SetUp();
        SetVariant("pick_prize", 1);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "wallet": {"92653": 200, "92659": 10},
            "flags": {"has_seen_quibbo_new_feature": 1, "has_seen_pick_prize_tutorial": 1,
                      "PickPrizeLandingDialog_flag": 1}})");
    }

    // Dereferences the locator's pointer unchecked, so the service must be registered by then.
    // EnterBoard, its one caller, runs after Start.
    static PickPrizeManager& Manager() { return *ServiceLocator::PickPrize; }

    // Begins a round as the carousel would and returns once the view is up and has had a second to
    // settle, so callers can look up its buttons at once.
    static void EnterBoard() {
        WrapErrors(Manager().BeginPlay("carousel"));
        WaitFor("PickPrizeView");
        RunFor(1s);
    }

    /// Three prizes won, on the fourth stage, which holds a jackpot.
    void ThreeStagesWon() {
        // Braces are doubled because the JSON passes through fmt::format. {0} is used twice, so
        // the rewards are 40 tile upgrades, 5 coins and 80 tile upgrades. Stage counts from zero:
        // 3 goes with three rewards won and means the fourth stage.
        GivePlayer(fmt::format(R"({{"pickPrizeStates": {{"96434": {{"id": 1, "stage": 3, "rewards": [
            {{"grantType": "ResourceGrant", "grantSubjectId": {0}, "grantAmount": 40}},
            {{"grantType": "ResourceGrant", "grantSubjectId": {1}, "grantAmount": 5}},
            {{"grantType": "ResourceGrant", "grantSubjectId": {0}, "grantAmount": 80}}]}}}}}})",
                               KnownETs::ResourceTileUpgrade, KnownETs::Coins));
    }

    // Seven grants of 12 over four resources: coins, tile upgrades and swaps come twice and the
    // event ticket once. Repeats stay separate entries, so a dialog has seven prizes to lay out.
    static std::vector<game::Grant> SevenPrizes() {
        std::vector<game::Grant> prizes;
        for (const int etid :
             {KnownETs::Coins, KnownETs::ResourceTileUpgrade, KnownETs::ResourceSwap, KnownETs::ResourceEventTicket,
              KnownETs::Coins, KnownETs::ResourceSwap, KnownETs::ResourceTileUpgrade}) {
            prizes.push_back(MakeGrant(game::ResourceGrant, etid, 12));
        }
        return prizes;
    }
};

TEST_F(PickPrizeGallery, PickPrizeView) {
    Start();
    SkipFirstTimeMatches();
    EnterBoard();
    Picture("first-stage");
    // Index 1 is the second button of the container; at() throws if fewer than two were found.
    TapOn(*FindAll("button", *Find("PickPrizeView/buttonContainer")).at(1));
    RunFor(0.9s);
    Picture("picking");
    // Input comes back once the pick has played out, which marks the next stage as ready. The view
    // is looked up afresh at each poll, and the wait gives up after 20 s.
    ASSERT_TRUE(RunUntil([] { return !FindView<PickPrizeView>()->IsInputDisabled(); }, 20s));
    Picture("second-stage");
}

// The three wins are stored before the launch, so EnterBoard resumes at stage 3 instead of opening
// the first stage.
TEST_F(PickPrizeGallery, PickPrizeViewJackpotStage) {
    ThreeStagesWon();
    Start();
    SkipFirstTimeMatches();
    EnterBoard();
}

TEST_F(PickPrizeGallery, PickPrizeLandingDialog) {
    // Overrides the 1 that SetUp gave this flag, so the landing dialog opens by itself after the
    // launch; the test never calls Display.
    GivePlayer(R"({"flags": {"PickPrizeLandingDialog_flag": -1}})");
    Start();
    SkipFirstTimeMatches();
    WaitFor("PickPrizeLandingDialog");
    RunFor(1s);
}

TEST_F(PickPrizeGallery, PickPrizeLandingDialogPlayAgain) {
    Start();
    SkipFirstTimeMatches();
    // One pick and an exit finish a round by command, without the board, so the dialog opens for a
    // player who has already played.
    Run(PickPrizeCommand::Create({.Etid = PickPrizeManager::Etid, .Stage = 0}));
    Run(PickPrizeExitCommand::Create({.Etid = PickPrizeManager::Etid}));
    WrapErrors(PickPrizeLandingDialog::Display());
    RunFor(1s);
    Picture("video");
    TapOn("PickPrizeLandingDialog/closeButton");
    // Opens another round at a ticket cost of 0. The same pick and exit then finish it, so the
    // second showing follows a replay, where the first followed the initial round.
    Run(PickPrizePlayAgainCommand::Create({.Etid = PickPrizeManager::Etid, .TicketCost = 0}));
    Run(PickPrizeCommand::Create({.Etid = PickPrizeManager::Etid, .Stage = 0}));
    Run(PickPrizeExitCommand::Create({.Etid = PickPrizeManager::Etid}));
    WrapErrors(PickPrizeLandingDialog::Display());
    RunFor(1s);
}

TEST_F(PickPrizeGallery, PickPrizeLoseDialog) {
    ThreeStagesWon();
    Start();
    SkipFirstTimeMatches();
    // The prizes come from the argument: seven are passed, although the stored round holds three.
    WrapErrors(PickPrizeLoseDialog::Display(SevenPrizes()));
    RunFor(1s);
}

TEST_F(PickPrizeGallery, PickPrizeExitDialog) {
    ThreeStagesWon();
    Start();
    SkipFirstTimeMatches();
    WrapErrors(PickPrizeExitDialog::Display());
    RunFor(1s);
}

TEST_F(PickPrizeGallery, PickPrizeTutorialDialog) {
    Start();
    SkipFirstTimeMatches();
    WrapErrors(PickPrizeTutorialDialog::Display());
    RunFor(1s);
}

TEST_F(PickPrizeGallery, PickPrizeRewardsDialog) {
    Start();
    SkipFirstTimeMatches();
    WrapErrors(PickPrizeRewardsDialog::Display(SevenPrizes()));
    RunFor(1s);
}

TEST_F(PickPrizeGallery, PickPrizeNewFeatureDialog) {
    Start();
    SkipFirstTimeMatches();
    PickPrizeNewFeatureDialog::Display();
    RunFor(1s);
}

TEST_F(PickPrizeGallery, PickPrizeReminderDialog) {
    Start();
    SkipFirstTimeMatches();
    PickPrizeReminderDialog::Display();
    RunFor(1s);
}

TEST_F(PickPrizeGallery, PickPrizeCarouselView) {
    Start();
    SkipFirstTimeMatches();
    auto& item = AddOverlay<PickPrizeCarouselView>("UI/PickPrize/PickPrizeCarouselView");
    item.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    item.SetAnchoredPosition({0, 300});
    // Set up before any pick, while the second item below is set up after a round has been played
    // and left. The order of these steps is what makes the two differ. They sit 400 units apart,
    // at 300 and -100, so both fit in one picture.
    item.Setup(std::make_shared<CarouselScrollerItemData>());
    Run(PickPrizeCommand::Create({.Etid = PickPrizeManager::Etid, .Stage = 0}));
    Run(PickPrizeExitCommand::Create({.Etid = PickPrizeManager::Etid}));
    auto& cooling = AddOverlay<PickPrizeCarouselView>("UI/PickPrize/PickPrizeCarouselView");
    cooling.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cooling.SetAnchoredPosition({0, -100});
    cooling.Setup(std::make_shared<CarouselScrollerItemData>());
    RunFor(1s);
}

TEST_F(PickPrizeGallery, PickPrizeCardItem) {
    Start();
    SkipFirstTimeMatches();
    const auto& stages = PickPrizeManager::Component().stages();
    // The faces below index stages up to 5, so this check also keeps stages.Get within range.
    ASSERT_GE(stages.size(), 8);
    struct Face {
        int Stage;
        std::optional<game::Grant> Prize;
        bool Turned;
        float Y;
    };
    // Five cards in a column, 350 units apart from 600 down to -800: three face down, one turned
    // with 15 coins, and one turned without a prize.
    for (const auto& [stage, prize, turned, y] :
         std::vector<Face>{{0, std::nullopt, false, 600},
                           {3, std::nullopt, false, 250},
                           {5, std::nullopt, false, -100},
                           {1, MakeGrant(game::ResourceGrant, KnownETs::Coins, 15), true, -450},
                           {2, std::nullopt, true, -800}}) {
        auto& card = AddOverlay<PickPrizeCardItem>("UI/PickPrize/PickPrizeCard");
        card.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        card.SetAnchoredPosition({0, y});
        card.Setup(stages.Get(stage));
        if (turned) {
            // The grant is set before the turn is played, so the card already knows its face when
            // it shows it. An empty prize is passed on as it is.
            card.SetGrant(prize);
            WrapErrors(card.PlayPickedAnim(true));
        } else {
            // Varies the idle animation by stage: true for stage 0, false for 3 and 5.
            card.StartIdleAnim(stage % 2 == 0);
        }
    }
    RunFor(1.5s);
}

TEST_F(PickPrizeGallery, ScratchCardDialog) {
    Start();
    SkipFirstTimeMatches();
    WrapErrors(ScratchCardDialog::Display(KnownETs::FeatureScratchCard));
    RunFor(1s);
    Picture("covered");
    // Held by reference through the claim and both rounds of scratching, so the dialog must stay
    // open until the test ends.
    ScratchCardDialog& card = *FindView<ScratchCardDialog>();
    // The claim, after the video, draws the prize and lays its cells out under the cover.
    RunFor(16s); // videos are offered from 15 s after the start
    TapOn("ScratchCardDialog/claimButton");
    TapOn("ConfirmDialog/confirmButton");
    // The surface takes no scratches until the claim has gone through, so erasing has to wait for
    // this.
    EXPECT_TRUE(RunUntil([&] { return card.Surface().InputEnabled(); }));
    const Rect area = card.Surface().WorldRect();
    // One stroke at half height, from a tenth of the width to about six tenths, leaves the card
    // partly covered. Points are fractions of the area added to its minimum corner, so 0.5 and 0.5
    // would be the centre.
    for (float x = 0.1f; x < 0.6f; x += 0.05f) {
        card.Surface().EraseAt({area.Min.X + area.Size.X * x, area.Min.Y + area.Size.Y * 0.5f});
    }
    RunFor(0.5s);
    Picture("scratched");
    // Sweeps the whole surface in steps of 0.04, about 26 by 26 points, to uncover what the stroke
    // left.
    for (float x = 0.f; x <= 1.f; x += 0.04f) {
        for (float y = 0.f; y <= 1.f; y += 0.04f) {
            card.Surface().EraseAt({area.Min.X + area.Size.X * x, area.Min.Y + area.Size.Y * y});
        }
    }
    RunFor(0.5s);
}

} // namespace
} // namespace glimmer::test
