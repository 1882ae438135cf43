#pragma once

#include "common/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Geometry.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

/// One racer: a picture and a score, placed along a vertical track whose top is the goal.
class RaceModePlayerBalloon final : public Behaviour {
public:
    /// Shows the racer's score and picture; with `setPosition` it also moves to the score's place on the track.
    void Setup(std::int64_t playerId, bool setPosition);
    /// Places it between the lowest and the highest score of a race, all at one height when they are equal.
    void SetupPositionFromMinScoreToMaxScore(int score, int minScore, int maxScore);
    /// Flies in from below to its place and fades in.
    void SetupAnimate(int score, int goalScore);
    /// Rises to its new place, at least a little.
    void SimulateScoreIncrease(int score, int goalScore);
    /// The bottom of the track for 0, the top at the goal.
    Vector2 GetTargetAnchoredPosition(int score, int goalScore) const;
    void SetAlpha(float alpha);

    /// How far below the track a balloon starts its flight in.
    static constexpr float FlyInFrom = -500;
    /// A rise shows even when the score moved the balloon less.
    static constexpr float LeastRise = 30;

private:
    float TrackHeight() const;
    void ShowScore(int score);

    Element<PlayerProfileWidget> ProfileWidget{this, "profileWidget", Presence::Optional};
    Element<TextLabel> ScoreLabel{this, "scoreLabel"};
};

/// Invites the player into the next race of their tier, after showing how the last one was lost if it was. Joining
/// starts the race.
class RaceModeStartDialog final : public Dialog<bool, bool> {
public:
    /// The timer that holds back the automatic invitation after one was shown.
    static constexpr char AutoStartTimer[] = "race_mode_auto_start";

    /// Answers whether the player joined.
    static Task<bool> Display(bool autoOpen);
    /// Whether the invitation opens by itself: a race can start, its timer has passed and a match has finished since
    /// the game started.
    static bool ShouldAutoShow();

    struct Look : LayoutStates<Look> {
        static constexpr State Start{"start"}, Lost{"lost"};
    };

private:
    void Show() override;
    void Close() override;
    void OnJoinClicked() { WrapErrors(BeginJoin()); }
    Task<> BeginJoin();

    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<glimmer::StateSwitch> StateSwitchTier{this, "stateSwitchTier"};
    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Element<TextLabel> BodyLabel{this, "bodyLabel"};
    Elements<TextLabel> RewardAmtLabel{this, "rewardAmtLabel"};
    Elements<TextLabel> RewardMoreLabel{this, "rewardMoreLabel"};
    Element<RaceModePlayerBalloon> PlayerBalloon{this, "playerBalloon"};
    Elements<RaceModePlayerBalloon> BotBalloons{this, "botBalloons"};
    Tap _join{this, "joinButton", &RaceModeStartDialog::OnJoinClicked};
    bool _started = false;
    bool _isJoining = false;
};

/// A race under way with its countdown, one that has just been joined, or one that was won, with its prize to claim.
class RaceModeDialog final : public Dialog<bool, bool> {
public:
    /// Always answers true.
    static Task<bool> Display(bool starting);

    struct Look : LayoutStates<Look> {
        static constexpr State Starting{"starting"}, Active{"active"}, PlayerWon{"player_won"};
    };
    /// How long a race that has just been joined shows its start.
    static constexpr float StartingSeconds = 2.0F;

private:
    void Show() override;
    void Update() override;
    /// After the time that has passed has moved the bots.
    Task<> SetupAfterTimePassed(bool starting);
    void Setup(bool starting);
    void SetupGoalPoints(int goal);
    Task<> ShowRunningAfterStart();
    void OnClaimClicked() { WrapErrors(BeginClaim()); }
    void OnPlayClicked() { WrapErrors(BeginPlayNow()); }
    Task<> BeginClaim();
    Task<> BeginPlayNow();

    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<glimmer::StateSwitch> StateSwitchTier{this, "stateSwitchTier"};
    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Element<TextLabel> BodyLabel{this, "bodyLabel"};
    Elements<TextLabel> RewardAmtLabel{this, "rewardAmtLabel"};
    Elements<TextLabel> RewardMoreLabel{this, "rewardMoreLabel"};
    Element<TextLabel> GoalAmtLabel{this, "goalAmtLabel"};
    Element<RaceModePlayerBalloon> PlayerRaceBalloon{this, "playerRaceBalloon"};
    Element<RaceModePlayerBalloon> PlayerWonBalloon{this, "playerWonBalloon"};
    Elements<RaceModePlayerBalloon> BotBalloons{this, "botBalloons"};
    Elements<TextLabel> ScoreGoalPoints{this, "scoreGoalPoints"};
    Tap _claim{this, "claimButton", &RaceModeDialog::OnClaimClicked};
    Tap _play{this, "playButton", &RaceModeDialog::OnPlayClicked};
    bool _roundActive = false;
    DateTime _roundEndsAt;
    /// When the bots take the race that the player has not won by then, before its end.
    DateTime _botsWinAt;
    bool _isBusy = false;
};

/// How race mode works, in the look of the configuration in force.
class RaceModeTutorialDialog final : public Dialog<> {
public:
    static constexpr char SeenFlag[] = "RaceModeTutorialDialog_Seen";

    static Task<> Display();
    static bool HasSeen();

private:
    void Show() override;
    void OnOkClicked() { Close(); }

    Element<glimmer::StateSwitch> PresentationStateSwitch{this, "presentationStateSwitch"};
    Tap _ok{this, "okButton", &RaceModeTutorialDialog::OnOkClicked};
};

} // namespace glimmer
