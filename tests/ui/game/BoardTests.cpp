/*
 * Plays with real letter tiles and a real game board on a minimal host screen. The host answers
 * the board's questions with fixed values and rebuilds the staged word from the stage's children
 * whenever the stage changes. The fixture lays out the screen, initializes and shows the board,
 * then deals four letters and a joker. Tests tap, drag or render from there, and read back the
 * staged word, visible texts, positions and object identities.
 */
#include "base/ServiceLocator.h"
#include "engine/core/Paths.h"

#include "game/rules/MatchTunings.h"
#include "support/game/UITest.h"
#include "ui/framework/UIManager.h"
#include "ui/game/aids/JokerSelectionOverlay.h"
#include "ui/game/board/GameBoardHost.h"
#include "ui/game/board/GameboardController.h"
#include "ui/game/board/LetterArea.h"

namespace glimmer::test {
namespace {

using testing::HasSubstr;

/// The least screen that a board and a letter area can lie on. Any two letters are a word, worth 7.
class BareGameScreen final : public GameBoardHost {
public:
    // Puts letter i on tray place i, so an index into Tiles is also the index of its tray place.
    // There must be at least as many places as letters.
    void Deal(std::string_view letters) {
        for (std::size_t index = 0; index < letters.size(); ++index) {
            GameObject& place = *Area->LetterTrayContainers[index];
            Tiles.push_back(Prefab::Load(GameLetter::AssetPath).Instantiate<GameLetter>(place));
            Tiles.back()->Setup(*this, Area, 1, std::string(1, letters[index]), 1, place);
            Tiles.back()->ReturnToTray(/*instant=*/true);
        }
    }

    const game::MatchGameState* BoardGameState() const override { return &_state; }
    // Row 0 has 3 cells and row 1 has 4; the lists of modifiers that the tests pass to Render have
    // these lengths.
    int WordSlotLength(int wordIndex) const override { return wordIndex + 3; }
    int GetRoundNumber() const override { return 1; }
    bool IsIdle() const override { return true; }
    bool IsAutoPlacingWord() const override { return false; }
    const std::string& StagedWord() const override { return _word; }
    bool CanSubmitWord(int, const std::string& word) const override { return word.size() >= 2; }
    int GetStagedWordScore(int) const override { return 7; }
    // These points are the 2 under each letter in the texts that the tests expect, and the 7 above
    // is their +7.
    LetterScore GetPointsForLetter(const std::string&, int, int, int) const override { return {.Points = 2}; }
    void TrySubmitWord(int slotIndex, GameboardWordSlot&) override { Submitted.push_back(slotIndex); }
    Ref<GameObject> GetClosestEmptyTrayContainer(const GameLetter& tile) const override { return tile.TrayContainer(); }
    void OnLetterLandedOnStage(GameLetter&) override {}

    void OnGameLetterTapped(GameLetter& tile, bool) override {
        // Free places are the inactive ones. The result is used unchecked, so a place must be free
        // when a tile is tapped.
        LetterStageContainer& free = **std::ranges::find_if_not(Area->LetterStageContainers, &GameObject::ActiveSelf);
        // The word is read in the order of the children, so the place has to move to the end for
        // the tapped letter to come last.
        free.SetAsLastSibling();
        free.AttachAndSetLetter(tile);
        tile.TweenToStage(free);
        OnLetterStageUpdated(false, false);
    }

    // Builds the word anew from the stage's children in their order, which also covers tiles
    // dragged between others. Places without a letter add nothing.
    void OnLetterStageUpdated(bool, bool) override {
        _word.clear();
        for (const auto& place : Area->GetComponentsInChildren<LetterStageContainer>()) {
            _word += place->AttachedLetter() ? place->AttachedLetter()->Letter() : "";
        }
    }

    Element<LetterAreaController> Area{this, "area"};
    Element<GameboardController> Board{this, "board"};
    std::vector<Ref<GameLetter>> Tiles;
    // The rows submitted, in order, so that a test can tell both which row it was and how often.
    std::vector<int> Submitted;

private:
    game::MatchGameState _state;
    // Kept as a member because StagedWord hands out a reference to it.
    std::string _word;
};
GLIMMER_SCRIPT(BareGameScreen);

class Board : public UITest {
protected:
    Board() {
        StartTileCollection();
        _screen = ShowLayout(fmt::format(R"(import "file://{}/assets/UI/Game"
            Item {{
                anchors.fill: parent
                Script {{ name: "BareGameScreen" }}
                Gameboard {{ id: board; x: 36; y: 390; height: 850 }}
                LetterArea {{ id: area; y: 1280 }}
            }})",
                                         Paths::ProjectFolder().string()))
                      .GetComponent<BareGameScreen>();
        // The board is initialized and fully shown before the tiles are dealt, so tests start from
        // a settled screen.
        _screen->Board->Init(/*isSolo=*/false, 101, *_screen);
        Await(_screen->Board->ShowGameboard(true, true));
        _screen->Deal("abcd*");
    }

