#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

/// Lets the developer tools change the player directly.
namespace glimmer::AdminCommand {

game::PlayerCommand Create(game::AdminActionType actionType);

struct CounterArgs {
    std::string CounterName;
    /// What `TestCounter` adds, or what `SetCounter` stores.
    int Amount = 0;
};
game::PlayerCommand TestCounter(const CounterArgs& args);
game::PlayerCommand SetCounter(const CounterArgs& args);

struct ResourceArgs {
    int ResourceEtid = 0;
    /// What `ResourceGrant` adds, or the balance that `SetResource` leaves.
    int Amount = 0;
};
game::PlayerCommand ResourceGrant(const ResourceArgs& args);

/// One of the actions that `AdminManager` knows by name. Any other name succeeds and changes nothing.
struct DevActionArgs {
    std::string Name;
    int Argument = 0;
    int Argument2 = 0;
    std::string Text;
    std::int64_t LongArgument = 0;
};
game::PlayerCommand DevAction(const DevActionArgs& args);

struct DailyPuzzleScoreArgs {
    int DailyLevelId = 0;
    int ScoreCount = 0;
};
game::PlayerCommand ResetDailyBonus();
game::PlayerCommand SetDailyPuzzleScore(const DailyPuzzleScoreArgs& args);
game::PlayerCommand AdvanceDailyPuzzle(int amt);
game::PlayerCommand ToggleLetterCheat();
game::PlayerCommand ZeroCoins();
game::PlayerCommand SetResource(const ResourceArgs& args);
game::PlayerCommand SkipFtue();
/// Marks done every lesson of the first games, of the lobby after them and of the chest.
game::PlayerCommand CompleteFirstLessons();
game::PlayerCommand SendPushNotificationToSelf(const std::string& text);
game::PlayerCommand SendBulkPushNotificationsToSelf();
game::PlayerCommand LoadTestImages();

/// The journey on show, as the journey manager knows it.
struct DuelJourneyBossArgs {
    std::int64_t EventId = 0;
    int LevelCount = 0;
};
/// Takes the journey on show to its boss, unclaimed, with three lives. Nothing without a journey.
game::PlayerCommand DuelJourneyBoss(const DuelJourneyBossArgs& args);
game::PlayerCommand ClearLeagueSeasonRewards(int season);
/// Forgets which features were announced and logged as unlocked, so that each is announced again.
game::PlayerCommand ResetFeatureUnlocks();
/// Moves my win streak as a won or lost match would. Nothing without statistics.
game::PlayerCommand MoveWinStreak(bool matchWon);
/// Puts my race a point from its last turn, at 3 after 2. Nothing without a race.
game::PlayerCommand RaceModeTestScores();

struct AlbumStarsArgs {
    int AlbumEventEtid = 0;
    int Stars = 0;
};
/// Adds stars to trade in the album event's state, which it makes when I have none.
game::PlayerCommand AddAlbumStars(const AlbumStarsArgs& args);

} // namespace glimmer::AdminCommand
