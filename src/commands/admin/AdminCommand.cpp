#include "commands/admin/AdminCommand.h"

#include "base/ServiceLocator.h"
#include "commands/Command.h"
#include "commands/admin/AdminManager.h"

namespace glimmer {
namespace {

game::PlayerCommand Build(game::AdminActionType type, const std::string& name, int argument, int argument2 = 0) {
    game::AdminCommand command;
    command.set_action_type(type);
    command.set_string_argument(name);
    command.set_int_argument(argument);
    command.set_int_argument2(argument2);
    return InEnvelope(std::move(command));
}

CommandResult Execute(const game::AdminCommand& command, CommandContext& context) {
    return ServiceLocator::Admin->ProcessAdminCommand(command, context);
}
GLIMMER_COMMAND(AdminCommand);

} // namespace

game::PlayerCommand AdminCommand::Create(game::AdminActionType actionType) {
    return Build(actionType, {}, 0);
}

game::PlayerCommand AdminCommand::TestCounter(const std::string& counterName, int incrementBy) {
    return Build(game::AdminActionTypeTestCounter, counterName, incrementBy);
}

game::PlayerCommand AdminCommand::ResourceGrant(int entityTemplate, int incrementBy) {
    return Build(game::AdminActionTypeGrantResource, {}, entityTemplate, incrementBy);
}

game::PlayerCommand AdminCommand::SetCounter(const std::string& counterName, int newValue) {
    return Build(game::AdminActionTypeSetCounter, counterName, newValue);
}

game::PlayerCommand AdminCommand::DevAction(const std::string& name, int argument, int argument2) {
    return Build(game::AdminActionTypeDevAction, name, argument, argument2);
}

game::PlayerCommand AdminCommand::ResetDailyBonus() {
    return DevAction("ResetDailyBonus");
}

game::PlayerCommand AdminCommand::SetDailyPuzzleScore(int dailyLevelId, int scoreCount) {
    return DevAction("DailyPuzzleScore", dailyLevelId, scoreCount);
}

game::PlayerCommand AdminCommand::AdvanceDailyPuzzle(int amt) {
    return DevAction("AdvanceDailyPuzzle", amt);
}

game::PlayerCommand AdminCommand::ToggleLetterCheat() {
    return DevAction("ToggleLetterCheat");
}

game::PlayerCommand AdminCommand::ZeroCoins() {
    return DevAction("ZeroCoins");
}

game::PlayerCommand AdminCommand::SetResource(int resourceEtid, int amount) {
    return DevAction("SetResource", resourceEtid, amount);
}

game::PlayerCommand AdminCommand::SkipFtue() {
    return DevAction("SkipFtue");
}

game::PlayerCommand AdminCommand::CompleteFirstLessons() {
    return DevAction("CompleteFirstLessons");
}

game::PlayerCommand AdminCommand::SendPushNotificationToSelf(const std::string& text) {
    game::PlayerCommand envelope = DevAction("PushNotifToSelf");
    envelope.mutable_admin()->set_string_argument2(text);
    return envelope;
}

game::PlayerCommand AdminCommand::SendBulkPushNotificationsToSelf() {
    return DevAction("PushBulkNotifToSelf");
}

game::PlayerCommand AdminCommand::LoadTestImages() {
    return DevAction("LoadTestImages");
}

game::PlayerCommand AdminCommand::DuelJourneyBoss() {
    return DevAction("DuelJourneyBoss");
}

game::PlayerCommand AdminCommand::ClearLeagueSeasonRewards(int season) {
    return DevAction("ClearLeagueSeasonRewards", season);
}

} // namespace glimmer
