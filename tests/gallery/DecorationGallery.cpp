/*
 * Shows the decoration tab, its dialogs, its HUD button and its scene at several points of a
 * player's progress. The fixture seeds a player past the first matches and turns the feature's
 * variant on, but leaves the start to the cases, so each can first add finished tasks, worlds or
 * content. After Start, a case skips the first-time matches and then opens its view.
 */
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "gallery/Gallery.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "ui/decoration/DecorationViews.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"

namespace glimmer::test {
namespace {

/// A player past the first matches who decorates, with coins to spend and the tab's lesson behind them.
class DecorationGallery : public GameGallery {
protected:
    void SetUp() override {
        // The base fixture is set up first, as the variant and the player are given to what it
        // prepares.
        GameGallery::SetUp();
        SetVariant("decoration_metagame", 1);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1,
                       "decorate_tutorial": 1}, "wallet": {"92657": 260}})");
    }

    // Needs the lobby on screen with its tab bar, so the cases call it after the start and the
    // skipped matches, or after a relaunch.
    static void OpenTab() {
        TapOn("decorationTabButton");
        WaitFor("LobbyScreenView/decorationTab");
        RunFor(1.5s);
    }
};

TEST_F(DecorationGallery, DecorationTabContent) {
    Start();
    SkipFirstTimeMatches();
    OpenTab();
    Picture("first");
    // Empties the wallet of its 260 and relaunches, so the second view shows the same tab to a
    // player who cannot pay.
    GivePlayer(R"({"wallet": {"92657": 0}})");
    Relaunch();
    OpenTab();
}

TEST_F(DecorationGallery, DecorationTabContentHalfway) {
    // Task 731103 is left out between finished ones, so the tab has to cope with tasks done out of
    // order.
    GivePlayer(R"({"completedTasks": [731101, 731102, 731104]})");
    Start();
    SkipFirstTimeMatches();
    OpenTab();
}

TEST_F(DecorationGallery, DecorationTabContentLastWorldDone) {
    // The finished worlds are listed apart from the finished tasks, so both lists are given to
    // make the last world count as done.
    GivePlayer(R"({"completedTasks": [731101, 731102, 731103, 731104, 731105, 731106, 731107, 731108, 731109],
                   "completedDecorationWorlds": [96822, 731001]})");
    Start();
    SkipFirstTimeMatches();
    OpenTab();
}

TEST_F(DecorationGallery, DecorationGalleryDialog) {
    GivePlayer(R"({"completedTasks": [731101, 731102, 731103, 731104, 731105, 731106],
                   "completedDecorationWorlds": [96822]})");
    Start();
    SkipFirstTimeMatches();
    WrapErrors(DecorationGalleryDialog::Display());
    RunFor(1s);
    Picture("one-done");
    TapOn("DecorationGalleryDialog/closeButton");
    // Both lists are given empty to take the progress back, and the relaunch lets the dialog open
    // on a player with no world done.
    GivePlayer(R"({"completedTasks": [], "completedDecorationWorlds": []})");
    Relaunch();
    WrapErrors(DecorationGalleryDialog::Display());
}

TEST_F(DecorationGallery, DecorationCompletedDialog) {
    Start();
    SkipFirstTimeMatches();
    // The rewards are handed straight to the dialog, so no world has to be finished for it.
    WrapErrors(DecorationCompletedDialog::Display({MakeResourceGrant(KnownETs::Coins, 100),
                                                   MakeResourceGrant(KnownETs::ResourceTileUpgrade, 500),
                                                   MakeResourceGrant(KnownETs::ResourceTemplePickaxe, 3)}));
}

TEST_F(DecorationGallery, DecorationHudButton) {
    Start();
    SkipFirstTimeMatches();
    RunFor(1s);
}

// The last button of a full bar: the bubble of its tooltip stays on the screen.
TEST_F(DecorationGallery, DecorationHudButtonLocked) {
    // A requirement that can't be met keeps the feature locked however far the player is, and it
    // has to be in the content before Start.
    UseContent({R"({"entityTemplateId": "e_feature_decoration", "components": {"feature": {"requirements":
        {"unlock": [{"requirementType": "Unachieveable"}]}}}})"});
    Start();
    SkipFirstTimeMatches();
    RunFor(1s);
    TapOn("DecorationHudButton/card");
    // The wait is kept short so that the picture catches the tooltip while it is up.
    RunFor(0.4s);
    Picture("tooltip");
}

TEST_F(DecorationGallery, DecorationScene) {
    GivePlayer(R"({"completedTasks": [731101]})");
    Start();
    SkipFirstTimeMatches();
    ServiceLocator::UI->ActiveScene->ShowScreen(DecorationScene::ScreenId, {});
    WaitFor("DecorationScene");
    RunFor(1s);
}

} // namespace
} // namespace glimmer::test
