/*
 * Builds the messages by which developer tools change a player, and passes a received one to
 * AdminManager. The factories end in Build, which puts name, text and numbers into the
 * general-purpose fields of one message type. Counter changes and resource grants have action
 * types of their own, while the other named helpers go through DevAction, where the name selects
 * the work. What a number means thus depends on the action, and sender and handler must agree on
 * the position of each argument.
 */
#include "commands/admin/AdminCommand.h"

#include "commands/Command.h"
#include "commands/admin/AdminManager.h"

namespace glimmer {
namespace {

// Arguments that a caller leaves out keep the defaults of DevActionArgs, so they travel as 0 or
// empty text. Name goes to the first string field and Text to the second.
game::PlayerCommand Build(game::AdminActionType type, const AdminCommand::DevActionArgs& args) {
    game::AdminCommand command;
    command.set_action_type(type);
    command.set_string_argument(args.Name);
    command.set_int_argument(args.Argument);
    command.set_int_argument2(args.Argument2);
    command.set_string_argument2(args.Text);
    command.set_long_argument(args.LongArgument);
    return InEnvelope(std::move(command));
}

CommandResult Execute(const game::AdminCommand& command, CommandContext& context) {
    return AdminManager::ProcessAdminCommand(command, context);
}
GLIMMER_COMMAND(AdminCommand);

} // namespace

game::PlayerCommand AdminCommand::Create(game::AdminActionType actionType) {
    return Build(actionType, {});
}

game::PlayerCommand AdminCommand::TestCounter(const CounterArgs& args) {
    return Build(game::AdminActionTypeTestCounter, {.Name = args.CounterName, .Argument = args.Amount});
}

// The resource goes in the first number and the amount in the second. ProcessGrantResource reads
// them in that order, so swapping them would grant the wrong resource.
game::PlayerCommand AdminCommand::ResourceGrant(const ResourceArgs& args) {
    return Build(game::AdminActionTypeGrantResource, {.Argument = args.ResourceEtid, .Argument2 = args.Amount});
}

game::PlayerCommand AdminCommand::SetCounter(const CounterArgs& args) {
    return Build(game::AdminActionTypeSetCounter, {.Name = args.CounterName, .Argument = args.Amount});
}

// The name is compared exactly, including case, with the table in AdminManager, so renaming an
// action means changing both sides.
game::PlayerCommand AdminCommand::DevAction(const DevActionArgs& args) {
    return Build(game::AdminActionTypeDevAction, args);
}

game::PlayerCommand AdminCommand::ResetDailyBonus() {
    return DevAction({.Name = "ResetDailyBonus"});
}

game::PlayerCommand AdminCommand::SetDailyPuzzleScore(const DailyPuzzleScoreArgs& args) {
    return DevAction({.Name = "DailyPuzzleScore", .Argument = args.DailyLevelId, .Argument2 = args.ScoreCount});
}

// The amount is added to the stored offset, so 2 followed by -1 leaves the puzzle 1 ahead of where
// it began.
game::PlayerCommand AdminCommand::AdvanceDailyPuzzle(int amt) {
    return DevAction({.Name = "AdvanceDailyPuzzle", .Argument = amt});
}

game::PlayerCommand AdminCommand::ToggleLetterCheat() {
    return DevAction({.Name = "ToggleLetterCheat"});
}

game::PlayerCommand AdminCommand::ZeroCoins() {
    return DevAction({.Name = "ZeroCoins"});
}

// Unlike ResourceGrant, this names the final balance: with 30 held, an amount of 100 ends at 100
// here and at 130 there.
game::PlayerCommand AdminCommand::SetResource(const ResourceArgs& args) {
    return DevAction({.Name = "SetResource", .Argument = args.ResourceEtid, .Argument2 = args.Amount});
}

game::PlayerCommand AdminCommand::SkipFtue() {
    return DevAction({.Name = "SkipFtue"});
}

game::PlayerCommand AdminCommand::CompleteFirstLessons() {
    return DevAction({.Name = "CompleteFirstLessons"});
}

// The text takes the second string field because the action's name occupies the first.
game::PlayerCommand AdminCommand::SendPushNotificationToSelf(const std::string& text) {
    return DevAction({.Name = "PushNotifToSelf", .Text = text});
}

game::PlayerCommand AdminCommand::SendBulkPushNotificationsToSelf() {
    return DevAction({.Name = "PushBulkNotifToSelf"});
}

game::PlayerCommand AdminCommand::LoadTestImages() {
    return DevAction({.Name = "LoadTestImages"});
}

// The event id is 64 bits wide and so takes the long argument; the int fields could cut it short.
game::PlayerCommand AdminCommand::DuelJourneyBoss(const DuelJourneyBossArgs& args) {
    return DevAction({.Name = "DuelJourneyBoss", .Argument = args.LevelCount, .LongArgument = args.EventId});
}

// The message has no boolean field in use here, so a win travels as 1 and a loss as 0.
game::PlayerCommand AdminCommand::MoveWinStreak(bool matchWon) {
    return DevAction({.Name = "MoveWinStreak", .Argument = matchWon ? 1 : 0});
}

game::PlayerCommand AdminCommand::ResetFeatureUnlocks() {
    return DevAction({.Name = "ResetFeatureUnlocks"});
}

game::PlayerCommand AdminCommand::AddAlbumStars(const AlbumStarsArgs& args) {
    return DevAction({.Name = "AddAlbumStars", .Argument = args.AlbumEventEtid, .Argument2 = args.Stars});
}

game::PlayerCommand AdminCommand::RaceModeTestScores() {
    return DevAction({.Name = "RaceModeTestScores"});
}

// The season is the key of the one reward entry that is erased; other seasons keep theirs.
game::PlayerCommand AdminCommand::ClearLeagueSeasonRewards(int season) {
    return DevAction({.Name = "ClearLeagueSeasonRewards", .Argument = season});
}

} // namespace glimmer
