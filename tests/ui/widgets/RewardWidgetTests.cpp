/*
 * Puts counters, flying rewards, grant cells, bars and small controls on screen through short
 * layouts and checks what they show as test time runs. Show builds a layout and returns the
 * component under test; Texts joins its visible labels, so one string covers both content and
 * visibility. Balances change through GrantResourceCommand, and the widgets catch up over the
 * following frames, which is why RunFor stands between an action and its check. Tests that expect
 * an error collect it with TookError.
 */
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/localization/Loc.h"
#include "base/services/RegeneratingResourceManager.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "game/EnergyManager.h"
#include "player/Player.h"
#include "support/game/Grants.h"
#include "support/game/Texts.h"
#include "support/game/Widgets.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/widgets/Animators.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TextLabelLocalizer.h"
#include "ui/widgets/Tooltip.h"
#include "ui/widgets/resources/ResourceWidget.h"
#include "ui/widgets/rewards/Doober.h"
#include "ui/widgets/rewards/FlyUpText.h"
#include "ui/widgets/rewards/RewardLineItem.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

namespace glimmer::test {
namespace {

using KnownETs::Coins;
using testing::ElementsAre;

class RewardWidgets : public UITest {
protected:
    // T defaults to GameObject, so a test that only reads texts or looks things up by name need
    // not name a component.
    template <class T = GameObject>
    T& Show(std::string_view qml) {
        return *ShowLayout(WithWidgets(qml)).GetComponentInChildren<T>();
    }

    /// The texts that show, joined by "|".
    static std::string Texts(const GameObject& within) {
        std::string joined;
        for (const auto& label : within.GetComponentsInChildren<TextLabel>()) {
            // ActiveInHierarchy also drops labels under a hidden parent, and empty texts are
            // skipped so that they leave no stray separators.
            if (label->ActiveInHierarchy() && !label->Text().empty()) {
                joined += (joined.empty() ? "" : "|") + label->Text();
            }
        }
        return joined;
    }
};

TEST_F(RewardWidgets, ABalanceCountsToItsNewAmountAndCatchesUpWhenShownAgain) {
    auto& widget = Show<ResourceWidget>("ResourceWidget {}");
    widget.Init(Coins);
    Run(GrantResourceCommand::Create({.ResourceEtid = Coins, .Amount = 1000, .Source = "test"}));
    RunFor(0.5s);
    // The player starts with 100 coins. Half a second in, about 707 of the 1,000 new ones are
    // counted, so the count runs faster at first and slows towards its end.
    EXPECT_NEAR(widget.CurrentRenderedAmount(), 100 + 707, 30);
    RunFor(0.6s);
    EXPECT_EQ(Texts(widget), "1,100");

    // A negative amount shows as 0, and a grant of some other resource must not bring the coin
    // balance back.
    widget.SetAmount(-5);
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceSwap, .Amount = 1, .Source = "test"}));
    RunFor(1.1s);
    EXPECT_EQ(Texts(widget), "0");

    widget.SetActive(false);
    Run(GrantResourceCommand::Create({.ResourceEtid = Coins, .Amount = 1, .Source = "test"}));
    // No time runs before the check: a counter shown again has to read 1,101 at once, including
    // the coin granted while it was hidden.
    widget.SetActive(true);
    EXPECT_EQ(Texts(widget), "1,101");

    widget.Init(KnownETs::FeaturePlayerLevel);
    EXPECT_TRUE(TookError("missing Resource component"));
}

// The grant is the player's before its doober flies; the counter it flies into counts it in only as it lands.
TEST_F(RewardWidgets, AGrantIsBookedAtOnceAndCountedInAsItsDooberLands) {
    // With no counter on screen there is nothing to fly to, so the task is complete on return and
    // the coins are booked.
    EXPECT_TRUE(ResourceWidget::GrantRewardWithDoober(Coins, 5, "test").IsCompleted());
    EXPECT_EQ(Player().GetCoins(Now()), 105);

    auto& widget = Show<ResourceWidget>("ResourceWidget {}");
    widget.Init(Coins);
    const Task<> grant = ResourceWidget::GrantRewardWithDoober(Coins, 5, "test");
    EXPECT_EQ(Player().GetCoins(Now()), 110);
    RunFor(0.4s);
    EXPECT_FALSE(grant.IsCompleted());
    EXPECT_EQ(Texts(widget), "105");
    // The grant must also finish when its doober is destroyed in flight; only then does the
    // counter go from 105 to 110.
    FindView<Doober>()->Destroy();
    Await(grant);
    RunFor(1.1s);
    EXPECT_EQ(Texts(widget), "110");
}

