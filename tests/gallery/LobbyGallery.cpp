#include "base/localization/Loc.h"
#include "commands/economy/PromotionCodeCommands.h"
#include "commands/offers/OfferCommands.h"
#include "engine/core/Clock.h"
#include "gallery/Gallery.h"
#include "monetization/offers/LTOManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/Widgets.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"

namespace glimmer::test {
namespace {

TEST_F(GameGallery, LobbyScreenView) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {"requirements": {"unlock": []}}}})"});
    Start();
    RunFor(2s);
    Picture("first");
    SkipFirstTimeMatches();
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Relaunch();
    const std::string running = StartBotDuel();
    PlayMyTurns(running);
    WaitForMyTurn(running);
    PlayMyTurns(StartBotDuel());
    // Each move rebuilds the list from the service: the picture waits for the rows of both games.
    ASSERT_TRUE(RunUntil([] {
        const Ref<LobbyScrollerView> list = FindView<LobbyScrollerView>();
        return !list->IsReloading() &&
               std::ranges::count(list->Rows(), LobbyCellType::Match, &LobbyCellData::Kind) == 2;
    }));
    RunFor(1s);
    Picture("running");
    FinishDuel(running);
}

// What the lobby says must not show through the overlay's own words.
TEST_F(GameGallery, LoadingScreenOverTheLobby) {
    Start();
    SkipFirstTimeMatches();
    RunFor(2s);
    WrapErrors(LoadingScreen::Display(Loc::alize("play_match_loading_screen")));
    RunFor(1s);
}

TEST_F(GameGallery, LobbyCarouselView) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {"requirements": {"unlock": []}}}})"});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    RunFor(2s);
    Picture("list");
    SetVariant("carousel", 1);
    Relaunch();
    TapOn("eventsTabButton");
    RunFor(0.6s);
    Picture("locked-tab");
    RunFor(1s);
}

// The service did not bring the matches, and none is known.
TEST_F(GameGallery, LobbyScreenViewUnreached) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Backend().InjectFault("RefreshMatches", backend::Fault::Fail);
    Start();
    ASSERT_TRUE(RunUntil([] { return IsShowing("emptyState"); }, 10s));
    RunFor(1s);
    while (TookError("Failed to load")) {
    }
}

TEST_F(GameGallery, HomeTabContentLevelMatches) {
    SetVariant("lobby_variant_level_matches", 1);
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    RunFor(1s);
}

/// The home tab's own button of the running offer, with the longest discount text of the content.
TEST_F(GameGallery, HomeTabContentWithOffer) {
    UseContent({R"({"entityTemplateId": "e_lto_gallery_home", "tags": ["LTO"], "components": {"lto":
        {"durationSeconds": 7200, "displayPriority": 1, "discountKey": "lto_triple_pack_discount",
        "presentation": {"hudPath": "UI/LTO/LTOHUDButton", "colors": {"accent": "#9B5DE5"}}}}})"});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    WaitFor("newGameButton");
    Run(ServiceLocator::LTO->StartCommand(Etid("e_lto_gallery_home")));
    RunFor(1s);
}

// A code that makes the player a subscriber while the tab shows: the badge's crown and the VIP pill.
TEST_F(GameGallery, HomeTabContentOfANewSubscriber) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    WaitFor("newGameButton");
    RunFor(1s);
    Picture("before");
    Run(ApplyTrustedPromotionCodeCommand::Create({.PromotionCode = "GALLERY", .IsGratis = true}));
    RunFor(1s);
}

TEST_F(GameGallery, HomeTabContentWithBonusLadder) {
    SetVariant("daily_bonus_rv_ladder", 1);
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1,
        "bonus_rv_ladder_button_shown": 1}})");
    Start();
    RunFor(1.5s);
}

/// The lobby of a player 16 games in, with every feature of the game on: each pill, button and card that a feature
/// puts there, the carousel's cards one after another.
TEST_F(GameGallery, HomeTabContentWithEveryFeature) {
    TurnEveryFeatureOn();
    GivePlayer(R"({"playerStats": {"gamesPlayed": 16}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    for (int prompt = 0; prompt < 12 && (RunFor(2s), ServiceLocator::UI->TopDialog()); ++prompt) {
        PressBack();
    }
    Picture("first");
    for (int card = 0; card < 10; ++card) {
        RunFor(4s);
        Picture(fmt::format("card-{}", card));
    }
}

/// The lobby of a player ten games in, as it ships, on a day of the holiday offer: the feature bar in two rows, the
/// carousel and the pills above a list with a finished match and two of the player's turn.
TEST_F(GameGallery, HomeTabContentAfterTheTenthGame) {
    Clock::UseStepped(std::chrono::sys_days(std::chrono::year(2027) / 1 / 2) + std::chrono::hours(11));
    TurnEveryFeatureOn();
    GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    SkipFirstTimeMatches();
    const std::string finished = StartBotDuel();
    PlayToTheEnd(finished);
    PlayMyTurns(StartBotDuel());
    PlayMyTurns(StartBotDuel());
    Relaunch();
    for (int prompt = 0; prompt < 12 && (RunFor(2s), ServiceLocator::UI->TopDialog() || !IsShowing("pills"));
         ++prompt) {
        PressBack();
    }
    RunFor(1s);
}

} // namespace
} // namespace glimmer::test
