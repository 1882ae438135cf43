/*
 * Puts the word-level screens through their paces and checks what taps and finished levels do to
 * them. The content is installed before a stage is looked up or a bar is made, as both rest on it.
 * The dialog is driven by taps and read back through the player's record, the bar by direct calls
 * and read back through its fill values and label.
 */
#include "base/ServiceLocator.h"
#include "engine/scene/Prefab.h"
#include "gallery/Gallery.h"
#include "support/game/WordLevels.h"
#include "ui/framework/UIManager.h"
#include "ui/levels/ProgressionBar.h"
#include "ui/levels/StageDetailsDialog.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, StageDetailsDialog) {
    UseContent(SmallWordLevels());
    ServiceLocator::LevelData.Emplace<OneWordLevels>();
    const game::EntityTemplate& stage = Player().RequireEntityTemplate(901);
    const Task<> closed = StageDetailsDialog::Display(stage);
    RunFor(1s);
    const auto tiles = FindAll("StageDetailsItem");
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_FALSE(IsShowing("forwardButton") || IsShowing("backButton"));
    // The second tile's tap must leave the record at 0 and the dialog open, or the next tap would
    // have nothing to hit.
    TapOn(*tiles[1]);
    EXPECT_EQ(Record().last_level_attempted(), 0);
    TapOn(*tiles[0]);
    Await(closed);
    EXPECT_EQ(Record().last_level_attempted(), 911);
    WrapErrors(StageDetailsDialog::Display(stage));
}

TEST_F(Gallery, StageDetailsDialogOfOneLevel) {
    UseContent(SmallWordLevels());
    ServiceLocator::LevelData.Emplace<OneWordLevels>();
    WrapErrors(StageDetailsDialog::Display(Player().RequireEntityTemplate(902)));
    RunFor(1s);
}

TEST_F(Gallery, ProgressionBar) {
    UseContent(SmallWordLevels());
    const auto bar = ServiceLocator::UI->AddHUDElement("UI/Levels/ProgressionBar")->GetComponent<ProgressionBar>();
    const Ref<GameObject> home = bar->Parent();
    bar->Init();
    Await(bar->PlayLevelComplete(911));
    // Level 911 is one of the stage's two, hence 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(WaitFor("fillBar").Get<float>("value"), 0.5f);
    Picture("celebrating");
    bar->Blur();
    EXPECT_FALSE(bar->IsChildOf(*home));
    bar->UnBlur();
    EXPECT_TRUE(bar->IsChildOf(*home));
    RunFor(2s);
    bar->CrossFadeToPlayButton();
}

// A level that its stage does not list fills nothing, and each celebration starts from where the label rests.
TEST_F(Gallery, ProgressionBarStartsEachCelebrationAfresh) {
    std::vector<std::string> content = SmallWordLevels();
    content.push_back(R"({"entityTemplateId": 914, "components": {"wordLevelReference":
        {"levelId": 4, "referencedLevelId": "pond", "stageId": 901}}})");
    UseContent(content);
    const auto bar = ServiceLocator::UI->AddHUDElement("UI/Levels/ProgressionBar")->GetComponent<ProgressionBar>();
    const Ref<GameObject> home = bar->Parent();
    GameObject& label = WaitFor("levelCompleteLabel");
    const Vector2 resting = label.AnchoredPosition();
    const float restingScale = label.Scale();
    bar->Init();
    Await(bar->PlayLevelComplete(912));
    EXPECT_FLOAT_EQ(WaitFor("previewFillBar").Get<float>("value"), 1);
    RunFor(1s);
    // Had the label not moved, the checks below would pass without any reset.
    ASSERT_NE(label.AnchoredPosition(), resting);

    // Held rather than awaited, so that the label is read as the celebration starts, before it
    // moves again.
    const Task<> again = bar->PlayLevelComplete(914);
    EXPECT_EQ(label.AnchoredPosition(), resting);
    EXPECT_FLOAT_EQ(label.Scale(), restingScale);
    EXPECT_THAT(label.GetComponent<TextLabel>()->Text(), testing::HasSubstr("4"));
    Await(again);
    RunFor(2s);
    EXPECT_FLOAT_EQ(WaitFor("previewFillBar").Get<float>("value"), 0);
    EXPECT_FLOAT_EQ(WaitFor("fillBar").Get<float>("value"), 0);
    EXPECT_EQ(label.GetComponent<TextLabel>()->Text(), "");

    // Blur now finds the bar under another parent, yet UnBlur must still bring it home.
    bar->SetParent(ServiceLocator::UI->SceneCanvas());
    bar->Blur();
    bar->UnBlur();
    EXPECT_TRUE(bar->Parent()->IsSameObject(*home));
}

} // namespace
} // namespace glimmer::test
