#include "app/Registry.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "commands/economy/RewardCommands.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "events/ViewEventBus.h"
#include "platform/UrlOpener.h"
#include "player/Player.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Newcomer.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/game/GameScreenView.h"
#include "ui/lobby/home/HomeOffers.h"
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

    // The lobby opens the news by itself, newest first; laying out the pages marks both seen and pays the welcome.
    WaitFor("MOTDDialog/actionButton");
    ASSERT_TRUE(RunUntil([&] { return Balance("e_resource_gems") == gems + 10; }));
    EXPECT_THAT(Record().seen_motds(), UnorderedElementsAre(Welcome, NewTiles));
    EXPECT_THAT(Record().rewarded_motds(), ElementsAre(Welcome));
    EXPECT_EQ(Balance("e_resource_coins"), coins);
    EXPECT_THAT(ViewedIds(), ElementsAre(NewTiles));
    // Both greet every newcomer, whenever they come: neither says when it was written.
    EXPECT_FALSE(IsShowing("MOTDDialog/postedOnText")) << VisibleText();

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
    TapOn("MOTDDialog/closeButton");

    // Seen, they do not open by themselves again; shown again, they pay nothing, and neither does a repeated claim.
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

// A message that pays on opening shows its gain once it is kept: a crash a moment after the gain rises neither loses it
// nor leaves the message to pay again at the next opening.
TEST_F(MessageOfTheDayJourney, WhatAMessagePaysOnOpeningIsKeptThroughAKillAsItRises) {
    // Seen already, so that only the test opens them.
    GivePlayer(fmt::format(R"({{"seenMotds": ["{}", "{}"]}})", Welcome, NewTiles));
    StartAndListen();
    RunFor(3s);
    ASSERT_FALSE(IsShowing("MOTDDialog"));
    SaveASecondAgo();
    WrapErrors(MOTDDialog::Display());
    WaitFor("MOTDDialog");
    ASSERT_EQ(Balance("e_resource_gems"), Gems + 10);
    KillAMillisecondLater();

    Start();
    EXPECT_THAT(Record().rewarded_motds(), ElementsAre(Welcome));
    EXPECT_EQ(Balance("e_resource_gems"), Gems + 10);
    WrapErrors(MOTDDialog::Display());
    WaitFor("MOTDDialog");
    RunFor(1s);
    EXPECT_EQ(Balance("e_resource_gems"), Gems + 10) << "paid once";
}

// A message whose button opens a link pays its reward as the button is tapped; the link takes the player out of the
// game, where a phone may drop it, and what the message paid is kept through a kill there.
TEST_F(MessageOfTheDayJourney, AMessageThatPaysAsItsLinkOpensKeepsThePaymentThroughAKillThere) {
    Backend().PatchDiscovery(R"({"MOTDs": [{"Id": 608103, "LiveDate": 1767312000, "AlwaysLive": true,
        "ShowPostedOn": false, "Duration": 0, "Template": "RewardedBody", "Header": "Lanterns on the water",
        "Body": "Read the pond's news on the web.", "ActionType": "URL", "ActionText": "Read",
        "ActionUrl": "https://example.com/pond-news", "Grants": [{"entity_template_id": "e_resource_gems", "amount": 25}],
        "RewardsLabel": "Gems"}]})");
    StartAndListen();
    std::vector<std::string> opened;
    const auto listen = [&] {
        UrlOpener::Opened.Subscribe(ServiceLocator::Sound.Get(),
                                    [&](const std::string& url) { opened.push_back(url); });
    };
    listen();
    WaitFor("MOTDDialog/actionButton");
    RunFor(1s);
    EXPECT_EQ(Balance("e_resource_gems"), Gems);

    SaveASecondAgo();
    TapOn("MOTDDialog/actionButton");
    EXPECT_THAT(opened, ElementsAre("https://example.com/pond-news"));
    KillAMillisecondLater();
    Start();
    listen();
    EXPECT_EQ(Balance("e_resource_gems"), Gems + 25);
    EXPECT_THAT(Record().rewarded_motds(), ElementsAre(608103));
    EXPECT_THAT(Record().seen_motds(), ElementsAre(608103));
    // Seen and paid, it neither opens by itself again nor pays a second time from its button.
    RunFor(3s);
    EXPECT_FALSE(IsShowing("MOTDDialog"));
    WrapErrors(MOTDDialog::Display());
    TapOn("MOTDDialog/actionButton");
    RunFor(1s);
    EXPECT_EQ(Balance("e_resource_gems"), Gems + 25);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(MessageOfTheDayJourney, WithNothingToShowTheDialogClosesAtOnce) {
    Backend().PatchDiscovery(R"({"MOTDs": null})");
    Start();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("MOTDDialog"));
    EXPECT_FALSE(Await(MOTDDialog::Display()));
    RunFrames();
    EXPECT_FALSE(IsShowing("MOTDDialog"));
}

