#include "ui/leaderboards/DailyLeaderboardViews.h"
#include "ui/leaderboards/LeaderboardDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

// Level on points, rows stand as the service ranks them, whoever looks: so the order is the same on every screen.
TEST(LeaderboardOrder, LevelScoresKeepTheServicesOrderWhoeverLooks) {
    // The friends' board ranks from the profiles: ties by the smaller id.
    std::vector<LeaderboardRecord> friends{{.PlayerId = 30, .Score = 8},
                                           {.PlayerId = 10, .Score = 8},
                                           {.PlayerId = 20, .Score = 9},
                                           {.PlayerId = 40, .Score = 8}};
    std::ranges::stable_sort(friends, &LeaderboardDialog::SortFriendsByProgressionScore);
    std::vector<int64_t> ids;
    std::ranges::transform(friends, std::back_inserter(ids), &LeaderboardRecord::PlayerId);
    EXPECT_THAT(ids, ElementsAre(20, 10, 30, 40));

    // The week's neighbourhood is sorted from its last row up and read from the top: the service's places hold.
    std::vector<LeaderboardRecord> around{{.PlayerId = 5, .Score = 8, .Position = 41},
                                          {.PlayerId = 7, .Score = 8, .Position = 40},
                                          {.PlayerId = 3, .Score = 6, .Position = 43},
                                          {.PlayerId = 9, .Score = 8, .Position = 42}};
    std::ranges::sort(around, &DailyLeaderboardDialogTabContent::SortLeaderboardRecord);
    std::vector<int32_t> places;
    std::ranges::transform(around.rbegin(), around.rend(), std::back_inserter(places), &LeaderboardRecord::Position);
    EXPECT_THAT(places, ElementsAre(40, 41, 42, 43));
}

} // namespace
} // namespace glimmer::test
