#include "base/GameTime.h"
#include "base/SoundManager.h"
#include "commands/economy/RewardCommands.h"
#include "content/KnownETs.h"
#include "content/motd/MOTDManager.h"
#include "content/rewards/Grants.h"
#include "engine/audio/Audio.h"
#include "support/game/JourneyTest.h"
#include "ui/motd/MOTDDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The development deployment's two messages: a welcome that pays on opening, and the newer one with a claim button.
constexpr std::int64_t Welcome = 608101;
constexpr std::int64_t NewTiles = 608102;

class MessageOfTheDayJourney : public JourneyTest {
protected:
    MessageOfTheDayJourney() {
        KeepFeaturesOff({"promo_preview"});
        SetVariant("promo_preview", 1);
        GivePlayer(fmt::format(R"({{"wallet": {{"{}": {}, "{}": {}}}}})", KnownETs::Coins, Gems,
                               KnownETs::ResourceTileUpgrade, Coins));
    }

    static constexpr int Gems = 100;
    static constexpr int Coins = 1000;

    void StartAndListen() {
        Start();
        Audio::SoundPlayed.Subscribe(ServiceLocator::Sound.Get(),
                                     [this](const std::string& name, float) { _sounds.push_back(name); });
    }

    int Balance(std::string_view resource) const { return Player().GetResourceValue(Etid(resource), GameTime::Now()); }

    std::vector<std::int64_t> ViewedIds() {
        std::vector<std::int64_t> ids;
        for (const StatsProperties& properties : _stats.Of(StatsAction::motd_view)) {
            ids.push_back(std::get<std::int64_t>(properties.at(StatsProp::motd_id).Value()));
        }
        return ids;
    }

    std::vector<std::string> _sounds;
};

TEST_F(MessageOfTheDayJourney, EachRewardIsPaidOnceWhetherOnOpeningOrByItsClaimButton) {
    StartAndListen();
    const int gems = Gems;
    const int coins = Coins;

    // Nothing in the game opens the news by itself.
    RunFor(3s);
    EXPECT_FALSE(IsShowing("MOTDDialog"));
    EXPECT_TRUE(ServiceLocator::MOTDs->HasUnseenMOTD());
    EXPECT_THAT(Record().seen_motds(), testing::IsEmpty());

    // Opened, it shows the newest first; laying out the pages marks both seen and pays the welcome.
    const Task<bool> closed = MOTDDialog::Display();
    WaitFor("MOTDDialog/actionButton");
    ASSERT_TRUE(RunUntil([&] { return Balance("e_resource_gems") == gems + 10; }));
    EXPECT_THAT(Record().seen_motds(), UnorderedElementsAre(Welcome, NewTiles));
    EXPECT_THAT(Record().rewarded_motds(), ElementsAre(Welcome));
    EXPECT_FALSE(ServiceLocator::MOTDs->HasUnseenMOTD());
    EXPECT_EQ(Balance("e_resource_coins"), coins);
    EXPECT_THAT(ViewedIds(), ElementsAre(NewTiles));
    EXPECT_TRUE(IsShowing("MOTDDialog/postedOnText")) << VisibleText();
    EXPECT_THAT(VisibleText(WaitFor("MOTDDialog")), testing::HasSubstr("100")) << "the claim's coins";

    TapOn("MOTDDialog/actionButton");
    ASSERT_TRUE(RunUntil([&] { return Balance("e_resource_coins") == coins + 100; }));
    EXPECT_THAT(Record().rewarded_motds(), ElementsAre(Welcome, NewTiles));
    EXPECT_THAT(_sounds, testing::Contains("CashRegister"));
    RunFor(0.1s);
    EXPECT_TRUE(IsShowing("MOTDDialog/rewardCheckMark"));
    EXPECT_FALSE(IsShowing("MOTDDialog/actionButton"));
    ASSERT_EQ(_stats.Of(StatsAction::motd_click).size(), 1);

    TapOn("MOTDDialog/forwardButton");
    RunFor(1s);
    EXPECT_THAT(ViewedIds(), ElementsAre(NewTiles, Welcome));
    EXPECT_TRUE(IsShowing("MOTDDialog/rewardCheckMark"));
    EXPECT_FALSE(closed.IsCompleted());
    TapOn("MOTDDialog/closeButton");
    ASSERT_TRUE(RunUntil([&] { return closed.IsCompleted(); })) << "a caller that waits for it goes on";
    EXPECT_FALSE(IsShowing("MOTDDialog"));

    // Shown again after a restart, they pay nothing, and neither does a repeated claim.
    Relaunch();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("MOTDDialog"));
    WrapErrors(MOTDDialog::Display());
    WaitFor("MOTDDialog/rewardCheckMark");
    EXPECT_FALSE(IsShowing("MOTDDialog/actionButton"));
    Run(MarkMOTDRewardedCommand::Create(
        {.MotdId = NewTiles, .Grants = {MakeResourceGrant(Etid("e_resource_coins"), 100)}}));
    RunFor(1s);
    EXPECT_EQ(Balance("e_resource_gems"), gems + 10);
    EXPECT_EQ(Balance("e_resource_coins"), coins + 100);
}

TEST_F(MessageOfTheDayJourney, WithNothingToShowTheDialogClosesAtOnce) {
    Backend().PatchDiscovery(R"({"MOTDs": null})");
    Start();
    EXPECT_FALSE(Await(MOTDDialog::Display()));
    RunFrames();
    EXPECT_FALSE(IsShowing("MOTDDialog"));
}

} // namespace
} // namespace glimmer::test