    Vector2 At(int tile) const { return _screen->Tiles.at(tile)->WorldPosition(); }
    // Drags from where the tile is now through the points given and drops it at the last one. The
    // wait lets the tiles finish sliding, so positions can be read right after.
    void Move(int tile, const std::vector<Vector2>& through) {
        std::vector way{At(tile)};
        way.insert(way.end(), through.begin(), through.end());
        Drag(way);
        RunFor(0.4s);
    }

    Ref<BareGameScreen> _screen;
};

TEST_F(Board, ADraggedTileDropsIntoTheGapAtTheFinger) {
    TapOn(*_screen->Tiles[0]);
    TapOn(*_screen->Tiles[1]);
    RunFor(0.4s);
    const Vector2 stage = _screen->Area->StageArea->WorldPosition();
    const Vector2 leftEnd = stage - Vector2{440, 0};
    const Vector2 rightEnd = stage + Vector2{440, 0};

    // The stage holds a and b, so its middle is the gap between them, and c lands there.
    Move(2, {stage});
    EXPECT_EQ(_screen->StagedWord(), "acb");
    EXPECT_NEAR(At(0).X, -120, 1) << "it has slid aside";
    // One drag that passes the right end and is let go at the left: the place of the drop counts,
    // not the way there.
    Move(3, {rightEnd, leftEnd});
    EXPECT_EQ(_screen->StagedWord(), "dacb");
    Move(3, {rightEnd});
    EXPECT_EQ(_screen->StagedWord(), "acbd");

    // Dropped 400 below the stage, the tile leaves the word and returns to its own tray place.
    Move(0, {stage - Vector2{0, 400}});
    EXPECT_EQ(_screen->StagedWord(), "cbd");
    EXPECT_NEAR((At(0) - _screen->Area->LetterTrayContainers[0]->WorldPosition()).Magnitude(), 0, 1);
    Move(0, {leftEnd + Vector2{0, 400}});
    EXPECT_EQ(_screen->StagedWord(), "cbda") << "dropped above the stage, it goes to the end";
}

TEST_F(Board, AJokerIsHighlightableAndForgetsItsLetterInTheTray) {
    GameLetter& joker = *_screen->Tiles[4];
    EXPECT_EQ(ServiceLocator::UI->GetHighlightableElements("JokerTile", true).size(), 1);
    // Shows the joker as a chosen letter for now. With 0 points no number appears, so the text is
    // the letter alone.
    joker.Render(1, "e", 0);
    EXPECT_EQ(VisibleText(joker), "E\n");
    joker.ReturnToTray(/*instant=*/true);
    EXPECT_EQ(joker.Letter(), "?");
    EXPECT_TRUE(Find("jokerLarge", joker));

    // Unlike the choice above, this turns the tile into a plain letter with points, so it also
    // drops out of the highlightable jokers.
    Await(joker.SwapToLetter("q", 10, 0.5f));
    EXPECT_FALSE(joker.IsJoker());
    EXPECT_EQ(VisibleText(joker), "Q\n10\n");
    EXPECT_THAT(ServiceLocator::UI->GetHighlightableElements("JokerTile", false), testing::IsEmpty());
}

TEST_F(Board, TheJokerKeyboardOffersTheLettersOfTheMatchsLanguage) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"en-US", {}}, {"fr", {}}, {"de", {"ä", "ö", "ü"}}, {"es", {"ñ"}}, {"it", {}}};
    for (const auto& [locale, others] : cases) {
        const std::vector<std::string> keys = JokerSelectionOverlay::KeyboardLetters(DefaultLettersComponent(), locale);
        // Guards the iterator arithmetic below, which would run past the end of a shorter list.
        ASSERT_GE(keys.size(), JokerSelectionOverlay::EnglishKeyboard.size()) << locale;
        // Splits the keys into the English ones, which come first in each language, and the
        // letters added after them.
        const auto english = keys.begin() + std::ssize(JokerSelectionOverlay::EnglishKeyboard);
        EXPECT_EQ(std::accumulate(keys.begin(), english, std::string()), JokerSelectionOverlay::EnglishKeyboard);
        EXPECT_EQ(std::vector<std::string>(english, keys.end()), others) << locale;
    }
}

