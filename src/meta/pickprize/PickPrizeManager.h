#pragma once

#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "schema/meta_state.pb.h"
#include "schema/minigame_content.pb.h"
#include "schema/templates.pb.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

class Player;

/// What the cards of a stage held, as the board turns them over after a pick: the picked card first, then the others
/// in card order. An empty entry is a losing card; a lost pick has an empty first entry.
using PickPrizeReveal = std::vector<std::optional<game::Grant>>;

/// The price that a step table of pick-a-prize asks for `count`: that of the first step whose value is at least
/// `count`, else that of the last. Nothing for an empty table, which the content must not have.
std::optional<int> PickPrizeStepPrice(const google::protobuf::RepeatedPtrField<game::PickPrizePlayCost>& steps,
                                      int count);

/// Pick-a-prize: a ladder of stages, one face-down card picked on each, which wins a prize or loses the run. A lost run
/// may be continued for gems, and a run that is left collects what it won unless it was lost. After a run the game
/// cools down; meanwhile another run costs event tickets (the first also a video).
///
/// The manager keeps nothing of its own: the game is the content of one template, the run the player's saved record
/// under that template's id. Reads never store anything, so after a cool-down the views see a fresh run (the next id,
/// stage 0) that the first pick then stores as it is.
class PickPrizeManager final : public Object {
public:
    static constexpr int Etid = 96434;
    static constexpr char LandingFlagKey[] = "PickPrizeLandingDialog_flag";
    static constexpr char NewFeatureSeenFlag[] = "has_seen_pick_prize_new_feature";

    static bool IsUnlocked();
    /// Null, with an error logged, when the content lacks it.
    static const game::EntityTemplate* GetEntityTemplate();
    /// The game's content; empty when the template is missing.
    static const game::PickPrizeComponent& Component();

    /// The active player's current run, without storing anything.
    game::PickPrizeState GetState() const;
    /// The run of `etid` in `player`, or in the active player when it is null: the stored one while it plays, is lost
    /// or still cools down; otherwise, and always with `playAgain`, a new one with the next id, which is stored only
    /// when a player was given. A play-again run keeps the cycle's count of runs and its end.
    static game::PickPrizeState GetState(int etid, Player* player, bool playAgain);
    /// As above, with the cool-down measured at `now`.
    static game::PickPrizeState GetState(int etid, Player* player, bool playAgain, DateTime now);
    /// The stored record itself, made as above at the command's `now`, for the commands to change.
    static game::PickPrizeState& StoredState(int etid, Player& player, bool playAgain, DateTime now);

    /// The run has won every stage.
    bool IsComplete() const;
    int GetRetryCoinCost() const;
    int GetPlayAgainCoinCost() const;
    /// The stage shown on the board: 0 while cooling down, else the run's stage.
    int ShownStage() const;

    /// Tile styles by stage for the current run, or the run after it: each tile stage gets a style that the player
    /// does not own, different for each, drawn from the run's id alone.
    std::map<int, int> GetStageTileEtids(bool next) const;
    /// The style that the current run offers at `stage`, or 0.
    int GetTileReward(int stage) const;
    /// The prize that each jackpot stage shows ahead, for the current run or the next.
    std::map<int, game::Grant> GetJackpotPeekRewards(bool next) const;

    /// The landing dialog has been seen for the current run.
    bool HasSeenLanding() const;
    void SetLandingSeen() const;

    /// Opens the game from the lobby: the landing dialog first, unless it was seen for this run and the game is not
    /// cooling down, then the board.
    Task<> BeginPlay(std::string source);
    /// Plays the current stage and answers what its cards held.
    Task<PickPrizeReveal> PickNextReward();
    /// False, changing nothing, without enough gems.
    Task<bool> Retry(int coinCost);
    /// False, changing nothing, without enough event tickets.
    Task<bool> PlayAgain(int ticketCost);
    /// Ends the run: pays its prizes unless it was lost, and starts the cool-down.
    Task<> Exit();

    // For the run that a command has in hand: the same rules, from the run's id. A tile-set currency that a jackpot
    // shows is resolved as at `now`: a command passes its own time, a view the time it shows.
    static std::map<int, int> StageTileEtids(const Player& player, const game::PickPrizeState& state, bool next);
    static std::map<int, game::Grant> JackpotPeekRewards(Player& player, const game::PickPrizeState& state, bool next,
                                                         DateTime now);
    /// For the pick's command: the stage's cards as they are turned over, the pick first, the others drawn on the
    /// player's streams against the run as the pick has stored it, at the command's `now`.
    static PickPrizeReveal RevealStage(Player& player, const game::PickPrizeState& run,
                                       const game::PickPrizeStage& stage, int index, std::optional<game::Grant> picked,
                                       DateTime now);
};

/// The landing dialog and the board, for the manager below the views. The views implement it, and start-up fills
/// `ServiceLocator::PickPrizePresenter`.
class PickPrizePresenter : public Object {
public:
    /// Answers whether the player chose to play.
    virtual Task<bool> DisplayLanding() = 0;
    virtual Task<> ShowBoard() = 0;
};

namespace ServiceLocator {
inline Slot<glimmer::PickPrizeManager> PickPrize{"PickPrize"};
inline Slot<glimmer::PickPrizePresenter> PickPrizePresenter{"PickPrizePresenter"};
} // namespace ServiceLocator

} // namespace glimmer
