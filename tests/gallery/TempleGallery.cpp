/*
 * Shows the temple's screen, door, dialogs, HUD button and carousel item at chosen points of the
 * player's progress. The fixture prepares the player but does not start the game, so a test can
 * still change the player or a variant before calling Start and SkipFirstTimeMatches. Progress is
 * made either by tapping tiles or by running commands, and the screen or dialog is then opened to
 * show the result.
 */
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "gallery/Gallery.h"
#include "meta/temple/TempleCommands.h"
#include "meta/temple/TempleManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/Rewards.h"
#include "ui/temple/TempleDialogs.h"
#include "ui/temple/TempleScreenView.h"
#include "ui/temple/TempleWidgets.h"

#include <fmt/format.h>

namespace glimmer::test {
namespace {

/// A player past the first matches, in the temple's window, who has been through its lesson and its reminder.
class TempleGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        SetVariant("temple", 1);
        GivePlayer(fmt::format(R"({{"playerStats": {{"gamesPlayed": 20}}, "flags": {{"has_seen_quibbo_new_feature": 1,
            "has_seen_temple_tutorial": 1}}, "clientTimers": {{"TempleReminderDialog_Seen": {}}}}})",
                               Sandbox::StartDate.time_since_epoch().count()));
    }

    static void EnterTemple() {
        WrapErrors(ServiceLocator::Temple->BeginPlay("hud", false));
        WaitFor("TempleScreenView");
        RunFor(1s);
    }

    // Dereferences the view it finds, so EnterTemple has to come first.
    static TempleScreenView& Screen() { return *FindView<TempleScreenView>(); }

    /// Breaks the tiles over the active door's first gem, and one more, as taps would.
    static void DigFirstGem() {
        TempleDoor& door = *Screen().ActiveDoor();
        const TempleGem& gem = *door.Gems[0];
        for (int row = 0; row < gem.GridHeight(); ++row) {
            for (int col = 0; col < gem.GridWidth(); ++col) {
                // Row and column are offsets from the gem's corner on the board. A gem two high
                // and one wide at row 3, column 4 has the cells (3, 4) and (4, 4) tapped.
                TapOn(*Find("button", *door.CellAt({gem.BoardOrigin->Row + row, gem.BoardOrigin->Col + col})));
                RunFor(2s);
            }
        }
    }
};

TEST_F(TempleGallery, TempleScreenView) {
    Start();
    SkipFirstTimeMatches();
    EnterTemple();
    Picture("first-door");
    DigFirstGem();
    Picture("gem-found");
    // The command takes no door number, so the counter just sets how many doors are finished: two
    // here bring up the third. Leaving and entering again opens the screen at the new progress.
    for (int door = 0; door < 2; ++door) {
        Run(TempleDoorCompleteCommand::Create());
    }
    TapOn("backButton");
    RunFor(1s);
    EnterTemple();
    Picture("third-door");
    for (int door = 2; door < 4; ++door) {
        Run(TempleDoorCompleteCommand::Create());
    }
    TapOn("backButton");
    RunFor(1s);
    EnterTemple();
}

TEST_F(TempleGallery, TempleScreenViewAllOpen) {
    Start();
    SkipFirstTimeMatches();
    for (int door = 0; door < TempleManager::DoorCount; ++door) {
        Run(TempleDoorCompleteCommand::Create());
    }
    EnterTemple();
}

TEST_F(TempleGallery, TempleDoorUI) {
    Start();
    SkipFirstTimeMatches();
    EnterTemple();
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceTemplePickaxe, .Amount = 30}));
    TempleDoor& door = *Screen().ActiveDoor();
    for (TempleGem* gem : door.Gems) {
        for (int row = 0; row < gem->GridHeight(); ++row) {
            for (int col = 0; col < gem->GridWidth(); ++col) {
                // Skips a cell without a tile, and a tile that is already broken, so a tap goes to
                // a tile that can still be dug.
                if (TempleTile* tile = door.CellAt({gem->BoardOrigin->Row + row, gem->BoardOrigin->Col + col});
                    tile && !tile->IsBroken()) {
                    TapOn(*Find("button", *tile));
                    RunFor(2.5s);
                }
            }
        }
    }
    // Timed to catch the door while it opens, before the wait for the chest dialog that follows.
    RunFor(1.2s);
    Picture("opening");
    WaitFor("ChestOverlayDialog");
    RunFor(1.5s);
    Picture("chest");
}

TEST_F(TempleGallery, TempleTutorial) {
    // Turns the flag that SetUp gave as 1 back to 0, before Start, so that entering the temple
    // brings up its lesson.
    GivePlayer(R"({"flags": {"has_seen_temple_tutorial": 0}})");
    Start();
    SkipFirstTimeMatches();
    EnterTemple();
    Picture("dialog");
    TapOn("TempleTutorialDialog/okButton");
}

TEST_F(TempleGallery, TemplePurchasePickaxeDialog) {
    GivePlayer(R"({"wallet": {"92653": 200}})");
    Start();
    SkipFirstTimeMatches();
    WrapErrors(TemplePurchasePickaxeDialog::Display());
    RunFor(1s);
    Picture("fresh");
    TapOn("TemplePurchasePickaxeDialog/closeButton");
    // Uses up the paid purchases, and the command after the loop adds the one with Rv set, which
    // costs nothing. At 20 each, the wallet of 200 covers up to ten. The dialog is closed before
    // and displayed again after, to show it with the purchases made.
    for (int bought = 0; bought < TempleManager::GemPurchaseLimit; ++bought) {
        Run(TemplePurchasePickaxeCommand::Create({.Rv = false, .ResourceEtid = 92653, .Cost = 20, .Amount = 1}));
    }
    Run(TemplePurchasePickaxeCommand::Create({.Rv = true, .ResourceEtid = 0, .Cost = 0, .Amount = 1}));
    RunFor(1s);
    WrapErrors(TemplePurchasePickaxeDialog::Display());
}

TEST_F(TempleGallery, TempleReminderDialog) {
    Start();
    SkipFirstTimeMatches();
    Run(TempleDoorCompleteCommand::Create());
    Run(TempleDoorCompleteCommand::Create());
    WrapErrors(TempleReminderDialog::Display());
}

TEST_F(TempleGallery, TempleTutorialDialog) {
    Start();
    SkipFirstTimeMatches();
    WrapErrors(TempleTutorialDialog::Display());
}

TEST_F(TempleGallery, TempleHudButton) {
    Start();
    SkipFirstTimeMatches();
    RunFor(2s);
}

TEST_F(TempleGallery, TempleCarouselItem) {
    SetVariant("carousel", 1);
    Start();
    SkipFirstTimeMatches();
    RunFor(2s);
    Picture("in-carousel");
    auto& item = AddOverlay<TempleCarouselItem>("UI/Temple/TempleCarouselItem");
    // Both anchors at the middle and a zero offset put the item at the centre of the overlay,
    // apart from the carousel pictured before.
    item.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    item.SetAnchoredPosition({});
    item.Setup(std::make_shared<CarouselScrollerItemData>());
}

} // namespace
} // namespace glimmer::test
