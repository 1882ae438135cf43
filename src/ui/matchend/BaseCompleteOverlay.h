#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"

namespace game {
class Grant;
}

namespace glimmer {

class ChestOpenedRewardItem;
class PlayerProfileWidget;
class ResourceWidget;
struct Match;

/// What the overlays share that cover the board when a game is over: the button to the next game
/// (`NextGameButton.qml`), one button action at a time, and the flights of the rewards to their counters.
class BaseCompleteOverlay : public Behaviour {
public:
    void Hide();

protected:
    static constexpr auto StatsSource = "game_over";

    /// Finds the matches that wait for the player, other than the one that has just ended, which may be null, and
    /// finds them again whenever a match changes while the overlay shows: a bot that moves meanwhile brings its duel to
    /// the button.
    void SetupNextMatches(const Match* match);
    virtual Task<> NewGameAsync();
    /// Only called while a match waits.
    virtual Task<> NextGameAsync();
    void OnNewGameClicked();
    void OnNextGameClicked();

    /// Starts a button's action unless one is running. However it ends, the buttons work again afterwards.
    void RunAction(const std::function<Task<>()>& action);

    /// Begins a display: no action is running, and no reward is known.
    void ResetRewards();
    /// Remembers the item of a grant of gems or experience, for its flight to the counter.
    void NoteReward(const game::Grant& grant, const ChestOpenedRewardItem& item);
    /// Does nothing without an item of experience.
    Task<> FlyCoins(Ref<ResourceWidget> coinWidget);
    Task<> FlyXp(Ref<PlayerProfileWidget> myProfile);
    bool DidRewardXp() const { return static_cast<bool>(_xpDooberFrom); }
    /// Flies the coins and the experience to their counters. A level that the experience reached is celebrated, with
    /// the overlay's buttons (`showButtons`) put up beneath its dialog; answers whether they were.
    Task<bool> FlyRewardsHome(Ref<ResourceWidget> coinWidget, Ref<PlayerProfileWidget> myProfile,
                              std::function<Task<>()> showButtons);

private:
    struct NextGame : LayoutStates<NextGame> {
        static constexpr State New{"new"}, Next{"next"};
    };

    void FindNextMatches();
    void OnMatchChanged();

    Switch<NextGame> NewGameButtonSwitch{this, "newGameButtonSwitch", Presence::Optional};
    Element<TextLabel> NextGameBadgeLabel{this, "nextGameBadgeLabel", Presence::Optional};
    Tap _newGame{this, "newGameButton", &BaseCompleteOverlay::OnNewGameClicked, Presence::Optional};
    Tap _nextGame{this, "nextGameButton", &BaseCompleteOverlay::OnNextGameClicked, Presence::Optional};

    Ref<GameObject> _coinDooberFrom;
    Ref<GameObject> _xpDooberFrom;
    /// The latest action of this display.
    Task<> _action;
    /// The one that has waited longest comes first.
    std::vector<std::shared_ptr<Match>> _nextMatchCandidates;
    /// The match whose end shows, which is no candidate even while the service still lists it as running.
    std::optional<std::string> _finishedMatchId;
    bool _followsMatches = false;
};

} // namespace glimmer
