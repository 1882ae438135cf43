#pragma once

#include "schema/player_command.pb.h"

#include <string>

/// Lets the developer tools change the player directly.
namespace glimmer::AdminCommand {

game::PlayerCommand Create(game::AdminActionType actionType);
game::PlayerCommand TestCounter(const std::string& counterName, int incrementBy);
game::PlayerCommand ResourceGrant(int entityTemplate, int incrementBy);
game::PlayerCommand SetCounter(const std::string& counterName, int newValue);

/// One of the actions that `AdminManager` knows by name. Any other name succeeds and changes nothing.
game::PlayerCommand DevAction(const std::string& name, int argument = 0, int argument2 = 0);

game::PlayerCommand ResetDailyBonus();
game::PlayerCommand SetDailyPuzzleScore(int dailyLevelId, int scoreCount);
game::PlayerCommand AdvanceDailyPuzzle(int amt);
game::PlayerCommand ToggleLetterCheat();
game::PlayerCommand ZeroCoins();
game::PlayerCommand SetResource(int resourceEtid, int amount);
game::PlayerCommand SkipFtue();
/// Marks done every lesson of the first games, of the lobby after them and of the chest.
game::PlayerCommand CompleteFirstLessons();
game::PlayerCommand SendPushNotificationToSelf(const std::string& text);
game::PlayerCommand SendBulkPushNotificationsToSelf();
game::PlayerCommand LoadTestImages();
game::PlayerCommand DuelJourneyBoss();
game::PlayerCommand ClearLeagueSeasonRewards(int season);

} // namespace glimmer::AdminCommand
