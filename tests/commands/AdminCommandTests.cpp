/*
 * Runs admin commands on the test player and checks the record and balances that they leave. State
 * is prepared through Record(), a factory of AdminCommand builds the command, and DevAction picks
 * its action by a name given as text. Refusal serves where the error text of the answer matters,
 * TakeErrors where an action logs errors. The last test stands apart and covers only the dummy
 * file store.
 */
#include "commands/admin/AdminCommand.h"

#include "base/ServiceLocator.h"
#include "commands/admin/AdminManager.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "services/storage/S3Manager.h"
#include "support/game/CommandTest.h"

#include <google/protobuf/util/message_differencer.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

class AdminCommands : public CommandTest {
protected:
    // A constructor body runs after the base class is built and before the test body, so the admin
    // service is in place for the first command.
    AdminCommands() { ServiceLocator::Admin.Emplace(); }
};

TEST_F(AdminCommands, ABalanceIsSetWhateverItWas) {
    // Starting from zero makes the sums certain: the grant gives 0 + 80 = 80, and setting 50 then
    // has to lower the balance, where adding would give 130.
    Run(AdminCommand::ZeroCoins());
    Run(AdminCommand::ResourceGrant({.ResourceEtid = KnownETs::Coins, .Amount = 80}));
    EXPECT_EQ(Player().GetCoins(Now()), 80);
    Run(AdminCommand::SetResource({.ResourceEtid = KnownETs::Coins, .Amount = 50}));
    EXPECT_EQ(Player().GetCoins(Now()), 50);

    Run(AdminCommand::DevAction({.Name = "AddExpiringSwaps"}));
    // The value has to end at exactly 1 whatever the action before added, so those swaps must not
    // remain on top of the amount set.
    Run(AdminCommand::SetResource({.ResourceEtid = KnownETs::ResourceSwap, .Amount = 1}));
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSwap, Now()), 1);
}

TEST_F(AdminCommands, StatisticsAreFilledWhereTheyFallShort) {
    Record().mutable_player_stats()->add_total_rounds_by_index(3);
    Record().add_recent_days_turns_played(1);
    Run(AdminCommand::DevAction({.Name = "AddTurnsPlayed"}));
    Run(AdminCommand::SkipFtue());
    Run(AdminCommand::DevAction({.Name = "DailyAvgTurns", .Argument = 7}));
    // The first index goes from 3 to 15 and four new ones appear with 12: each of the five gained
    // 12 rounds, and the list grew to hold them.
    EXPECT_THAT(Record().player_stats().total_rounds_by_index(), ElementsAre(15, 12, 12, 12, 12));
    // The single day on record, with 1 turn, is overwritten with 7 as well, and the list is
    // extended to ten days.
    EXPECT_THAT(Record().recent_days_turns_played(), testing::ElementsAreArray(std::vector(10, 7)));
    EXPECT_EQ(Record().ftue_matches_played(), 2);
}

TEST_F(AdminCommands, OnlyAnUnknownTypeIsRefused) {
    EXPECT_EQ(Refusal(AdminCommand::Create(game::AdminActionTypeUnknown)), "Unknown action type Unknown");
    // An empty text means that the command was accepted.
    EXPECT_EQ(Refusal(AdminCommand::SetDailyPuzzleScore({.DailyLevelId = 1, .ScoreCount = 2})), "");
    // Without a progression in the record there is nothing to advance, and neither this command
    // nor the score before it may create one.
    Run(AdminCommand::AdvanceDailyPuzzle(1));
    EXPECT_FALSE(Record().has_daily_puzzle_progression());
}

TEST_F(AdminCommands, TheFreeChestNamesTheTicketItGives) {
    const int tickets = Player().GetResourceValue(KnownETs::ResourceSkipIts, Now());
    const CommandResult result = Run(AdminCommand::DevAction({.Name = "FreeChest"}));
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSkipIts, Now()), tickets + 1);
    // The balance alone is not enough: the result must also list the ticket, as its one and only
    // grant.
    ASSERT_EQ(result.generic_grants_command_result().grants_size(), 1);
    const game::Grant& ticket = result.generic_grants_command_result().grants(0);
    EXPECT_EQ(ticket.grant_subject_id(), KnownETs::ResourceSkipIts);
    EXPECT_EQ(ticket.grant_amount(), 1);
}

TEST_F(AdminCommands, TheLetterCheatTogglesBackToOff) {
    Run(AdminCommand::ToggleLetterCheat());
    EXPECT_EQ(Player().GetCounterValue("letter_cheat"), 1);
    Run(AdminCommand::ToggleLetterCheat());
    EXPECT_EQ(Player().GetCounterValue("letter_cheat"), 0);
}

