#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "support/Finger.h"
#include "support/game/UITest.h"
#include "support/game/WordLevels.h"
#include "ui/levels/StageDetailsDialog.h"

#include <map>

namespace glimmer::test {
namespace {

/// Answers the load of a level only when the test lets it through, as a slow network would.
class HeldWordLevels final : public ILevelDataManager {
public:
    using Level = std::optional<game::WordLevelComponent>;

    Task<bool> Init(int /*levelDataVersion*/) override { return CompletedTask(true); }
    Task<Level> LoadLevelAsync(std::string levelId) override { return _held[levelId].GetTask(); }
    Level LoadLevelImmediate(const std::string& /*levelId*/) override { return std::nullopt; }
    bool HasLevelCached(const std::string& /*levelId*/) const override { return false; }
    void Update() override {}

    void Answer(const std::string& levelId) {
        game::WordLevelComponent level;
        level.set_word(levelId);
        _held.at(levelId).SetResult(level);
    }

private:
    std::map<std::string, Promise<Level>> _held;
};

class StageDetails : public UITest {
protected:
    StageDetails() { UseContent(SmallWordLevels()); }

    static void Complete(int levelEtid) {
        game::EntityInstance& stage = Player().StartStage(Player().RequireEntityTemplate(901));
        Player().StartLevel(Player().RequireEntityTemplate(levelEtid), stage, GameTime::Now());
        Player().GetLevelState(levelEtid)->set_has_ever_been_completed(true);
    }

    static void ShowTheFirstStage() {
        WrapErrors(StageDetailsDialog::Display(Player().RequireEntityTemplate(901)));
        WaitFor("StageDetailsDialog");
        RunFor(1s);
    }

    /// What the tile of that place shows: "loading", "locked" or the word that it spells.
    static std::string TileShows(std::size_t place) {
        const GameObject& tile = *FindAll("StageDetailsItem").at(place);
        if (Find("lock", tile)) {
            return "locked";
        }
        const Ref<GameObject> letters = Find("letters", tile);
        if (!letters) {
            return "loading";
        }
        std::string word;
        for (const Ref<GameObject>& letter : letters->Children()) {
            if (letter->ActiveSelf()) {
                word += letter->Get<std::string>("letter");
            }
        }
        return word;
    }
};

// The forward arrow waits for the stage's last level. Turning the page shows the next stage's levels, and a word that
// arrives after its tile was given a level of the next page is dropped.
TEST_F(StageDetails, TurnsOnOnceTheLastLevelIsDoneAndDropsWhatArrivesForTheOldPage) {
    HeldWordLevels& levels = ServiceLocator::LevelData.Emplace<HeldWordLevels>();
    ShowTheFirstStage();
    EXPECT_FALSE(IsShowing("StageDetailsDialog/forwardButton"));
    EXPECT_FALSE(IsShowing("StageDetailsDialog/backButton"));
    PressBack();
    RunFor(1s);

    Complete(912);
    ShowTheFirstStage();
    ASSERT_EQ(FindAll("StageDetailsItem").size(), 2u);
    EXPECT_EQ(TileShows(0), "loading");
    EXPECT_THAT(VisibleText(), testing::HasSubstr("Levels 1–2"));
    TapOn("StageDetailsDialog/forwardButton");
    ASSERT_EQ(FindAll("StageDetailsItem").size(), 1u);
    RunFor(1s);
    EXPECT_THAT(VisibleText(), testing::HasSubstr("Level 3"));
    EXPECT_THAT(VisibleText(), testing::Not(testing::HasSubstr("Levels")));
    EXPECT_TRUE(IsShowing("StageDetailsDialog/backButton"));
    EXPECT_FALSE(IsShowing("StageDetailsDialog/forwardButton")) << "the last stage";

    levels.Answer("frog");
    RunFrames(2);
    EXPECT_EQ(TileShows(0), "loading") << "the old page's word";
    levels.Answer("hop");
    RunFrames(2);
    EXPECT_EQ(TileShows(0), "HOP");
}

// A locked level ignores its tap; an open one begins as a level of the progression, and the dialog closes.
TEST_F(StageDetails, AnOpenLevelBeginsOnItsTapAndALockedOneStaysShut) {
    ServiceLocator::LevelData.Emplace<OneWordLevels>();
    const Task<> closed = StageDetailsDialog::Display(Player().RequireEntityTemplate(901));
    WaitFor("StageDetailsDialog");
    RunFor(1s);
    EXPECT_EQ(TileShows(0), "FROG");
    EXPECT_EQ(TileShows(1), "locked");

    TapOn(*FindAll("StageDetailsItem").at(1));
    RunFor(1s);
    EXPECT_FALSE(closed.IsCompleted());
    EXPECT_FALSE(Player().GetLevelState(912));

    TapOn(*FindAll("StageDetailsItem").at(0));
    Await(closed);
    EXPECT_TRUE(Player().GetLevelState(911));
    EXPECT_FALSE(IsShowing("StageDetailsDialog"));
}

} // namespace
} // namespace glimmer::test