TEST_F(Board, AStyleIsMadeOnceAndShowsOneDecorationForEachUpgrade) {
    GameLetter& tile = *_screen->Tiles[0];
    tile.SpawnTile(Etid("e_tile_style_lemon"), 1);
    const Ref<TileStyle> style = tile.ActiveTileStyle();
    tile.SpawnTile(Etid("e_tile_style_lemon"), 3);
    // The same object, not just an equal one: a change of level reuses the style that was made.
    // Level 3 is two upgrades above level 1, hence the two decorations below.
    EXPECT_EQ(tile.ActiveTileStyle(), style);
    EXPECT_EQ(std::ranges::count_if(Find("upgrades", tile)->Children(), [](auto child) { return child->ActiveSelf(); }),
              2);
    // An id without a style falls back to the default look.
    tile.SpawnTile(12345, 1);
    EXPECT_TRUE(Find("defaultLook", tile));
}

// A tile of the board shows the style of whoever scored on it: over many opponents it keeps only the latest styles,
// and one that it let go is made again when it shows again.
TEST_F(Board, ATileOfTheBoardKeepsOnlyTheLatestStylesThatItShowed) {
    GameLetter& tile = *_screen->Tiles[0];
    tile.KeepOnlyTheLatestStyles();
    // Counts the style objects under the tile, including those not on show at the moment.
    const auto spawned = [&] { return Find("cosmetics", tile)->Children().size(); };
    const std::vector<int> styles = {Etid("e_tile_style_lemon"), Etid("e_tile_style_cloud"), Etid("e_tile_style_comet"),
                                     Etid("e_tile_style_gingham")};
    std::vector<Ref<TileStyle>> made;
    for (const int style : styles) {
        tile.SpawnTile(style, 1);
        made.push_back(tile.ActiveTileStyle());
        // Showing lemon after each other style keeps it recent. The turns end with gingham and
        // lemon, so cloud and comet are the ones to go.
        tile.SpawnTile(styles[0], 1);
    }
    // Gives the dropped styles time to be destroyed. A Ref to a destroyed object then tests false,
    // which is how `made` tells who survived.
    RunFor(0.1s);
    ASSERT_EQ(made.size(), styles.size());
    EXPECT_EQ(spawned(), GameLetter::TileStylesKeptOnTheBoard);
    EXPECT_TRUE(made[0]) << "the one shown again and again stays";
    EXPECT_FALSE(made[1]);
    EXPECT_FALSE(made[2]);
    EXPECT_TRUE(made[3]) << "the latest opponent's";

    // Gingham is still there and becomes the latest, so making cloud again next pushes out lemon.
    tile.SpawnTile(styles[3], 2);
    EXPECT_EQ(tile.ActiveTileStyle(), made[3]);
    tile.SpawnTile(styles[1], 1);
    EXPECT_TRUE(tile.ActiveTileStyle());
    EXPECT_NE(tile.ActiveTileStyle(), made[1]);
    RunFor(0.1s);
    EXPECT_EQ(spawned(), GameLetter::TileStylesKeptOnTheBoard);
    EXPECT_FALSE(made[0]) << "now the oldest";

    // This tile did not call KeepOnlyTheLatestStyles, so nothing limits it.
    GameLetter& shown = *_screen->Tiles[1];
    for (const int style : styles) {
        shown.SpawnTile(style, 1);
    }
    RunFor(0.1s);
    EXPECT_EQ(Find("cosmetics", shown)->Children().size(), styles.size()) << "another tile keeps every style";
}

