/*
 * Lays out profile, reward, resource and animation widgets and feeds them fixed data, so that many
 * states stand in one picture. Most tests run on the plain Gallery fixture and set up by hand the
 * services or content their widgets need; the feature teaser runs in the started game instead.
 * Layouts are shown first, then their widgets are found by type or id and filled.
 */
#include "content/ET.h"
#include "engine/ui/Texture.h"
#include "gallery/Gallery.h"
#include "game/EnergyManager.h"
#include "support/game/Grants.h"
#include "support/game/Widgets.h"
#include "ui/widgets/FeatureTeaser.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/lists/Carousel.h"
#include "ui/widgets/profile/DuelJourneyBoss.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/resources/CurrencyButton.h"
#include "ui/widgets/resources/ResourceWidget.h"
#include "ui/widgets/rewards/Doober.h"
#include "ui/widgets/rewards/FlyUpText.h"
#include "ui/widgets/rewards/RewardLineItem.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

namespace glimmer::test {
namespace {

using KnownETs::Coins;

TEST_F(Gallery, PlayerProfileWidget) {
    UseOfflineSocial();
    UseContent({R"({"entityTemplateId": "e_feature_keep_streak", "components": {"feature": {"requirements": null}}})"});
    SetVariant("subscriptions", 1);
    const GameObject& page = ShowLayout(WithWidgets(R"(Grid {
        x: 70; y: 120; columns: 4; spacing: 70
        PlayerBadge { size: 180; showLevel: true }
        Repeater { model: 19; PlayerBadge { size: 180; showWinStreak: true } }
        BossPortrait { width: 180; height: 180; characterSprite: "UI/Art/Mascot" }
        BossPortrait { width: 180; height: 180 }
    })"));
    // The layout declares 1 + 19 = 20 badges and there are 18 names, so the last two stay as the
    // layout made them.
    const auto badges = page.GetComponentsInChildren<PlayerProfileWidget>();
    int index = 0;
    for (const char* name : {"Frog", "Fox", "Owl", "Otter", "Bear", "Panda", "Rabbit", "Turtle", "Duck", "Cat", "Dog",
                             "Koala", "Penguin", "Hedgehog", "Bee", "Butterfly", "PracticeBot", "Anon"}) {
        const auto profile = MakeProfile(100 + index, name, fmt::format("Avatar:{}", name));
        if (index < 8) {
            // Gives the first eight badges the streaks 0, 0, 2, 6, 12, 20, 30 and 42, and marks
            // those at 2 and 5 as VIP. The emplace has to come first, since the next line writes
            // into the same statistics. Later badges get none set here.
            profile->PlayerStatistics.emplace().set_current_win_streak(index * index - index);
            profile->PlayerStatistics->set_is_vip(index % 3 == 2);
        }
        badges.at(index++)->Setup(profile);
    }
    badges[0]->UpdateXpProgressBar();
    // Comes after the update from the profile, so that the fixed fill is the one left on the bar.
    badges[0]->SetProgressBarFill(0.65f);
    const auto bosses = page.GetComponentsInChildren<DuelJourneyBoss>();
    bosses[0]->Setup(true, false);
    bosses[0]->SetDefeatCount(3);
    bosses[1]->Setup(false, true);
}

TEST_F(Gallery, RewardWidgets) {
    // Put in place before the layout, which holds an EnergyWidget.
    ServiceLocator::EnergyManager.Emplace();
    const GameObject& page = ShowLayout(WithWidgets(R"(Stack {
        y: 60; spacing: 56
        Row { spacing: 24; ResourceWidget { id: gems; plus: true } ResourceWidget { script: "TicketResourceWidget" } EnergyWidget {} }
        GrantRow { count: 8; showName: true }
        RewardLineItem {}
        FillBar { Tooltip { id: tip; x: 300; y: 60; below: true } }
        Item { width: 1; height: 90 }
        Row { spacing: 24; CurrencyButton { NewBadge { x: 290; y: -20; flag: "new" } } RewardedVideoButton {} }
        Carousel { width: 900; height: 330; Panel { anchors.fill: parent } Item {} Item {} }
    })"));
    FindScript<ResourceWidget>("gems").Init(Coins);
    std::vector<ShopBundleSingleItem*> cells;
    for (const auto& cell : page.GetComponentsInChildren<ShopBundleSingleItem>()) {
        cells.push_back(cell.Get());
    }
    // Kept in a variable because it is used twice below: as the first grant, and as the key that
    // ties the label "Best" to that grant.
    const auto gems = MakeGrant(game::ResourceGrant, Coins, 1500);
    const auto discount =
        MakeGrant(game::DiscountedResourceGrant, KnownETs::ResourceSwap, 30, R"("expiringSeconds": 1800)");
    // Six grants go to a row laid out with eight cells, so the row has more cells than there is
    // content for.
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(
        cells,
        {gems, MakeGrant(game::ResourceGrant, KnownETs::ResourceTileUpgrade, 200), discount,
         MakeGrant(game::ExtendAdFreeGrant, 0, 4320), MakeGrant(game::TileStyleGrant, Etid("e_tile_style_lemon"), 1),
         MakeGrant(game::NoAdsGrant, 0, 1)},
        {.IncludeX = true, .IncludeAdFree = true}, {{gems, "Best"}});
    FindView<RewardLineItem>()->Render(&discount);
    FindView<ProgressBar>()->Setup(40, 100);
    FindView<CurrencyButton>()->SetCurrency(ET::Require(Coins), 1200);
    FindView<Carousel>()->Init();
    RunFor(0.1s);
    page.GetComponentInChildren<Tooltip>()->ShowLocKey("xp_tooltip");
    RunFor(0.5s);
    Picture("tooltip");
}

TEST_F(Gallery, FlyUpText) {
    WrapErrors(Doober::Create({-300, -600}, {300, 800}).Play());
    WrapErrors(FlyingGift::FlyToCenterScreen(Scene::Root(), {300, -600}));
    RunFor(0.56s);
    Picture("gift");
    RunFor(1s);
    WrapErrors(FlyUpText::PlayGeneric("Welcome to the team!"));
    RunFor(0.3s);
    // Started 0.3 s after the first text, so both are in the air together: in the picture 0.4 s
    // later the first is 0.7 s into its flight and this one 0.4 s.
    WrapErrors(FlyUpText::Play(Coins, 1500));
    RunFor(0.4s);
    Picture("flying");
}

/// In the running game, where the features that open for some players only have said for whom: hints are promised
/// only to a player who plays in English.
TEST_F(GameGallery, FeatureTeaserHUD) {
    // The feature unlocks from nine completed levels on: 9 meets the requirement, 8 does not. It
    // is set before Start, so the game comes up with it.
    UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {"requirements":
        {"unlock": [{"requirementType": "TotalLevelsCompletedRequirement", "checkType": "GreaterThanOrEqualTo",
        "checkAmount": 9}]}}}})"});
    Start();
    ShowLayout(WithWidgets(R"(Item { anchors.fill: parent; FeatureTeaserHUD { x: 200; y: 600 } })"))
        .GetComponentInChildren<FeatureTeaserHUD>()
        ->Init(true);
}

} // namespace
} // namespace glimmer::test
