#include "support/game/JourneyTest.h"

#include "app/MainGame.h"
#include "commands/account/FlagCommands.h"
#include "common/GameTime.h"
#include "ui/MainScene.h"

namespace glimmer::test {
namespace {

using Startup = JourneyTest;

TEST_F(Startup, TheFirstStartCreatesAPlayerAndTheSecondLoadsThem) {
    Start();
    EXPECT_TRUE(FindView<MainScene>());
    const std::int64_t id = Player().Id();
    Run(SetFlagCommand::Create("was_here", 1));

    Relaunch();
    EXPECT_EQ(Player().Id(), id);
    EXPECT_EQ(Player().GetFlag("was_here"), 1);
    EXPECT_EQ(_stats.Of(StatsAction::install).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::application_start).size(), 2u);

    SwitchTo("a stranger's");
    EXPECT_NE(Player().Id(), id);
}

TEST_F(Startup, QuittingUploadsTheSaveForThePlayersOtherDevice) {
    GivePlayer(R"({"flags": {"was_here": 1}})");
    ShareAccountWith("tablet");
    SwitchTo("tablet");
    EXPECT_EQ(Player().GetFlag("was_here"), 1);
}

TEST_F(Startup, ANewPlayerGetsTheInitialValuesOfTheContent) {
    UseContent(
        {R"({"entityTemplateId": "e_resource_gems", "components": {"resource": {"initialValues": [{"value": 77}]}}})"});
    Start();
    EXPECT_EQ(Player().GetResourceValue(Etid("e_resource_gems"), GameTime::Now()), 77);
}

} // namespace
} // namespace glimmer::test
