#include "support/game/UITest.h"
#include "ui/events/EventDialogs.h"
#include "ui/events/EventGameEndOverlay.h"
#include "ui/events/EventLeaderboardCell.h"
#include "ui/events/EventRewardTier.h"
#include "ui/events/EventScreens.h"
#include "ui/events/EventsTab.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

constexpr int64_t Me = 900;

game::BaseEventReward Band(int minRank, int maxRank) {
    game::BaseEventReward reward;
    reward.set_min_rank(minRank);
    reward.set_max_rank(maxRank);
    return reward;
}

std::vector<game::BaseEventReward> Bands(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<game::BaseEventReward> bands;
    for (const auto& [first, last] : ranges) {
        bands.push_back(Band(first, last));
    }
    return bands;
}

/// A board of `count` players, the first place first; the player at `myPlace` (from 1) is me.
std::vector<EventLeaderboardMember> Board(int count, int myPlace = 0) {
    std::vector<EventLeaderboardMember> members;
    for (int place = 1; place <= count; ++place) {
        EventLeaderboardMember member;
        member.PlayerId = place == myPlace ? Me : place;
        member.Rank = place - 1;
        member.Score = 1000 - place;
        members.push_back(member);
    }
    return members;
}

/// Each row as "H4-10" for a header with its band, "H-" for the one without, or "P3" for the player of a place,
/// with its type for podium rows ("P1/2").
std::vector<std::string> Describe(const BaseEventScreenView::Results& results) {
    std::vector<std::string> rows;
    for (const auto& row : results.Rows) {
        if (const auto* header = dynamic_cast<const BaseEventResultHeaderCellData*>(row.get())) {
            rows.push_back(
                header->Reward ? fmt::format("H{}-{}", header->Reward->min_rank(), header->Reward->max_rank()) : "H-");
        } else if (const auto* member = dynamic_cast<const BaseEventResultLeaderboardCellData*>(row.get())) {
            const int place = member->LeaderboardCellData->Record.Rank + 1;
            rows.push_back(row->Type == BaseEventScreenView::CellType::LeaderboardPlayer
                               ? fmt::format("P{}", place)
                               : fmt::format("P{}/{}", place, row->Type));
        }
    }
    return rows;
}

BaseEventScreenView::Results Build(const std::vector<game::BaseEventReward>& bands,
                                   const std::vector<EventLeaderboardMember>& members) {
    // Headers are half as high as a player's row, so that the scroll position shows which rows lie above mine.
    return BaseEventScreenView::BuildResults(bands, members, nullptr, Me, [](int type) {
        return type == BaseEventScreenView::CellType::RewardTierHeader ? 50.0f : 100.0f;
    });
}

/// On the real texts, in English.
using EventViewRules = UITest;

const auto StandardBands = Bands({{1, 1}, {2, 2}, {3, 3}, {4, 10}});

TEST_F(EventViewRules, ResultsListEveryPlaceOfTheBoardUnderItsBand) {
    // Two players: the third place's band ends the list.
    EXPECT_THAT(Describe(Build(StandardBands, Board(2))), ElementsAre("P1/2", "P2/3"));
    // Twelve: the podium, the fourth to tenth under their band, the rest under a header of their own, down to the
    // last place.
    EXPECT_THAT(
        Describe(Build(StandardBands, Board(12))),
        ElementsAre("P1/2", "P2/3", "P3/4", "H4-10", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "H-", "P11", "P12"));
    // A board that ends inside a band lists its last place, as it ends with the first place of a band.
    EXPECT_THAT(Describe(Build(StandardBands, Board(7))),
                ElementsAre("P1/2", "P2/3", "P3/4", "H4-10", "P4", "P5", "P6", "P7"));
    EXPECT_THAT(Describe(Build(StandardBands, Board(4))), ElementsAre("P1/2", "P2/3", "P3/4", "H4-10", "P4"));
    // A band from the first to the third place lists its last place, as the third.
    EXPECT_THAT(Describe(Build(Bands({{1, 3}}), Board(5))), ElementsAre("P3/4"));
    EXPECT_THAT(Describe(Build(StandardBands, {})), ElementsAre());
}

TEST_F(EventViewRules, ResultsStartScrolledToMyRowOrElseAtTheTop) {
    // Above my twelfth place: three podium rows, two headers and eight players.
    EXPECT_FLOAT_EQ(Build(StandardBands, Board(12, 12)).ScrollTo, (3 * 100 + 2 * 50 + 8 * 100) / 1300.0f);
    EXPECT_FLOAT_EQ(Build(StandardBands, Board(12, 1)).ScrollTo, 0);
    EXPECT_FLOAT_EQ(Build(StandardBands, Board(12)).ScrollTo, 0);
    // Nothing listed, so no height to divide.
    const float empty = Build(StandardBands, {}).ScrollTo;
    EXPECT_FALSE(std::isnan(empty));
    EXPECT_EQ(empty, 0);
}

TEST_F(EventViewRules, EventRewardTierNamesSinglePlacesAndRanges) {
    EXPECT_EQ(BaseEventRewardTier::RankText(Band(2, 2)), "2nd");
    EXPECT_EQ(BaseEventRewardTier::RankText(Band(1, 3)), "3rd");
    EXPECT_EQ(BaseEventRewardTier::RankText(Band(4, 10)), "4th - 10th");
    EXPECT_EQ(BaseEventRewardTier::RankText(Band(21, 50)), "21st - 50th");
}

