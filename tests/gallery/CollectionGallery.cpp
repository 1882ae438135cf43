/*
 * Opens the tiles tab, the collection's dialogs, the player's stats and a duel in rainbow tiles,
 * each in a chosen state. The fixture starts the game, seeds flags, stats and resources, then buys
 * and equips styles with the game's own commands and relaunches, so its cases begin with the
 * rainbow style equipped and the cloud style owned. The last case runs on the plain Gallery
 * fixture and gets none of that player.
 */
#include "base/ServiceLocator.h"
#include "commands/economy/TileCommands.h"
#include "gallery/Gallery.h"
#include "support/game/GameScreen.h"
#include "support/game/TileCollection.h"
#include "ui/MainScene.h"
#include "ui/collection/CollectionLevelDialog.h"
#include "ui/collection/NewTilesDialog.h"
#include "ui/collection/TileEquipDialog.h"
#include "ui/framework/UIManager.h"

namespace glimmer::test {
namespace {

class CollectionGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        Start();
        GivePlayer(R"({"flags": {"has_seen_quibbo_new_feature": 1, "has_seen_new_tiles": 1}})");
        GivePlayer(R"({"playerStats": {
            "gamesPlayed": 128, "gamesWon": 81, "gamesLost": 43, "highestScore": 412, "averageScore": 236,
            "bestTurn": 144, "bestTurnWord": "quixote", "numZorbicks": 47, "currentWinStreak": 4, "highestWinStreak": 17,
            "doubleLetterPlayed": 310, "tripleLetterPlayed": 142, "doubleWordPlayed": 198, "tripleWordPlayed": 64
        }})");
        Earn("e_resource_tile_set_rainbow", 110);
        Earn("e_resource_tile_set_fruits", 25);
        Earn("e_resource_coins", 600);
        // Rainbow stands twice, so the second command meets a style already owned and upgrades it,
        // while cloud is bought once. The resources earned above have to come first, as they pay
        // for these.
        for (const char* style : {"e_tile_style_rainbow", "e_tile_style_rainbow", "e_tile_style_cloud"}) {
            Run(BuyOrUpgradeTileCommand::Create({.TileEtid = Etid(style)}));
        }
        Run(EquipTileCommand::Create({.TileEtid = Etid("e_tile_style_rainbow")}));
        Relaunch();
    }

    static void ShowStyle(std::string_view style, std::string_view set) {
        WrapErrors(TileEquipDialog::Display(Etid(style), TemplateNamed(set).components().tile_set()));
    }
};

TEST_F(CollectionGallery, TilesTabContent) {
    OpenTilesTab();
    RunFor(1s);
    Picture("top");
    FindView<RecyclingList>()->SetNormalizedPosition(1);
}

/// A style owned in a set that is still locked, beside the set's styles that are not.
TEST_F(CollectionGallery, TilesTabContentOwnedInALockedSet) {
    (*Record().mutable_cosmetics_state()->mutable_tile_states())[Etid("e_tile_style_notebook")].set_level(1);
    // The level was written straight into the record, with no purchase, so the tab has to be
    // opened after it.
    OpenTilesTab();
    RunFor(1s);
    FindView<RecyclingList>()->SetNormalizedPosition(1);
}

TEST_F(CollectionGallery, TileEquipDialog) {
    // The fixture never buys strawberry, so this is the unowned picture; cloud, bought once in
    // SetUp, gives the owned one.
    ShowStyle("e_tile_style_strawberry", "e_tile_set_fruits");
    RunFor(1s);
    Picture("unowned");
    PressBack();
    ShowStyle("e_tile_style_cloud", "e_tile_set_rainbow");
    RunFor(1s);
    Picture("owned");
    TapOn("boostButton");
}

/// The equipped rainbow tiles in a duel's tray, their points over the rainbow's bands.
TEST_F(CollectionGallery, RainbowTilesInPlay) {
    ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
}

TEST_F(CollectionGallery, CollectionLevelDialog) {
    // The levels are earned before the claim, which names the same level 3.
    Earn("e_resource_collection_level", 3);
    Run(ClaimCollectionLevelCommand::Create({.CollectionLevel = 3}));
    WrapErrors(CollectionLevelDialog::Display("hud"));
}

TEST_F(CollectionGallery, PlayerStatsScreenView) {
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::PlayerStatsScreenViewId);
}

TEST_F(Gallery, NewTilesDialog) {
    WrapErrors(NewTilesDialog::Display());
    // Showing the dialog once must be enough to stop it from being due again.
    EXPECT_FALSE(NewTilesDialog::ShouldDisplay());
}

} // namespace
} // namespace glimmer::test
