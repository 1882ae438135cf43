#pragma once

#include "common/DateTime.h"
#include "engine/animation/Animator.h"
#include "engine/core/Task.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/racemode/RaceModeRules.h"
#include "ui/lobby/carousel/CarouselScroller.h"
#include "ui/racemode/RaceModeDialogs.h"
#include "ui/widgets/ProgressBar.h"

namespace glimmer {

/// The race's panel over the game screen after a turn: the headline, the goal, the racers' balloons and the points
/// that the turn just added flying onto the player's own.
class RaceModeGameScreenView final : public Behaviour {
public:
    /// The whole sequence; done when the panel has closed.
    Task<> Show();
    /// The position of the first score equal to the player's among all the racers' scores, lowest first.
    static int GetPlayerScoreIndex(std::vector<int> botScores, int playerScore);

    static constexpr char OpenClip[] = "RaceModeOpen";
    static constexpr char CloseClip[] = "RaceModeClose";
    static constexpr char WinSound[] = "TileBuyUpgrade";

private:
    using RoundState = RaceModeRules::RoundState;

    void SetupHeader(const game::RaceModeState& state, RoundState roundState);
    void HideBalloons();
    Task<> PlayerScoreAnimations(game::RaceModeState state, RoundState roundState);
    Task<> PlayCurrentStateAnimations(game::RaceModeState state, RoundState roundState);
    Task<> PlayNewPlayerStateAnimations(game::RaceModeState state, RoundState roundState);
    int GoalOf(game::RaceModeState state) const;

    Element<RaceModePlayerBalloon> PlayerRaceBalloon{this, "playerRaceBalloon"};
    Elements<RaceModePlayerBalloon> BotBalloons{this, "botBalloons"};
    Element<> ScoreIncreasePosition{this, "scoreIncreasePosition"};
    Element<TextLabel> ScoreIncrease{this, "scoreIncrease"};
    Element<TextLabel> GoalScoreText{this, "goalScoreText"};
    Element<TextLabel> HeaderText{this, "headerText"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Element<> PlayerWinningRays{this, "playerWinningRays"};
    Element<Animator> PanelAnimator{this, "animator"};
};

/// The race's button on the home tab: its state, the player's score and the time left. A tap opens race mode.
class RaceModeHUDButton final : public Behaviour {
public:
    static bool CanShow();

    void Setup();
    void Render() { Setup(); }

    struct Look : LayoutStates<Look> {
        static constexpr State Start{"start"}, Active{"active"}, Won{"won"}, Lost{"lost"};
    };

private:
    void OnEnable() override { Setup(); }
    void Update() override;
    void OnClicked();

    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<TextLabel> ScoreLabel{this, "scoreLabel"};
    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Tap _button{this, "button", &RaceModeHUDButton::OnClicked};
    double _lastUpdate = 0;
};

/// The race as a card of the lobby's carousel: the player's place, score and the race's state, with its prize to
/// claim once won.
class RaceModeCarouselItem final : public CarouselScrollerItem {
public:
    /// The carousel's refresh comes here too.
    void Setup(std::shared_ptr<BaseScrollerCellData> item) override;
    void Setup();

    struct Look : LayoutStates<Look> {
        static constexpr State Start{"start"}, Active{"active"}, TimesUp{"over_timesup"}, Lost{"over_lost"},
            FirstPlace{"over_firstplace"}, OtherPlace{"over_otherplace"};
    };

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnClicked();

    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<glimmer::StateSwitch> PresentationStateSwitch{this, "presentationStateSwitch"};
    Element<TextLabel> RankLabel{this, "rankLabel"};
    Element<TextLabel> ScoreLabel{this, "scoreLabel"};
    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Element<> ClaimButton{this, "claimButton"};
    Element<> PlayButton{this, "playButton"};
    Tap _card{this, "card", &RaceModeCarouselItem::OnClicked};
    bool _roundActive = false;
    DateTime _roundEndsAt;
    /// When the bots take the race that the player has not won by then, before its end.
    DateTime _botsWinAt;
    double _nextRefresh = 0;
};

/// The player's race score before the latest turn against the goal, with a dot for each point of it, and the rise to
/// the score now.
class RaceModeMatchWidget final : public Behaviour {
public:
    void Setup();
    Task<> Animate();

    struct Look : LayoutStates<Look> {
        static constexpr State Default{"default"}, Complete{"complete"};
    };

private:
    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<glimmer::ProgressBar> ProgressBar{this, "progressBar"};
    Element<TextLabel> ScoreText{this, "scoreText"};
    Elements<TextLabel> GoalText{this, "goalText"};
    Template DotTemplate{this, "dotTemplate"};
    Element<> DotContainer{this, "dotContainer"};
};

} // namespace glimmer
