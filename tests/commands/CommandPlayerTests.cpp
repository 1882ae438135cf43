/*
 * Runs four commands on a second player while another one is active, and checks that only the
 * second is charged or paid. Each case supplies templates, a preparation step, a command and the
 * coins expected afterwards. OtherPlayer builds a fresh player from the templates, and RunOn finds
 * the command's executor in the registered table and awaits it directly, without the queue. The
 * active player's record is compared as JSON before and after.
 */
#include "commands/CommandTable.h"
#include "commands/economy/ShopCommands.h"
#include "commands/social/SocialCommands.h"
#include "common/ProtoJson.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "events/Envelope.h"
#include "meta/temple/TempleCommands.h"
#include "player/RandomManager.h"
#include "support/Stepping.h"
#include "support/game/CommandTest.h"
#include "support/game/TestContent.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

constexpr std::int64_t OtherId = 4712;
constexpr int StartingCoins = 100;

/// A command runs on the player it is given, which need not be the one being played (a backend serves many, and a
/// content update gives the next start other templates): what it reads, charges and grants is that player's.
class CommandPlayerTest : public test::CommandTest {
protected:
    /// A second player, on the game's content changed by `templates`, with coins of its own.
    static std::shared_ptr<glimmer::Player> OtherPlayer(const std::vector<std::string>& templates) {
        auto other = glimmer::Player::Create(Now(), OtherId);
        other->Init(test::TestContent::With(templates), Now());
        other->InitializeExperiments({});
        // MergeFrom adds the wallet to the record that Init left instead of replacing that record.
        // The doubled braces are escapes of fmt, so the text becomes a wallet with one entry, the
        // coins' id with 100.
        other->Record().MergeFrom(
            ParseProtoJson<game::Player>(fmt::format(R"({{"wallet": {{"{}": {}}}}})", KnownETs::Coins, StartingCoins)));
        return other;
    }

    /// Runs the command on `player` as the pipeline runs it, whoever is being played.
    static CommandResult RunOn(glimmer::Player& player, const game::PlayerCommand& command) {
        // The clock is read once, so the player's command time and the time in the context are the
        // same.
        const DateTime now = Now();
        player.SetCommandTime(now);
        CommandContext context{{}, player, now, command, game::PlayerCommandBatch::default_instance()};
        // A named object lives until the function returns, so it spans the whole awaited run; an
        // unnamed temporary would be gone before the command starts. It is given the record of the
        // player passed in, not the active one's.
        const CommandDraws drawing(player.Record());
        return test::Await(CommandTable::Registered().Find(command).Execute(*Envelope::Content(command), context));
    }
};

TEST_F(CommandPlayerTest, ACommandReadsChargesAndPaysThePlayerItRunsOnAndLeavesTheActiveOneAlone) {
    struct Case {
        std::string Name;
        std::vector<std::string> Content;
        std::function<void(glimmer::Player&)> Prepare;
        game::PlayerCommand Command;
        /// The other player's coins afterwards.
        int Coins;
    };
    // Each case has its own amount, written in the second player's templates, so the final coins
    // tell whether that content was read: 100 - 7 = 93, 100 + 3 = 103, 100 - 5 = 95 and 100 + 37 =
    // 137. The video chest also needs its last use set 120 seconds back, beyond the cool-down of
    // 60 seconds in its template.
    const std::vector<Case> cases{
        {"paid shop chest at its price",
         {R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {"turnProgressChest": {
             "shopPaidChest": {"chestType": "wood", "shopCost": 7, "grants": []}}}})"},
         [](glimmer::Player&) {},
         ShopChestCommand::Create({.IsRv = false, .IsRoulette = false}),
         StartingCoins - 7},
        {"video chest after its short cool-down",
         {R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {"turnProgressChest": {
             "shopRvChest": {"chestType": "wood", "shopRvCooldownSeconds": 60, "grants": [
                 {"grantType": "ResourceGrant", "grantAmount": 3, "grantSubjectId": 92653}]}}}})"},
         [](glimmer::Player& other) {
             *other.Record().mutable_cosmetics_state()->mutable_last_shop_chest_rv() =
                 ToTimestamp(Now() - TimeSpan::FromSeconds(120));
         },
         ShopChestCommand::Create({.IsRv = true, .IsRoulette = false}),
         StartingCoins + 3},
        {"team founded at its cost",
         {fmt::format(R"({{"entityTemplateId": {}, "components": {{"globalTuning": {{"teams": {{"teamCreateCost":
             {{"requirementType": "ResourceRequirement", "checkSubjectId": {}, "checkAmount": 5}}}}}}}}}})",
                      KnownETs::GlobalTuningEtid, KnownETs::Coins)},
         [](glimmer::Player&) {},
         RecordTeamCreatedCommand::Create(),
         StartingCoins - 5},
        {"temple door with its rewards",
         {fmt::format(R"({{"entityTemplateId": {}, "components": {{"temple": {{"templeConfigs": [
             {{"rewards": [{{"grantType": "ResourceGrant", "grantAmount": 37, "grantSubjectId": {}}}]}}]}}}}}})",
                      KnownETs::FeatureTemple, KnownETs::Coins)},
         [](glimmer::Player&) {},
         TempleDoorCompleteCommand::Create(),
         StartingCoins + 37},
    };
    for (const Case& c : cases) {
        // The expectations below do not stop the loop, so a failing case leaves the others
        // running, and this trace tells which one failed.
        SCOPED_TRACE(c.Name);
        const std::shared_ptr<glimmer::Player> other = OtherPlayer(c.Content);
        c.Prepare(*other);
        // Taken anew for each case, just before the run. Comparing the serialised record catches a
        // change in other fields as well as in the coins.
        const std::string active = ToProtoJson(Record());
        const CommandResult result = RunOn(*other, c.Command);
        EXPECT_TRUE(result.successful()) << result.error_message();
        EXPECT_EQ(other->GetCoins(Now()), c.Coins);
        EXPECT_EQ(ToProtoJson(Record()), active) << "the active player changed";
    }
}

} // namespace
} // namespace glimmer
