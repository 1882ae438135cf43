/*
 * Checks what a PlayerProfile makes of the data it is given: Parse reads the service's JSON,
 * ParseIfNecessary reads the client's meta into level and statistics, and the shown name and
 * picture follow from the fields. Bad input costs its own field or entry and may log an error, but
 * does not throw.
 */
#include "base/GameState.h"
#include "services/social/PlayerProfile.h"
#include "support/game/GameTest.h"
#include "support/game/Texts.h"

namespace glimmer::test {
namespace {

using PlayerProfileTest = GameTest;

TEST_F(PlayerProfileTest, BadContentTakesDefaultsOrIsSkipped) {
    UseEnglishTexts();
    // An id given as a string is not converted, so it stays at -1 and the profile is invalid. Of
    // the followers 5, 5, "7", 7.5 and 9, the repeat, the string and the fraction are skipped. A
    // deleted player's name gives way to a fixed text.
    const auto profile = PlayerProfile::Parse(ParseJson(R"({"PlayerId":"7","ScreenName":"Ann","IsDeleted":true,
        "FollowerPlayerIds":[5,5,"7",7.5,9],"DeviceTokens":[1,{"Platform":"Android","Token":"t"}],"LeagueRewards":[3]})"));
    EXPECT_EQ(profile->PlayerId, -1);
    EXPECT_FALSE(profile->IsValid());
    EXPECT_EQ(profile->ScreenName, "Former Player");
    EXPECT_THAT(profile->FollowerPlayerIds, testing::ElementsAre(5, 9));
    EXPECT_TRUE(profile->PushNotificationTokens.empty());
    EXPECT_TRUE(TookError("Token was missing device ID"));
    EXPECT_TRUE(profile->LeagueRewards.empty());
    EXPECT_TRUE(TookError("Attempted to parse league rewards, but what was provided wasn't an object"));
}

TEST_F(PlayerProfileTest, StatisticsSurviveAMetaWithoutThem) {
    PlayerProfile profile;
    // MatchStats is JSON within a string, so it is parsed in a second step.
    profile.ClientTrustedRawMeta = R"({"XpLevel":4,"MatchStats":"{\"gamesWon\":3}"})";
    profile.ParseIfNecessary();
    EXPECT_EQ(profile.PlayerStatistics.value().equipped_tile_etid(), -1);
    // Broken meta leaves the level at 4. An empty object is valid, so the level falls back to 1,
    // yet the statistics read earlier keep their 3 wins.
    profile.ParseIfNecessary("{broken");
    EXPECT_TRUE(TookError("Caught exception parsing client meta"));
    EXPECT_EQ(profile.XpLevel, 4);
    profile.ParseIfNecessary("{}");
    profile.ParseIfNecessary();
    EXPECT_EQ(profile.XpLevel, 1);
    EXPECT_EQ(profile.PlayerStatistics.value().games_won(), 3);
}

TEST_F(PlayerProfileTest, TheSuffixBeginsAtTheLastHash) {
    const auto profile = std::make_shared<PlayerProfile>();
    // Splitting at the first hash would colour "#B#12" instead of "#12". Without a hash the
    // coloured part is empty but its tags remain.
    for (const auto& [name, shown] : {std::pair{"A#B#12", "A#B<color=#FF0000>#12</color>"},
                                      {"Ann", "Ann<color=#FF0000></color>"},
                                      {"#7", "<color=#FF0000>#7</color>"}}) {
        profile->ScreenName = name;
        EXPECT_EQ(PlayerProfile::GetDisplayName(profile, true, Color{1, 0, 0}), shown);
    }
}

TEST_F(PlayerProfileTest, BeforeAPlayerIsLoadedAnUploadedPictureShowsOnceItHasAStamp) {
    ASSERT_FALSE(GameState::Player);
    PlayerProfile profile;
    profile.PlayerId = 12;
    profile.AvatarUrl = PlayerProfile::UploadedProfilePictureAvatarUrl;
    // IsMe has to cope with there being no player to compare with.
    EXPECT_FALSE(profile.IsMe());
    EXPECT_FALSE(profile.CanUseUploadedProfilePicture());
    profile.ProfilePictureTimestamp = 1;
    EXPECT_TRUE(profile.CanUseUploadedProfilePicture());
    // The stamp alone is not enough: two reports hide the picture again.
    profile.ProfilePictureReports = 2;
    EXPECT_FALSE(profile.CanUseUploadedProfilePicture());
}

} // namespace
} // namespace glimmer::test
