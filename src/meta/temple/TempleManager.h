#pragma once

#include "common/DateTime.h"
#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "schema/meta_content.pb.h"
#include "schema/meta_state.pb.h"
#include "schema/player_command.pb.h"
#include "schema/templates.pb.h"

#include <cstdint>
#include <string>

namespace glimmer {

class Player;

/// One opening of the temple: its start and end in Unix seconds, both ends included.
struct TempleWindow {
    int64_t Start = 0;
    int64_t End = 0;

    bool Holds(int64_t unixSeconds) const { return Start <= unixSeconds && unixSeconds <= End; }
    /// The id of the state that belongs to it, which also seeds its boards. Past 2038 it wraps.
    int32_t Id() const;
};

/// The window that `unixSeconds` falls in, or the last one to have begun before it. The quotient is taken in single
/// precision, as every device takes it, so that a window begins at the same second everywhere.
TempleWindow TempleWindowAt(const game::TempleSchedule& schedule, int64_t unixSeconds);

/// The temple: a recurring window in which pickaxes break the tiles of five doors to uncover their gems. It keeps no
/// state of its own. The player's progress is their `temple_state`, which belongs to one window and starts over, with
/// the pickaxes back at their initial amount, when the next window begins.
class TempleManager final : public Object {
public:
    static constexpr int DoorCount = 5;
    static constexpr int DefaultPickaxeCost = 20;
    static constexpr int GemPurchaseLimit = 5;
    static constexpr char LastPlayedTimer[] = "temple_last_played";
    static constexpr char TutorialSeenFlag[] = "has_seen_temple_tutorial";
    static constexpr char LeaguesTutorialAutoPromptFlag[] = "LeaguesTutorialAutoPrompt";
    static constexpr char EngagementKey[] = "temple";
    static constexpr char HiddenAddOnsExperiment[] = "hidden_temple_add_ons";
    static constexpr char UnlockAfterFtueExperiment[] = "unlock_features_after_ftue";

    /// The current window as UTC times; true while the game time lies inside it.
    bool GetStartEndTime(DateTime& startTime, DateTime& endTime) const;

    /// The active player's state for the current window. For a new window it enqueues the reset and answers the
    /// fresh state at once, which the player holds only once the reset has run.
    game::TempleState GetState() const;
    /// The same while a command executes, for the window of the command's `now`: a new window replaces the player's
    /// state at once.
    static game::TempleState& GetState(Player& player, DateTime now);
    /// Installs the state, drops the engagement value of the window before and brings the pickaxes back to their
    /// initial amount, by a spend where the player held more.
    static void ResetPlayerState(Player& player, const game::TempleState& state, DateTime now);

    static bool IsUnlocked();
    /// Unlocked, inside the window, and fewer than five doors opened.
    bool IsActive() const;
    /// Whether the entry points and the pickaxes of match boards show. Under either experiment, only once the player
    /// has been through the temple's tutorial.
    bool ShouldShoudFeatureElements() const;
    /// The same for `player` as at `now`, from the content and the record alone and storing nothing: what a
    /// requirement measures, so that a command decides by its own time. A window whose state the player has not
    /// stored yet counts as one with no door opened.
    static bool ShowsFeatureElementsAt(const Player& player, DateTime now);
    static const game::EntityTemplate& GetEntityTemplate();
    static const game::TempleComponent& Component();
    /// As above, for the given player, as a command reads it.
    static const game::TempleComponent& Component(const Player& player);

    /// The pickaxe spots of one match board; 0 when no tuning applies.
    int GetMatchPickaxeCount() const;
    /// Gems for one pickaxe.
    int GetPickaxeCost() const;
    /// The grant of the pickaxes that a word collected in a match, booked with the end of its turn.
    static game::PlayerCommand PickaxesOfAMatch(int amount);
    /// Stamps the visit and shows the temple, which goes back to the lobby.
    Task<> BeginPlay(std::string source, bool back);

    /// Whether a match's end leads into the temple instead of the lobby.
    static bool ShouldForceShow();

    static void LogTempleViewUi(const std::string& source);
    static void LogTempleUseAxe(int level, bool gemPiece, bool uncoveredGem);
    static void LogTempleWinCheckpoint(int level);
    static void LogTempleFtueComplete();
    static void LogTempleEarnAxe(int amount);
    static void LogTempleMoreAxes(bool accepted, bool rv);

private:
    /// The first pickaxe tuning whose requirements pass now, if any.
    static const game::TemplePickaxeConfig* PickaxeConfigInForce();
};

/// The temple screen, for the manager below the views. The views implement it, and start-up fills
/// `ServiceLocator::TemplePresenter`.
class TemplePresenter : public Object {
public:
    /// Shows the temple's screen, whose way back leads to the lobby.
    virtual Task<> ShowTemple(bool back) = 0;
};

namespace ServiceLocator {
inline Slot<glimmer::TempleManager> Temple{"Temple"};
inline Slot<glimmer::TemplePresenter> TemplePresenter{"TemplePresenter"};
} // namespace ServiceLocator

} // namespace glimmer