// A row whose layout keeps an image for the prize draws the prize's icon in it, one icon for the row it shows.
TEST_F(EventViewRules, ABoardRowWithAnImageForThePrizeDrawsTheIconOfItsPlaceInIt) {
    GameObject& view = ShowLayout(R"(Item {
        width: 900; height: 150
        property bool prizes: true
        Script { name: "EventLeaderboardCell" }
        Item { id: rewardState; anchors.fill: parent
            Item { id: rewardContainer; width: 80; height: 80 }
            Item { id: rewardImage; width: 80; height: 80 }
        }
    })");
    const auto event = std::make_shared<EventInstance>();
    for (const auto& [place, icon] : {std::pair(0, "UI/Events/Prizes/GoldChest"), {1, "UI/Events/Prizes/Gems"}}) {
        EventRewardTier tier;
        tier.StartThreshold = tier.EndThreshold = place;
        tier.IconPrefab = icon;
        tier.Rewards.emplace_back().set_grant_amount(40);
        event->Configuration.Rewards.PrizeTiers.push_back(tier);
    }
    const auto show = [&](int rank) {
        auto row = std::make_shared<EventLeaderboardCellData>();
        row->Record = {.PlayerId = 5 + rank, .Rank = rank, .Score = 100 - rank};
        row->LoadedProfile = PlayerProfile::Parse({{"PlayerId", 5 + rank}, {"ScreenName", "Ann"}});
        row->Event = event;
        view.GetComponent<EventLeaderboardCell>()->RenderPersonalPerformance(row);
        RunFrames();
    };
    show(0);
    ASSERT_EQ(Find("rewardImage", view)->Children().size(), 1);
    EXPECT_EQ(Find("rewardImage", view)->Children().front()->Name(), "GoldChest");
    EXPECT_TRUE(Find("rewardContainer", view)->Children().empty()) << "nothing is made beside the image";
    show(1);
    ASSERT_EQ(Find("rewardImage", view)->Children().size(), 1) << "the next row's icon replaces the last one's";
    EXPECT_EQ(Find("rewardImage", view)->Children().front()->Name(), "Gems");
}

TEST_F(EventViewRules, EventGameEndOverlayAddsTheGameToMyStandingInTheEvent) {
    using Totals = EventGameEndOverlay::Totals;
    const std::vector<int> members{500, 950};
    EXPECT_EQ(EventGameEndOverlay::ComputeTotals(1200, 1500, {}, false), (Totals{1500, 2700, 1200}));
    EXPECT_EQ(EventGameEndOverlay::ComputeTotals(1800, 1500, {}, false), (Totals{1800, 3300, 1800}));
    // Without my row on the board, the game stands alone.
    EXPECT_EQ(EventGameEndOverlay::ComputeTotals(1200, std::nullopt, members, true), (Totals{1200, 1200, 1200}));
    // A team event's best is the board's, or the game when it beats them all.
    EXPECT_EQ(EventGameEndOverlay::ComputeTotals(800, 500, members, true).TeamBest, 950);
    EXPECT_EQ(EventGameEndOverlay::ComputeTotals(800, 500, std::vector<int>{500, 700}, true).TeamBest, 800);
    EXPECT_EQ(EventGameEndOverlay::ComputeTotals(800, 500, members, false).TeamBest, 800);
}

std::shared_ptr<EventsTabCellData> Row(EventsTabCellType type, bool isActive) {
    auto row = std::make_shared<EventsTabCellData>();
    row->Type = static_cast<int>(type);
    row->IsActive = isActive;
    row->EventInstanceId = static_cast<int>(type) * 10 + (isActive ? 1 : 0);
    return row;
}

std::vector<std::string> Describe(const std::vector<std::shared_ptr<EventsTabCellData>>& rows) {
    std::vector<std::string> described;
    for (const auto& row : rows) {
        described.push_back(row->Kind() == EventsTabCellType::Header ? row->HeaderText
                                                                     : fmt::format("{}", row->EventInstanceId));
    }
    return described;
}

TEST_F(EventViewRules, EventsTabSortsRunningEventsFirstAndPutsTheHeadersIn) {
    using enum EventsTabCellType;
    std::vector rows{Row(TotalScoreEvent, false), Row(HighScoreEvent, false), Row(TotalScoreEvent, true),
                     Row(HighScoreEvent, true)};
    std::ranges::stable_sort(rows, [](const auto& a, const auto& b) { return EventsTabContent::SortEvents(*a, *b); });
    EventsTabContent::AddHeaders(rows, /*anyActiveEvent=*/true);
    EXPECT_THAT(Describe(rows), ElementsAre("Running now", "31", "41", "Finished", "30", "40"));

    std::vector<std::shared_ptr<EventsTabCellData>> none;
    EventsTabContent::AddHeaders(none, false);
    EXPECT_THAT(Describe(none), ElementsAre("No events right now. New ones hop in soon!"));

    // Only past events: no header for what runs.
    std::vector past{Row(HighScoreEvent, false)};
    EventsTabContent::AddHeaders(past, false);
    EXPECT_THAT(Describe(past), ElementsAre("Finished", "30"));
}

TEST_F(EventViewRules, SoloEventDetailsDialogFillsItsBarWithinItsBounds) {
    EXPECT_FLOAT_EQ(*SoloEventDetailsDialog::ThresholdFill(250, 1000), 0.25f);
    EXPECT_FLOAT_EQ(*SoloEventDetailsDialog::ThresholdFill(1500, 1000), 1);
    EXPECT_FALSE(SoloEventDetailsDialog::ThresholdFill(10, 0));
}

} // namespace
} // namespace glimmer::test