TEST_F(Board, APreviewSubmitsAndSlidesOnlyWhileTheBoardIsInteractableAndCountsAsNoTurn) {
    GameboardController& board = _screen->Board;
    TapOn(*_screen->Tiles[0]);
    TapOn(*_screen->Tiles[1]);
    game::MatchGameStateTurn turn;
    // Three letters in five bytes, which shows that the row fills its cells by letter and not by
    // byte.
    turn.set_word("été");
    turn.set_score(1234);
    board.MyWordSlots[0]->Render({.MyTurn = turn, .Modifiers = std::vector(3, SlotModifier::None)});
    board.MyWordSlots[1]->Render(
        {.WordIndex = 1, .TheirTurn = turn, .Modifiers = std::vector(4, SlotModifier::DoubleWord)});
    EXPECT_EQ(VisibleText(*board.MyWordSlots[0]), "É\n2\nT\n2\nÉ\n2\n1,234\n");
    // The other player's turn leaves this row open to me: A and B are previewed, the two free
    // cells show their bonus, and the +7 stands beside their score.
    EXPECT_THAT(VisibleText(*board.MyWordSlots[1]), HasSubstr("A\n2\nB\n2\nDW\nDW\n1,234\n+7\n"));
    // Row 0 holds my one turn; the preview in row 1 is not counted.
    EXPECT_EQ(board.GetMyTurnsRendered(), 1);

    const Vector2 cell = board.MyWordSlots[0]->Cells[2]->WorldPosition();
    for (const bool interactable : {false, true}) {
        board.SetInteractable(interactable);
        TapOn("placeScoreButton");
        // A drag of 290 is too short to change boards even when allowed, while one of 400 is
        // enough, so the two lengths enclose the threshold.
        Drag({cell, cell - Vector2{290, 0}});
        EXPECT_TRUE(board.IsShowingMyBoard());
        Drag({cell, cell - Vector2{400, 0}});
        EXPECT_EQ(board.IsShowingMyBoard(), !interactable);
    }
    // Exactly one entry: the tap made while the board was not interactable submitted nothing, and
    // the other one went to row 1.
    EXPECT_THAT(_screen->Submitted, testing::ElementsAre(1));
}

// Each letter staged renders every open row again: a cell whose content stands is not written, and one that a landing
// letter drew on is drawn again.
TEST_F(Board, ARowRenderedAgainWritesOnlyWhatChanged) {
    GameboardWordSlot& row = *_screen->Board->MyWordSlots[1];
    const ZorbickWordSlotData open{.WordIndex = 1, .Modifiers = std::vector(4, SlotModifier::None)};
    const auto status = [&row](int cell) { return row.Cells[cell]->Get<std::string>("status"); };
    TapOn(*_screen->Tiles[0]);
    TapOn(*_screen->Tiles[1]);
    row.Render(open);
    ASSERT_EQ(VisibleText(row), "A\n2\nB\n2\n+7\n");
    // Marks that only a write of the cell would wipe out.
    for (const int cell : {1, 3}) {
        row.Cells[cell]->Set("status", "scored");
    }
    row.Set("theirScoreText", "mark");

    // The word grows from ab to abc, so of the four cells only the third gets new content.
    TapOn(*_screen->Tiles[2]);
    row.Render(open);
    EXPECT_EQ(status(1), "scored") << "B stands where it was";
    EXPECT_EQ(status(2), "preview") << "C is new";
    EXPECT_EQ(status(3), "scored") << "still empty";
    EXPECT_EQ(row.Get<std::string>("theirScoreText"), "mark") << "they have not played it";

    // The flight draws on the cell without a Render. The row's content for that cell is still
    // empty, so comparing content alone would leave the Z standing.
    Await(row.Cells[3]->FlyTheirLetter(_screen->Area, 2, 0.1f, "z", 10, 0.1f));
    row.Render(open);
    EXPECT_EQ(status(3), "empty");
    EXPECT_EQ(VisibleText(*row.Cells[3]), "") << "the landed letter has gone";
}

TEST_F(Board, AFlownLetterEndsAsTheCellsOwnTile) {
    GameboardWordSlot& row = *_screen->Board->MyWordSlots[0];
    row.Render({.Modifiers = std::vector(3, SlotModifier::TripleLetter)});
    RunFrames();
    GameboardWordSlotLetter& cell = *row.Cells[1];
    const Task<> flight = cell.FlyTheirLetter(_screen->Area, 2, 0.5f, "z", 10, 0.3f);
    RunFor(0.8s);
    EXPECT_TRUE(IsShowing("myLetterParent/badge"));
    Await(flight);
    // The flown letter has to end up in the cell's own tile, centred and at full scale, and not as
    // a separate object lying over it.
    EXPECT_EQ(VisibleText(cell), "Z\n10\n");
    EXPECT_NEAR((cell.Tile->WorldPosition() - cell.WorldPosition()).Magnitude(), 0, 1);
    EXPECT_EQ(cell.Tile->Scale(), 1);
}

} // namespace
} // namespace glimmer::test