TEST_F(RewardWidgets, EnergyReadsFullThenNothingThenCountsDown) {
    ServiceLocator::EnergyManager.Emplace();
    ServiceLocator::RegeneratingResourceManager.Emplace();
    const int cost = ServiceLocator::EnergyManager->Tuning().match_energy_cost();
    const GameObject& widget = Show("EnergyWidget {}");
    // Spending is a grant of a negative amount. The wait lets the counter settle before its text
    // is read.
    const auto spend = [](int amount) {
        Run(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::ResourceEnergy, .Amount = -amount, .Source = "test"}));
        RunFor(1.2s);
    };
    RunFor(0.1s);
    EXPECT_EQ(Texts(widget), "100|Full");
    // Leaves exactly the cost of one match: neither "Full" nor a countdown shows, and the plus
    // button stays away. One energy less brings both the countdown and the button.
    spend(100 - cost);
    EXPECT_EQ(Texts(widget), std::to_string(cost));
    EXPECT_FALSE(IsShowing("buttonPlus"));
    spend(1);
    EXPECT_THAT(Texts(widget), testing::MatchesRegex(fmt::format("{}\\|.+", cost - 1)));
    EXPECT_TRUE(IsShowing("buttonPlus"));

    // Unlimited energy counts down in place of the amount, over an empty bar, and the next tick after it gives the
    // ordinary display back.
    *Record().mutable_energy_state()->mutable_unlimited_energy_date() = ToTimestamp(GameTime::Now().AddSeconds(90));
    RunFor(1.2s);
    EXPECT_THAT(Texts(widget), testing::MatchesRegex("1m [0-9]+s"));
    EXPECT_TRUE(IsShowing("endless"));
    EXPECT_FALSE(IsShowing("buttonPlus"));
    EXPECT_EQ(Find("bar")->Get<float>("fill"), 0);
    // One second beyond the 90, so the unlimited time has run out; the widget then needs a tick to
    // notice.
    PassTime(91s);
    RunFor(1.2s);
    EXPECT_THAT(Texts(widget), testing::MatchesRegex(fmt::format("{}\\|.+", cost - 1)));
    EXPECT_FALSE(IsShowing("endless"));
    EXPECT_TRUE(IsShowing("buttonPlus"));
    EXPECT_GT(Find("bar")->Get<float>("fill"), 0);
}

TEST_F(RewardWidgets, ADooberHoldsFliesAndAnswersJustBeforeItLands) {
    const GameObject& target = Show("Item { width: 100; height: 100 }");
    const Task<> flight = Doober::Spawn(nullptr, target, Coins);
    const Ref<Doober> doober = FindView<Doober>();
    RunFor(0.45s);
    // For the first 0.45 s the doober holds at the centre. At 0.9 s it is still on its way.
    EXPECT_LT(doober->WorldPosition().Magnitude(), 1);
    RunFor(0.45s);
    EXPECT_FALSE(flight.IsCompleted());
    Await(flight);
    // The task completes shortly before the landing, so the doober is near the target and still
    // exists. The Ref turns false once it is gone.
    EXPECT_LT((doober->WorldPosition() - target.WorldPosition()).Magnitude(), 40);
    RunFor(0.1s);
    EXPECT_FALSE(doober);

    Await(FlyingGift::FlyToCenterScreen(Scene::Root(), {300, 300}));
    // The sounds must match in full and in order, so an extra one would fail here too.
    EXPECT_THAT(_sounds, ElementsAre("PopupOpenWhoosh", "GiftWoosh"));
}

TEST_F(RewardWidgets, FlyUpsFollowOneAnotherAndSkipWhatIsNoResource) {
    const Task<> all = FlyUpText::Play({MakeGrant(game::ResourceGrant, Coins, 1500), MakeGrant(game::NoAdsGrant, 0, 1),
                                        MakeGrant(game::ResourceGrant, Coins, 7)},
                                       500ms);
    // The looks fall at 0.25 s, 0.75 s and so on up to 2.75 s, in the middle of each half-second
    // step, so a frame more or less does not change what shows.
    for (const char* expected : {"", "1,500", "1,500", "", "7", "7"}) {
        RunFor(0.25s);
        EXPECT_EQ(Texts(Scene::Root()), expected);
        RunFor(0.25s);
    }
    Await(all);
    EXPECT_TRUE(TookError("Unhandled grant type: NoAdsGrant"));
}

