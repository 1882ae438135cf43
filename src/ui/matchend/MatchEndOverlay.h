#pragma once

#include "engine/core/Event.h"
#include "schema/command_results.pb.h"
#include "schema/event_state.pb.h"
#include "schema/match_state.pb.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/game/board/GameLetter.h"
#include "ui/matchend/BaseCompleteOverlay.h"
#include "ui/matchend/MatchEndOffers.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {

/// Covers the board of a finished duel: the result, then the rewards to collect, then the ways on. What features show
/// and grant on it are their parts (`MatchEndParts`), called at each step in their order.
class MatchEndOverlay final : public BaseCompleteOverlay {
public:
    using Rewards = std::optional<game::ResolvedMatchCommandResult>;
    using BaseCompleteOverlay::StatsSource;

    /// Between the dialogs that follow the wins.
    static constexpr auto PauseBeforeDialog = std::chrono::milliseconds(200);
    /// Waits out the pause before a dialog that follows the wins, and answers whether the display still stands: a
    /// restart meanwhile, or another display, leaves the dialog unshown.
    Task<bool> PauseBeforeDialogOfThisDisplay();

    /// Makes the parts that the features offer.
    MatchEndOverlay();
    ~MatchEndOverlay() override;

    /// The rewards have been paid already. A match that was resolved earlier has none.
    void Display(std::shared_ptr<Match> match, Rewards resolvedMatchCommandResult);

    /// The player wants to see the finished board. The overlay then hides itself.
    Event<> ViewBoardClicked;

    // What the parts see of the display.
    const std::shared_ptr<Match>& EndedMatch() const { return _match; }
    const game::MatchGameState& EndedGameState() const { return _matchGameState; }
    bool Won() const { return _outcome == Outcome::Win; }
    bool Lost() const { return _outcome == Outcome::Lose; }
    /// Whether I earned the Zorbick bonus.
    bool DidIZorbick() const { return MyZorbickContainer->ActiveSelf(); }
    int CurrentDisplay() const { return _display; }
    /// Whether this display shows rewards to collect, and so goes on only once they are collected.
    bool ShowsRewards() const { return _showsRewards; }
    /// Whether this display shows rewards to collect, with a part's own reward added, which flies in with a panel of
    /// its own.
    bool ShowsPartsRewards() const { return _showsRewards && AddsRewards(); }
    /// Another display has begun since `display`: a flow of the earlier one leaves the overlay to it.
    bool IsStale(int display) const { return IsDestroyed() || display != _display; }
    PlayerProfileWidget& MyProfileWidget() const { return MyProfile; }
    /// The whole overlay but the board of a feature that covers it.
    GameObject& ContentPanel() const { return Content; }
    GameObject& RewardsPanel() const { return RewardsContainer; }
    /// Home, or to the duel journey's map when `toJourney`, through the parts' ways.
    Task<> GoHome(bool toJourney) { return HomeAsync(toJourney); }
    void OnHomeClicked();

private:
    enum class Outcome { Win, Lose, Draw };

    /// Makes the parts' panels at their places, and hands them to the parts.
    void Awake() override;

    // The result (MatchEndOverlay.cpp)
    Outcome DecideOutcome() const;
    bool DidIConcede() const;
    void ReportFinishedMatch() const;
    void RenderHeader();
    void RenderPlayers();
    void RenderOldWinStreaks();
    void RenderBestWord();
    void RenderWins();
    Task<> AnimateDisplay(Rewards result);
    Task<> AnimateWins();
    Task<> CountWin(Ref<TextLabel> label, Ref<GameObject> vfx, int wins);

    // The rewards (MatchEndOverlayRewards.cpp)
    bool AddsRewards() const;
    Task<> PresentRewards(std::vector<game::Grant> rewards);
    void RenderRewards(const std::vector<game::Grant>& rewards);
    void OnCollectRewards();
    Task<> OnRewardsClaimedAsync();

    // The ways on (MatchEndOverlayButtons.cpp)
    Task<> RenderButtons();
    bool IsInTutorialMode() const;
    bool IsWayOnHeld() const;
    Task<> ShowKeepStreakIfNecessary();
    /// With `toJourney`, or after a journey's match, it leads to the journey's map.
    Task<> HomeAsync(bool toJourney = false);
    Task<> RematchAsync();
    Task<> NewGameAsync() override;
    Task<> NextGameAsync() override;
    Task<> ViewBoard();
    void OnRematchClicked();
    void OnViewBoardClicked();

