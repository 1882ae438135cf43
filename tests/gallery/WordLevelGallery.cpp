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
    EXPECT_FLOAT_EQ(WaitFor("fillBar").Get<float>("value"), 0.5f);
    Picture("celebrating");
    bar->Blur();
    EXPECT_FALSE(bar->IsChildOf(*home));
    bar->UnBlur();
    EXPECT_TRUE(bar->IsChildOf(*home));
    RunFor(2s);
    bar->CrossFadeToPlayButton();
}

} // namespace
} // namespace glimmer::test