TEST_F(RewardWidgets, ARewardLineShowsEachKindOfGrant) {
    // The line is expected to show 300: the 900 sits in a roll with a rollCount of 0, and the 100
    // comes earlier in the same outcome.
    UseContent({R"({"entityTemplateId": "e_prize", "components": {"lootTable": {"rolls": [
        {"rollCount": 0, "outcomes": [{"grants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 900}]}]},
        {"rollCount": 1, "outcomes": [{"grants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 100},
                                                  {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 300}]}]}]}}})"});
    auto& line = Show<RewardLineItem>("RewardLineItem {}");
    // A random grant shows its maximum, and 90 minutes without ads are rounded down to 1 h. The
    // last case points a loot grant at Coins, which is no loot table, and shows nothing.
    const std::pair<game::Grant, const char*> cases[] = {
        {MakeGrant(game::DiscountedResourceGrant, Coins, 30, R"("expiringSeconds": 59)"), "30% OFF|0:00"},
        {MakeGrant(game::ExpiringResourceGrant, Coins, 2, R"("expiringSeconds": 3600)"), "×2|60:00"},
        {MakeGrant(game::RandomResourceGrant, Coins, 0, R"("maxAmount": 1500)"), "×1,500"},
        {MakeGrant(game::ExtendAdFreeGrant, 0, 90), "1 h"},
        {MakeGrant(game::LootTableGrant, Etid("e_prize"), 1), "×300"},
        {MakeGrant(game::LootTableGrant, Coins, 1), ""},
    };
    for (const auto& [grant, texts] : cases) {
        // The same line is rendered for each case, so a text left over from the case before would
        // show up in the comparison.
        line.Render(&grant);
        EXPECT_EQ(Texts(line), texts);
    }
}

TEST_F(RewardWidgets, AGrantCellShowsEachKindOfGrant) {
    auto& cell = Show<ShopBundleSingleItem>("GrantCell { showName: true }");
    // Times are rounded down to one unit: 5,400 s is 1.5 hours and reads "1 h", and 2,160 minutes
    // are 36 hours and read "1 day". An amount of 1 takes the singular "Gem".
    const std::pair<game::Grant, const char*> cases[] = {
        {MakeGrant(game::ExpiringResourceGrant, Coins, 1, R"("expiringSeconds": 5400)"), "×1|Gem|1 h"},
        {MakeGrant(game::ResourceGrant, Coins, 1500), "×1,500|Gems"},
        {MakeGrant(game::RandomResourceGrant, Coins, 0, R"("minAmount": 5, "maxAmount": 1500)"), "5–1,500"},
        {MakeGrant(game::ExtendAdFreeGrant, 0, 2160), "1 day"},
        {MakeGrant(game::ExtendAdFreeGrant, 0, 720), "12 hours"},
        {MakeGrant(game::DiscountedResourceGrant, Coins, 25, R"("expiringSeconds": 600)"), "25% Off|10 min"},
        {MakeGrant(game::NoAdsGrant, 0, 1), ""},
    };
    for (const auto& [grant, texts] : cases) {
        // IncludeX puts the × before amounts. Ad-free time needs its own option: a cell loaded
        // without it refuses such a grant, as the row test further down relies on.
        EXPECT_TRUE(cell.Load(grant, {.IncludeX = true, .IncludeAdFree = true}));
        EXPECT_EQ(Texts(cell), texts);
    }
}

