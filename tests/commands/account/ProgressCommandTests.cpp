/*
 * Checks commands that store a player's progress: messages and features seen, scripts completed
 * and marks lost on a level. Each test builds a command with a Create or Mark function, hands it
 * to Run, then reads the player or the record. Commands expected to fail go through Refusal, which
 * yields the message to compare.
 */
#include "commands/account/ProgressCommands.h"

#include "content/KnownETs.h"
#include "support/game/CommandTest.h"

namespace glimmer {
namespace {

using testing::ElementsAre;
using testing::Pair;

using ProgressCommandTest = test::CommandTest;

game::EntityTemplate TemplateWithId(int etid) {
    game::EntityTemplate entityTemplate;
    entityTemplate.set_entity_template_id(etid);
    return entityTemplate;
}

TEST_F(ProgressCommandTest, MarkersAreKeptOnceAndShowingsAreCounted) {
    for (int i = 0; i < 3; ++i) {
        // The ids run 9, 8, 9, so the third pass repeats the first and must leave the list at 9,
        // 8.
        Run(MarkMOTDSeenCommand::Create({.MotdId = 9 - i % 2}));
        Run(MarkGenericNewFeatureDialogSeenCommand::Create({.FeatureEntityTemplateId = 5}));
        Run(LogFeatureUnlockedCommand::Create({.FeatureEntityTemplateId = 6}));
    }

    EXPECT_THAT(Record().seen_motds(), ElementsAre(9, 8));
    const auto& features = Record().ftue_unlocking_features_state();
    EXPECT_THAT(features.new_dialog_seen_count_by_feature_etid(), ElementsAre(Pair(5, 3)));
    EXPECT_THAT(features.logged_unlocks_by_feature_etid(), ElementsAre(Pair(6, true)));
}

TEST_F(ProgressCommandTest, AScriptPaysOnceAndCompletesTheOthersWithoutTheirPay) {
    UseContent({R"({"entityTemplateId": 5, "components": {"uxscript": {
                    "completionGrants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 10}],
                    "onCompleteOtherUxScriptsToCompleteEtids": [6, 7], "onCompleteFlags": ["done"]}}})",
                R"({"entityTemplateId": 6, "components": {"uxscript": {
                    "completionGrants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 1}]}}})"});
    // The balance is read first so that only the gain counts. The flag starts at 4, so the 1
    // expected later shows that completion overwrites it.
    const int coins = Player().GetCoins(GameTime::Now());
    (*Record().mutable_flags())["done"] = 4;

    // Script 5 pays 10 once. A second payment would give 20, and script 6, already completed by 5,
    // would add its own 1.
    for (const int script : {5, 5, 6}) {
        Run(CompleteFTUEScriptCommand::Create(TemplateWithId(script)));
    }

    EXPECT_EQ(Player().GetCoins(GameTime::Now()), coins + 10);
    EXPECT_EQ(Player().GetFlag("done"), 1);
    EXPECT_TRUE(Player().IsUXScriptComplete(5) && Player().IsUXScriptComplete(6));
    EXPECT_FALSE(Player().IsUXScriptComplete(7));
    EXPECT_TRUE(TookError("Failed to find entity template by id 7"));
}

TEST_F(ProgressCommandTest, OnlyAScriptCanBeCompleted) {
    EXPECT_EQ(Refusal(CompleteFTUEScriptCommand::Create(TemplateWithId(7))), "Unknown entity template: 7");
    EXPECT_TRUE(TookError("Failed to find entity template by id 7"));
    // Coins has a template but no script component, so it passes the lookup and fails the next
    // check.
    EXPECT_EQ(Refusal(CompleteFTUEScriptCommand::Create(TemplateWithId(KnownETs::Coins))),
              "Entity template wasn't a ux script 92653");
    EXPECT_FALSE(Player().IsUXScriptComplete(KnownETs::Coins));
}

TEST_F(ProgressCommandTest, AnErrorTakesOneMarkFromAStartedLevel) {
    constexpr int Stage = 1;
    constexpr int Level = 2;
    UseContent({R"({"entityTemplateId": 1, "components": {"wordStage": {"stageId": 1}}})",
                R"({"entityTemplateId": 2, "components": {"wordLevelReference": {"levelId": 1}}})"});
    auto& player = Player();
    // Gives flawless, then sublime. The level state is dereferenced unchecked, so call this only
    // after StartLevel.
    const auto marks = [&] {
        return std::pair(player.GetLevelState(Level)->is_flawless(), player.GetLevelState(Level)->is_sublime());
    };
    // The level has not started yet, so this error must cost nothing: sublime is still true after
    // the next one.
    Run(MarkErrorCommand::MarkSublimeError(
        {.LevelId = Level, .LevelType = game::ProgressionLevelType, .DailyLevelId = 0}));
    player.StartLevel(player.RequireEntityTemplate(Level), player.StartStage(player.RequireEntityTemplate(Stage)),
                      GameTime::Now());

    Run(MarkErrorCommand::MarkFlawlessError(
        {.LevelId = Level, .LevelType = game::ProgressionLevelType, .DailyLevelId = 0}));
    EXPECT_EQ(marks(), std::pair(false, true));
    // The daily type with its own daily id still takes the mark from the level named by LevelId.
    Run(MarkErrorCommand::MarkSublimeError({.LevelId = Level, .LevelType = game::DailyLevelType, .DailyLevelId = 3}));
    EXPECT_EQ(marks(), std::pair(false, false));
}

} // namespace
} // namespace glimmer
