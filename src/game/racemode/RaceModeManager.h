#pragma once

#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/racemode/RaceModeRules.h"
#include "schema/player_command.pb.h"

namespace glimmer {

class Player;

/// What shows the race's dialogs; the views fill it.
class RaceModePresenter {
public:
    virtual ~RaceModePresenter() = default;
    /// Answers whether the player joined, and so started a race.
    virtual Task<bool> ShowStartDialog(bool autoOpen) = 0;
    /// `starting`: the race has just been joined.
    virtual Task<bool> ShowRaceDialog(bool starting) = 0;
};

/// Race mode's manager: which race configuration applies now, the player's race record (a fresh one in place of one
/// that no longer fits), the start of a race, the player's turns added to a running race, and which of the race's
/// dialogs opens when. The record's own rules are `RaceModeRules`.
class RaceModeManager final : public Object {
public:
    void Init() {}

    bool IsUnlocked() const;
    /// Unlocked, and a configuration applies to the current record.
    bool IsActive();
    /// Unlocked, and the current race is running.
    bool IsRoundActive();

    /// The first configuration whose requirements pass and whose schedule, if any, is open now; -1 for none.
    int GetConfigIndex() const;
    /// The schedule's current or latest window, and whether now lies in it, both ends included.
    static bool GetStartEndTime(const game::RaceModeConfig& config, DateTime now, DateTime& startTime,
                                DateTime& endTime);
    /// The first configuration in place of an index outside the list; null when there is none at all.
    const game::RaceModeConfig* GetConfig(int index) const;
    /// The configuration of the current record.
    const game::RaceModeConfig* GetConfig();
    /// A stored race may stay while it has the configuration that applies now, runs, or is won and unclaimed. Reading
    /// its round may settle its bots' end-of-race scores, as every reading does.
    bool CanUseExistingState(game::RaceModeState* state);
    /// The race record to use: the stored one while it may stay, else a fresh one at the applicable configuration.
    /// Only a given player keeps the fresh record; without one it is the caller's alone, until the next call.
    game::RaceModeState& GetState(Player* player);
    /// The rules of `GetState(player)`.
    RaceModeRules Race(Player* player = nullptr);

    /// The start of a new race, against the bots that the social service knows now.
    static game::PlayerCommand StartRoundCommand();
    Task<> StartNewRace();
    /// Adds a turn and its bonus to a running race of the player that the game plays, through the command that books a
    /// submitted turn, saved at once. The bots answer the turn's score alone.
    void UpdateScore(Player& player, int playerTurnScore, int zorbickScore);
    /// The same at that time, in the command that books a turn.
    static void UpdateScore(Player& player, DateTime now, int playerTurnScore, int zorbickScore);
    /// Lets time move the bots of the race, and settles the end of one that the clock has decided, through a command
    /// saved at once: what a screen then shows of the bots is what every copy of the player holds, and a crash a
    /// moment later keeps it.
    Task<> LetTimePass();
    /// Only settles the end of a race that the clock has decided, the same way.
    Task<> SettleDecidedRace();
    /// After a turn: while the race runs, and once more when it has been decided.
    bool ShouldShowStatePopup();
    /// Before a race, and after one that was lost or ran out of time.
    bool ShouldShowStartDialog();
    /// The start dialog when a race can start, then the race's dialog; after a claim, the next tier's start dialog.
    Task<> OpenDialog(bool autoOpen);

    // The same rules for a given player and moment, as the commands apply them.
    static int ConfigIndexFor(const Player& player, DateTime now);
    static const game::RaceModeConfig* ConfigFor(const Player& player, int index);
    static bool CanUseExistingState(const Player& player, game::RaceModeState* state, DateTime now);
    /// Stores a fresh record in the player when the stored one may not stay.
    static game::RaceModeState& UsableState(Player& player, DateTime now);
    /// Rules that read: they move no bot.
    static RaceModeRules RulesFor(game::RaceModeState& state, const Player& player, DateTime now);
    /// Rules for a command that runs on the player: the bots move by the player's draws.
    static RaceModeRules MovingRulesFor(game::RaceModeState& state, Player& player, DateTime now);

private:
    Task<> MoveBots(bool endOnly);
    /// A reading of the round settles a race that the clock has decided, as a command.
    void SettleWhenDecided();
    Task<> SettleOnce();

    game::RaceModeState _unsavedState;
    bool _isSettling = false;
};

namespace ServiceLocator {
inline Slot<glimmer::RaceModeManager> RaceMode{"RaceMode"};
inline Slot<glimmer::RaceModePresenter> RaceModePresenter{"RaceModePresenter"};
} // namespace ServiceLocator

} // namespace glimmer