TEST_F(RewardWidgets, AResourceIsNamedInTheSingularWhereItsLanguageCountsSo) {
    auto& cell = Show<ShopBundleSingleItem>("GrantCell { showName: true }");
    auto& item = *ShowLayout(fmt::format("import \"file:{}/assets/UI/Rewards\"\nRewardItem {{ showName: true }}",
                                         Paths::ProjectFolder().string()))
                      .GetComponentInChildren<ChestOpenedRewardItem>();
    struct Row {
        const char* Locale;
        int Amount;
        const char* Name;
    };
    // French counts nothing in the singular, Spanish in the plural.
    const Row rows[] = {{"fr", 0, "Gemme"}, {"fr", 1, "Gemme"}, {"fr", 2, "Gemmes"},
                        {"es", 0, "Gemas"}, {"es", 1, "Gema"},  {"es", 2, "Gemas"}};
    for (const auto& [locale, amount, name] : rows) {
        SCOPED_TRACE(fmt::format("{} {}", locale, amount));
        // The locale preference and the texts are both switched before the grant is loaded, since
        // the name depends on the language's counting rule as well as its words.
        ServiceLocator::Preferences->SetLocale(locale);
        UseTextsOf(locale);
        const game::Grant grant = MakeGrant(game::ResourceGrant, Coins, amount);
        EXPECT_TRUE(cell.Load(grant, {}));
        EXPECT_THAT(Texts(cell), testing::EndsWith(name));
        EXPECT_TRUE(item.Render(grant, false));
        EXPECT_THAT(Texts(item), testing::EndsWith(name));
        // Asks Loc directly as well, so a failure shows whether the name itself is wrong or only a
        // widget's use of it.
        EXPECT_EQ(Loc::GetFriendlyName(Template("e_resource_gems"), amount), name);
    }
}