TEST_F(AdminCommands, DeveloperActionsChangeOnlyTheirOwnRecords) {
    // The offset of 2 is later advanced by -3 and ends at -1, so it is not held at zero. On the
    // maps below, operator[] inserts a default entry, which gives the clearing commands something
    // to remove.
    Record().mutable_daily_puzzle_progression()->set_admin_date_offset(2);
    (*Record().mutable_league_rewards())[7];
    (*Record().mutable_league_rewards())[8];
    (*Record().mutable_daily_bonus())[1];
    // Both balances are noted before the commands run because the inline resource action adds to
    // them: 5 gems and 1 swap.
    const int gemsEtid = Player().GetEntityTemplateByNameThisIsExpensive("e_resource_gems")->entity_template_id();
    const int gems = Player().GetResourceValue(gemsEtid, Now());
    const int swaps = Player().GetResourceValue(KnownETs::ResourceSwap, Now());

    Run(AdminCommand::AdvanceDailyPuzzle(-3));
    Run(AdminCommand::ClearLeagueSeasonRewards(7));
    // Season 9 has no entry, so clearing it must leave season 8 in place.
    Run(AdminCommand::ClearLeagueSeasonRewards(9));
    Run(AdminCommand::ResetDailyBonus());
    Run(AdminCommand::DevAction({.Name = "CreateFakeAdjustId", .Argument = 5, .Text = "first"}));
    // The same key, 5, is used twice: the later text replaces the earlier one.
    Run(AdminCommand::DevAction({.Name = "CreateFakeAdjustId", .Argument = 5, .Text = "second"}));
    Run(AdminCommand::DevAction({.Name = "HardBotMatchCooldown"}));
    Run(AdminCommand::DevAction({.Name = "AddWeeklyWins"}));
    Run(AdminCommand::DevAction({.Name = "TestInlineResource"}));
    Run(AdminCommand::AddAlbumStars({.AlbumEventEtid = 4242, .Stars = 250}));
    // The first call creates the album's state and the second adds to it: 250 + 5 = 255.
    Run(AdminCommand::AddAlbumStars({.AlbumEventEtid = 4242, .Stars = 5}));
    // This is a copy, so the two commands that follow cannot alter it. It has to be taken after
    // all the changes checked below, or the final comparison would fail.
    const game::Player before = Record();
    Run(AdminCommand::DevAction({.Name = "addweeklywins"}));
    Run(AdminCommand::SetDailyPuzzleScore({.DailyLevelId = 1, .ScoreCount = 2}));

    EXPECT_EQ(Record().daily_puzzle_progression().admin_date_offset(), -1);
    EXPECT_THAT(Record().league_rewards(), testing::ElementsAre(testing::Key(8)));
    EXPECT_TRUE(Record().daily_bonus().empty());
    EXPECT_THAT(Record().rewarded_dev_faked_adjust_ids(), testing::ElementsAre(testing::Pair(5, "second")));
    EXPECT_EQ(Record().games_since_hard_bot_match(), 10);
    EXPECT_EQ(Record().daily_leaderboard_state().num_weekly_wins(), 5);
    EXPECT_EQ(Player().GetResourceValue(gemsEtid, Now()), gems + 5);
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSwap, Now()), swaps + 1);
    const game::AlbumEventState& album = Record().album_state().album_event_states().at(4242);
    EXPECT_EQ(album.stars_for_exchange_amount(), 255);
    EXPECT_EQ(ToDateTime(album.next_album_pack_wheel_spin_available_time()), Now()) << "a new state's spin is due";
    EXPECT_EQ(_sandbox.TakeErrors("Process"), 1);
    EXPECT_EQ(_sandbox.TakeErrors("e_resource_gems x5"), 1);
    EXPECT_EQ(_sandbox.TakeErrors("e_resource_swap x1"), 1);
    // A name is matched as written, and one that names no action changes nothing.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(Record(), before));
}

TEST_F(AdminCommands, TheDummyFileStoreKeepsNothing) {
    const auto store = std::make_shared<DummyS3Manager>();
    EXPECT_TRUE(Await(store->Upload("a", "b")));
    // Get itself does not throw; the error comes out when its task is awaited, although the upload
    // of the same key reported success.
    const auto read = store->Get("a");
    EXPECT_THROW(Await(read), std::logic_error);
}

} // namespace
} // namespace glimmer::test