/// Puts a step that waits until the test answers it in the place of one of the home tab's automatic dialogs before
/// the news, as a step that asks the backend waits, and gives the place its own offer back afterwards.
class WaitingHomeStep {
public:
    explicit WaitingHomeStep(std::string_view place) : _place(place) {
        Registry::InstallFeatures();
        _kept = HomeAutoDialogs.Withdraw(_place);
        HomeAutoDialogs.Offer(_place, {.TryShow = [this] {
                                  ++Asked;
                                  return Answer.GetTask();
                              }});
    }
    WaitingHomeStep(const WaitingHomeStep&) = delete;
    WaitingHomeStep& operator=(const WaitingHomeStep&) = delete;
    ~WaitingHomeStep() {
        HomeAutoDialogs.Withdraw(_place);
        if (_kept) {
            HomeAutoDialogs.Offer(_place, std::move(*_kept));
        }
    }

    Promise<bool> Answer;
    int Asked = 0;

private:
    std::string_view _place;
    std::optional<HomeAutoDialog> _kept;
};

TEST_F(MessageOfTheDayJourney, WhatTheLobbyHadToSayWaitsForItsNextShowingOnceThePlayerHasGoneIntoAGame) {
    WaitingHomeStep step("TeamsTutorial");
    Start();
    ASSERT_TRUE(RunUntil([&] { return step.Asked == 1; }));

    // The player goes into a duel while the step waits; once it is over, the news stays out of the game.
    ShowNewBotDuel();
    step.Answer.SetResult(false);
    RunFor(2s);
    EXPECT_FALSE(IsShowing("MOTDDialog"));
    EXPECT_THAT(ViewedIds(), testing::IsEmpty());

    // The lobby's next showing goes through the whole chain again, and reaches the news.
    TapOn("GameScreenView/backButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("LobbyScreenView"); }));
    WaitFor("MOTDDialog/actionButton");
    EXPECT_EQ(step.Asked, 2);
}

// A dialog that opens as the lobby comes in, as the daily bonus does when a player taps it on the feature bar while
// the lobby slides in, holds the news back only while it is open: they open once it has closed, in the same visit.
TEST_F(MessageOfTheDayJourney, ALobbyShownUnderADialogOpensTheNewsOnceTheDialogHasClosed) {
    Launch();
    ASSERT_TRUE(RunUntil([] { return bool(ServiceLocator::ViewEvents); }));
    int dialogs = 0;
    ServiceLocator::ViewEvents->Subscribe<game::HomeTabShownViewEvent>(
        ServiceLocator::ViewEvents.Get(), [&](const game::HomeTabShownViewEvent&) {
            if (dialogs++ == 0) {
                WrapErrors(AlertDialog::Display("Hello", "A word before you play."));
            }
        });
    WaitUntilLoaded();
    WaitFor("AlertDialog/okButton");
    RunFor(3s);
    EXPECT_FALSE(IsShowing("MOTDDialog"));
    EXPECT_THAT(ViewedIds(), testing::IsEmpty());

    TapOn("AlertDialog/okButton");
    WaitFor("MOTDDialog/actionButton");
    EXPECT_THAT(ViewedIds(), ElementsAre(NewTiles));
}

/// A newcomer in the deployment as it ships, on a day long after its messages were written.
class ShippedMessagesJourney : public JourneyTest {
protected:
    ShippedMessagesJourney() {
        Clock::UseStepped(std::chrono::sys_days(std::chrono::year(2027) / 1 / 2) + std::chrono::hours(11));
        PlayAsNewcomer();
    }
};

TEST_F(ShippedMessagesJourney, ANewcomerMeetsTheNewsWithinTheFirstGames) {
    Start();
    bool opened = false;
    PlayOnUntil(
        [&] {
            opened = opened || IsShowing("MOTDDialog");
            return opened || Record().player_stats().games_played() >= 13;
        },
        [] {}, 3000);
    EXPECT_TRUE(opened) << "after " << Record().player_stats().games_played() << " games";
}

} // namespace
} // namespace glimmer::test