TEST_F(RewardWidgets, ARowSkipsRefusedGrantsAndGivesLootItsHintedCell) {
    GameObject& row = ShowLayout(
        WithWidgets(R"(Row { GrantCell {} GrantCell {} GrantCell {} GrantCell { hintGrantType: "LootTableGrant" } })"));
    // These are plain pointers to components that belong to the row, so the row has to outlive
    // them.
    std::vector<ShopBundleSingleItem*> cells;
    std::ranges::transform(row.GetComponentsInChildren<ShopBundleSingleItem>(), std::back_inserter(cells),
                           &Ref<ShopBundleSingleItem>::Get);
    const auto bonus = MakeGrant(game::ResourceGrant, Coins, 2);
    const auto locked = MakeGrant(game::ResourceGrant, Coins, 9, R"("requirements": [
        {"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 3}])");

    // Two of the four grants show. The locked one needs three games and the ad-free one needs an
    // option that the empty braces do not give. The loot goes to the last cell because of its
    // hint, and the bonus lands in cells[1] with the caption listed for it.
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(
        cells, {locked, MakeGrant(game::LootTableGrant, 1, 1), MakeGrant(game::ExtendAdFreeGrant, 0, 60), bonus}, {},
        {{bonus, "Bonus"}});

    EXPECT_EQ(Texts(row), "2|Bonus");
    EXPECT_TRUE(!cells[0]->ActiveSelf() && cells[1]->ActiveSelf() && !cells[2]->ActiveSelf() && cells[3]->ActiveSelf());
}

TEST_F(RewardWidgets, AFillBarKeepsItsMinimumAndWritesTheNewFigureAtOnce) {
    // A full fill is 200 wide here. One percent of that would be 2, so the minimum of 12 applies,
    // while zero hides the fill altogether.
    auto& bar = Show<ProgressBar>("FillBar { width: 212; minProgressBarWidth: 12 }");
    bar.Setup(0, 100);
    EXPECT_FALSE(IsShowing("progressBar"));
    bar.Setup(1, 100);
    EXPECT_EQ(Find("progressBar")->Size().X, 12);
    const Task<> filling = bar.AnimateProgressBar(150, 0.5f);
    // The text has the new figure before the fill has moved. It is not capped, whereas the fill
    // stops at its full 200.
    EXPECT_EQ(Texts(bar), "150/100");
    Await(filling);
    EXPECT_EQ(Find("progressBar")->Size().X, 200);
}

// Without a text of its own, the bar writes its figures as the player's language groups them.
TEST_F(RewardWidgets, AFillBarWritesItsFiguresAsTheLanguageGroupsThem) {
    // French groups with a narrow no-break space, U+202F. Spanish leaves four digits ungrouped,
    // hence 1234 beside 12.000.
    const std::pair<const char*, const char*> rows[] = {
        {"en-US", "1,234/12,000"}, {"fr", "1\u202F234/12\u202F000"}, {"de", "1.234/12.000"}, {"es", "1234/12.000"}};
    for (const auto& [locale, expected] : rows) {
        SCOPED_TRACE(locale);
        SpeakAs(locale);
        auto& bar = Show<ProgressBar>("FillBar { width: 212 }");
        bar.Setup(1234, 12000);
        EXPECT_EQ(Texts(bar), expected);
    }
}

TEST_F(RewardWidgets, AVideoButtonExplainsItselfWithoutAVideo) {
    Show("RewardedVideoButton {}");
    EXPECT_FALSE(IsShowing("ready"));
    // The not-ready face still takes taps, and its answer is a dialog that gives the reason.
    TapOn("notReady");
    EXPECT_THAT(Texts(WaitFor("AlertDialog")), testing::HasSubstr("No Video Yet"));
}

TEST_F(RewardWidgets, ASecondTooltipOnlyChangesTheText) {
    auto& tooltip = Show<Tooltip>("Tooltip {}");
    tooltip.Show("one");
    RunFor(0.5s);
    // The second call does not restart the clock. At 1.55 s the tooltip still shows and at 1.75 s
    // it is gone; counted anew from 0.5 s, it would last beyond 2 s.
    tooltip.Show("two");
    RunFor(1.05s);
    EXPECT_EQ(Texts(tooltip), "two");
    RunFor(0.2s);
    EXPECT_FALSE(tooltip.ActiveSelf());
}

TEST_F(RewardWidgets, ANewBadgeGoesForGoodWhenItsControlIsTapped) {
    Show(R"(Item { Button { id: open; NewBadge { flag: "seen_it"; control: open } } })");
    WaitFor("newBadgeObject");
    TapOn("open");
    EXPECT_FALSE(IsShowing("newBadgeObject"));
    // The tap is stored as a flag on the player and not just in the widget.
    EXPECT_TRUE(Player().CheckFlag("seen_it"));
}

TEST_F(RewardWidgets, AnErrorBannerStartsOverFromItsFirstPlace) {
    auto& banner = Show<ErrorBanner>("ErrorBanner {}");
    banner.Display();
    RunFor(0.1s);
    // Unlike the tooltip, the banner starts its time over: it is still opaque 1.75 s after this
    // second call and gone at 2.15 s. Its Y is back at 0, so the second run does not add to the
    // offset of the first.
    banner.Display();
    RunFor(1.75s);
    EXPECT_EQ(banner.Alpha(), 1);
    EXPECT_NEAR(banner.AnchoredPosition().Y, 0, 0.01);
    RunFor(0.4s);
    EXPECT_FALSE(banner.ActiveSelf());
}

TEST_F(RewardWidgets, AJigglerRocksAfterItsDelayAndALabelPopsAfterTheFrame) {
    auto& label = Show<AnimatedTextLabel>("AnimatedLabel { id: me; Jiggler { backAndForth: me } }");
    label.TriggerAnimIfRelevant();
    // The trigger changes nothing in the same frame, so progress still reads 1 and drops only once
    // time has run.
    EXPECT_EQ(label.Get<float>("progress"), 1);
    RunFor(0.05s);
    EXPECT_LT(label.Get<float>("progress"), 1);
    RunFor(2.8s);
    // At 2.85 s the label is still upright, by 3.13 s it leans past -5 degrees, and by 3.73 s it
    // has come to rest.
    EXPECT_EQ(label.Rotation(), 0);
    RunFor(0.28s);
    EXPECT_LT(label.Rotation(), -5);
    RunFor(0.6s);
    EXPECT_NEAR(label.Rotation(), 0, 0.01);
}

TEST_F(RewardWidgets, ALocaliserLooksOnlyInItsOwnSheet) {
    auto& localizer = Show<TextLabelLocalizer>(R"(Label {
        id: textLabel; text: "Okay"
        Script { name: "TextLabelLocalizer"; property string locKey: "ok" }
    })");
    RunFor(0.1s);
    // The script names no sheet, so it looks in Embedded, which lacks the key. The label keeps its
    // own text.
    EXPECT_TRUE(TookError("invalid loc sheet / loc key (Embedded/ok)"));
    EXPECT_EQ(Texts(localizer), "Okay");

    localizer.LocSheet = LocalizationSheet::General;
    // The General sheet does have this key, with the text "OK". That differs from the label's
    // "Okay", so CreateLoc refuses and reports the text it found.
    EXPECT_EQ(Await(localizer.CreateLoc()), "FAIL: locSheet / locKey already exists with different text: OK");
}

} // namespace
} // namespace glimmer::test