    Element<PlayerProfileWidget> MyProfile{this, "myProfile"};
    Element<PlayerProfileWidget> TheirProfile{this, "theirProfile"};
    Element<ResourceWidget> CoinWidget{this, "coinWidget"};

    struct Header : LayoutStates<Header> {
        static constexpr State Won{"win"}, Lost{"lose"}, Draw{"draw"};
    };
    Switch<Header> HeaderSwitch{this, "headerSwitch"};
    Element<TextLabel> HeaderLoseLabel{this, "headerLoseLabel"};
    Element<TextLabel> MyScoreLabel{this, "myScoreLabel"};
    Element<TextLabel> TheirScoreLabel{this, "theirScoreLabel"};
    Element<> MyZorbickContainer{this, "myZorbickContainer"};
    Element<> TheirZorbickContainer{this, "theirZorbickContainer"};

    Element<> BestWordContainer{this, "bestWordContainer"};
    Element<PlayerProfileWidget> BestWordProfile{this, "bestWordProfile"};
    Element<TextLabel> BestWordPointsLabel{this, "bestWordPointsLabel"};
    Elements<GameLetter> BestWordLetters{this, "bestWordLetters"};

    Element<> WinsContainer{this, "winsContainer"};
    Element<TextLabel> MyWins{this, "myWins"};
    Element<TextLabel> TheirWins{this, "theirWins"};
    Element<> MyWinsVfx{this, "myWinsVfx"};
    Element<> TheirWinsVfx{this, "theirWinsVfx"};
    // The streaks as they stood before the match.
    Element<> MyOldWinStreakContainer{this, "myOldWinStreakContainer"};
    Element<StateSwitch> MyOldWinStreakStateSwitch{this, "myOldWinStreakStateSwitch"};
    Element<TextLabel> MyOldWinStreakLabel{this, "myOldWinStreakLabel"};
    Element<> TheirOldWinStreakContainer{this, "theirOldWinStreakContainer"};
    Element<StateSwitch> TheirOldWinStreakStateSwitch{this, "theirOldWinStreakStateSwitch"};
    Element<TextLabel> TheirOldWinStreakLabel{this, "theirOldWinStreakLabel"};

    Element<> RewardsContainer{this, "rewardsContainer"};
    Elements<ChestOpenedRewardItem> RewardItems{this, "rewardItems"};
    Element<> CollectButton{this, "collectButton"};

    Element<> Content{this, "content"};

    Element<> ButtonsCanvasGroup{this, "buttons"};
    Element<> ButtonsContainer{this, "buttonsContainer"};
    Element<> FtueButton{this, "ftueButton"};
    Element<> ViewBoardButton{this, "viewBoardButton"};

    Tap _collect{this, "collectButton", &MatchEndOverlay::OnCollectRewards};
    Tap _home{this, "homeButton", &MatchEndOverlay::OnHomeClicked};
    Tap _ftue{this, "ftueButton", &MatchEndOverlay::OnHomeClicked};
    Tap _rematch{this, "rematchButton", &MatchEndOverlay::OnRematchClicked};
    Tap _viewBoard{this, "viewBoardButton", &MatchEndOverlay::OnViewBoardClicked};

    Element<> NormalPlayButtons{this, "normalPlayButtons"};
    /// Where the parts' panels are made (`MatchEndPanel::Place`).
    Elements<> Places{this, "places"};

    /// Counts the displays. One game screen shows every duel that ends on it with the same overlay.
    int _display = 0;
    std::shared_ptr<Match> _match;
    game::MatchGameState _matchGameState;
    Outcome _outcome = Outcome::Draw;
    /// The display shows rewards to collect before its buttons.
    bool _showsRewards = false;
    int _myWinsRendered = 0;
    int _theirWinsRendered = 0;
    /// In the order of their places, each with the panels that its offer names.
    std::vector<std::shared_ptr<MatchEndPart>> _parts;
    std::vector<std::vector<MatchEndPanel>> _panels;
};

} // namespace glimmer
