#pragma once

#include "common/DateTime.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/StateSwitch.h"
#include "game/GameScreenArgs.h"
#include "ui/daily/DailyChallengeCompleteOverlay.h"
#include "ui/events/EventGameEndOverlay.h"
#include "ui/game/aids/ExtraBoosterMatchOverlay.h"
#include "ui/game/aids/JokerSelectionOverlay.h"
#include "ui/game/board/GameBoardHost.h"
#include "ui/game/board/GameboardController.h"
#include "ui/game/board/LetterArea.h"
#include "ui/game/parts/DailyChallengeMetaTimerView.h"
#include "ui/game/parts/GameBanner.h"
#include "ui/game/parts/GameScoreboard.h"
#include "ui/game/parts/GameSettingsOverlay.h"
#include "ui/game/parts/MatchStartOverlay.h"
#include "ui/game/parts/RoundStartOverlay.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/matchend/NotMyTurnOverlay.h"
#include "ui/matchend/TurnProgressChestOverlay.h"
#include "ui/matchend/TurnProgressChestView.h"
#include "ui/racemode/RaceModeViews.h"
#include "ui/widgets/profile/OpponentPresence.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace game {
class DailyChallengeGameState;
class EntityTemplate;
class PlayerTurnState;
class ZorbickFtueMatchTuning;
} // namespace game

namespace glimmer {

struct Match;

namespace MatchPlayerTurnLetterSwapCommand {
enum class SwapPaymentType;
}

/// The one action of a turn that is running. No other begins until it is over.
enum class GameScreenActionState {
    None,
    Submitting,
    Shuffling,
    Recapping,
    Conceding,
    Swapping,
    Hinting,
    Rolling,
    TurnReward,
    TurnTimeout,
    AutoPlacingWord,
    SelectinExtraBooster,
    AwaitingLesson,
};

/// The screen on which a duel, a solo game or the daily challenge is played. Each section below is implemented in the
/// file of screen/ that it names.
class GameScreenView final : public GameBoardHost {
public:
    using Args = GameScreenArgs;
    using SwapPaymentType = MatchPlayerTurnLetterSwapCommand::SwapPaymentType;

    /// Developers may switch the dictionary off. A release build ignores it.
    static inline bool ValidateWords = true;

    // Setting up, and the life cycle (Setup.cpp)

    /// Missing unless it is the active screen.
    static Ref<GameScreenView> Active();

    Task<> Setup(std::any args) override;
    void OnShowing(bool back) override;
    void OnShown(bool back) override;
    void OnHidding(bool back) override;
    void OnApplicationPaused(bool paused);
    void OnChestHelpDialogClosed() { RenderHeaderButtons(); }

    // What is being played (State.cpp)

    const Args& Arguments() const { return _gameScreenArgs; }
    /// Null in a daily challenge, like the next three.
    const std::shared_ptr<Match>& CurrentMatch() const { return _match; }
    const game::MatchGameState* BoardGameState() const override;
    /// Also null once the match is resolved. Good until the next command.
    const game::PlayerTurnState* TurnState() const;
    /// Null unless this is a first-time match.
    const game::ZorbickFtueMatchTuning* FtueMatchTuning() const;

    std::string Locale() const;
    bool IsDailyChallenge() const override { return _gameScreenArgs.IsDailyChallenge; }
    bool IsHighScoreEvent() const;
    bool IsTotalScoreEvent() const;
    bool IsTeamHighScoreEvent() const;
    bool IsEventGame() const;
    /// There are no turns but mine.
    bool IsSolo() const;
    /// For analytics.
    std::string GetGameMode() const;
    int GetRoundNumber() const override;
    int WordSlotLength(int wordIndex) const override;

    GameScreenActionState CurrentActionState() const { return _currentActionState; }
    bool IsIdle() const override { return _currentActionState == GameScreenActionState::None; }
    bool IsAutoPlacingWord() const override { return _currentActionState == GameScreenActionState::AutoPlacingWord; }
    /// My tiles and buttons are on show.
    bool IsLetterAreaActive() const { return _letterAreaActive; }
    const std::vector<Ref<GameLetter>>& GameLetters() const { return _gameLetters; }

    // The course of the game (TurnFlow.cpp)

    /// Shows the game read-only.
    void OnViewCompletedGame();

    // Staging letters (Staging.cpp)

    const std::string& StagedWord() const override { return _stagedWord; }
    void OnLetterStageUpdated(bool clear, bool skipWordSlots) override;
    void OnGameLetterTapped(GameLetter& letter, bool selectNewTrayContainer) override;
    void OnLetterLandedOnStage(GameLetter& letter) override;
    bool IsLetterAboveStage(Vector2 finger) const { return LetterArea->IsGameLetterAboveStage(finger); }
    Ref<GameObject> GetClosestEmptyTrayContainer(const GameLetter& letter) const override;
    void ReturnLetterToTray(GameLetter& letter, bool selectNewTrayContainer, bool instant);
    void ReturnAllStagedLettersToTray();
    void OnReclaimStagedLetters();
    bool CanSubmitWord(int slotIndex, const std::string& word) const override;
    void TrySubmitWord(int slotIndex, GameboardWordSlot& wordSlot) override;
    int GetStagedWordScore(int wordSlotIndex) const override;
    LetterScore GetPointsForLetter(const std::string& letter, int letterIndex, int roundNumber,
                                   int wordSlotIndex) const override;

    // Swapping and shuffling (Swap.cpp)

    /// `forceLetters` come in instead of those of the match's sequence.
    /// `sentBackForGems`: the new rack of a replay was bought with gems, which keeps the letters sent back away.
    Task<> OnSwapAsync(SwapPaymentType paymentType, std::string forceLetters = {}, bool sentBackForGems = false);
    /// -1 without a turn.
    int GetNumFreeSwapsLeft() const;
    /// What the swap button offers now costs nothing: a free swap of the round, or one of a teaching game.
    bool IsNextSwapFree() const;

    // Giving up a turn or the match, and leaving (Leaving.cpp)

    void OnSkipTurn();
    void OnConcede();
    bool OnEscapePressed() override;
    void Back(TransitionType transitionType = TransitionType::Swipe) override;
    /// Without any check, question or report.
    void BackForce() { ScreenView::Back(); }

    // Hints and jokers (Aids.cpp)

    bool ShouldShowHintFeature() const;
    /// Stages the word tile by tile, skipping letters that the tray lacks.
    void PlaceWord(const std::string& word);
    void ShowJokerSelectionOverlay(GameLetter& jokerLetter);

    // Extra boosters (ExtraBoosters.cpp)

    /// Offers them, if the match allows it, and flies the bought ones onto the board.
    Task<> ShowExtraBoosterSelection();
    /// On a plain cell that is not `taken`. Nothing when the board has none.
    std::optional<game::ExtraBoosterModifierData>
    CreateExtraBoosterOnRandomSlot(LetterSlotModifier extraBoosterModifier,
                                   const std::vector<game::ExtraBoosterModifierData>& taken) const;

private:
    struct Submission;

    // The scoreboard's `mode` and `theirStatus`, and the layout's `hardBot`.
    struct ScoreboardMode : LayoutStates<ScoreboardMode> {
        static constexpr State Versus{"vs"}, Solo{"solo"}, Event{"event"}, DailyChallenge{"daily_challenge"};
    };
    struct OpponentStatus : LayoutStates<OpponentStatus> {
        static constexpr State Thinking{"thinking"}, Away{"away"};
    };
    struct HardBot : LayoutStates<HardBot> {
        static constexpr State Hard{"hard_opponent"}, VeryHard{"very_hard_opponent"};
    };

    // The looks of the turn's buttons (TurnButtons.qml); the empty state hides a button.
    struct ShuffleLook : LayoutStates<ShuffleLook> {
        static constexpr State Shuffle{"shuffle"}, Recall{"reclaim"};
    };
    struct SwapLook : LayoutStates<SwapLook> {
        /// Shown but of no use, so that nothing moves under the finger.
        static constexpr State Unusable{"none"};
        static constexpr State RollSquare{"roll_rect"}, RollRound{"roll_round"};
        static constexpr State Free{"free"}, FreeBadge{"free_badge"}, FreeForever{"inf_free"};
        static constexpr State Resource{"resource"}, Cost{"cost"}, VideoOrCost{"rv"}, VideoOnly{"rv_only"};
        static constexpr State HintFree{"daily_challenge_free"}, HintVideoOrCost{"daily_challenge"},
            HintCost{"daily_challenge_paid"};
    };
    struct ExtraLetterLook : LayoutStates<ExtraLetterLook> {
        static constexpr State Offered{"activate"}, Activated{"activated"};
    };
    /// A video or a gift, and whether the video pays well.
    struct TurnRewardLook : LayoutStates<TurnRewardLook> {
        static constexpr State Video{"default_v1"}, Gift{"default_v2"}, HighValueVideo{"high_cpm_v1"},
            HighValueGift{"high_cpm_v2"};
    };

    // A word's letters on their way to the board, mine or the opponent's.
    static constexpr float LetterFlightSeconds = 0.6f;
    static constexpr float LetterScoredSeconds = 0.3f;
    static constexpr float LetterStaggerSeconds = 0.075f;

    // Flows (State.cpp). The screen is reused from game to game, so a flow belongs to the visit in which it began.

    /// Holds the action state until the guard goes.
    ScopeGuard BeginAction(GameScreenActionState action);
    /// Lets a flow run on its own. One that its visit's end has cancelled is no error.
    static void Run(Task<> flow, std::source_location startedAt = std::source_location::current());
    Task<> Pause(float seconds);

    /// Waits for the task, and cancels the flow if the screen has been left or set up anew meanwhile.
    template <class T>
    Task<T> Step(Task<T> task) {
        const Ref<Object> visit = _visit;
        co_await task;
        if (!visit) {
            throw CancelledError();
        }
        co_return task.Result();
    }

    const game::ZorbickBoardComponent& BoardComponent() const;
    void AdoptMatch(std::shared_ptr<Match> match);
    void RefreshMatch();
    int MyTurnCount() const;
    /// The rounds in which the other side's turns show: those that I have played, and all once the match is over.
    int RoundsShown() const;
    int RoundCount() const;
    bool IsFtueMatch() const;
    bool IsSoloFtueMatch() const;
    bool IsDuelJourneyMatch() const;
    /// The dice have been neither rolled nor swapped in this round.
    bool IsRoundUntouched() const;
    /// A duel of the roll's experiment: its swap button rolls each round open and is named after the roll.
    bool RollsItsRounds() const;
    bool IsWaitingForRoll() const;
    static int Variant(std::string_view experiment);
    static bool IsHighValueAdReady();
    static void HideMRecAd();

    // Setup.cpp

    void Awake() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void CleanUp() override;
    void Update() override;
    void BeginVisit(Args args);
    void SetupMatch();
    void HideOverlays();
    bool IsReadOnly() const;
    bool IsMatchResolved() const;
    void RenderPlayableGame();
    void RenderHeaderButtons();
    /// The meter's bonus and look follow the bonus days, which begin and end while a match is open.
    void RenderZorbickBonusOfTheDay();
    void FollowTheBonusDay();
    bool IsOnScreen(const std::shared_ptr<Match>& match) const;
    void OnMatchUpdated(const std::shared_ptr<Match>& match);
    /// The first of two who met in the queue sees the other come in, with their name once their profile is known.
    Task<> ShowNewOpponent();
    void OnBotMatchTurnStarted(const std::shared_ptr<Match>& match);
    /// The gems that my word's booking paid with the bonus for filling every slot stay out of the counter until the
    /// bonus's banner has flown them in.
    void OnZorbickBonusGemsBooked(const std::string& matchId, int gems);
    void OnDialogOpened();
    void PauseTimers();
    void ResumeTimers();

    // TurnFlow.cpp

    Task<> OnDisplayed();
    Task<> PlayStartOverlay();
    Task<> BeginMyPlayerTurn();
    void CountTurnStarted() const;
    Task<> ShowRoundIntro();
    /// Moves on to whatever is due: waiting, the opponent's unseen turn, the end of the match or my next turn.
    Task<> RecapOpponentMoveIfNecessary();
    Task<> RecapOpponentTurn();
    Task<> RecapTurnTheyPlayOnFrom();
    Task<> FlyTheirWord(game::MatchGameStateTurn turn);
    Task<> CatchUpWithMyTurn();
    void WaitForOpponent();
    /// True when the game is over, and its end has been seen to.
    Task<bool> CheckMatchEnd(bool onDisplay);
    Task<bool> CheckSoloEnd();
    static Task<> StartDuelAfterSoloFtue();
    Task<bool> CheckDuelEnd(bool onDisplay);
    void ShowMatchEnd(const std::optional<game::ResolvedMatchCommandResult>& rewards);

    // Lessons at the start of a turn (Lessons.cpp)

    Task<> StartScripts();
    /// Whether a lesson is to start once the turn has settled, so that the letters wait for it.
    bool HasLessonToCome() const;
    Task<> StartFirstTimeLessons();
    Task<> StartDuelLessons();
    Task<> TrySetLetterPointer();
    void HideLetterPointer();
    void OnBeforeUxScriptBegin(const game::EntityTemplate& script);

    // The board and the tiles (Rendering.cpp)

    void RenderWordSlots(bool onDisplay);
    void RefreshWordSlots(bool force);
    void RefreshMyWordSlots(int excludeSlot);
    void CountSkippedTurns(bool excludeLastTurn);
    /// Without squares for a row that the board does not use.
    ZorbickWordSlotData SlotData(int slotIndex) const;
    void RenderBothSides(int slotIndex);
    std::optional<game::MatchGameStateTurn> GetTurnForWordSlot(int slotIndex, bool myTurn, bool excludeLastTurn) const;
    std::optional<game::MatchGameStateTurn> GetOpponentTurnForRecap() const;
    ScoreboardTotals GetUpdatedScoreboard() const;
    void RenderScoreboard();
    Task<> AnimateScoreboard(bool mine);
    /// Tells whether the meter shows.
    bool RenderZorbick(bool animate = false, float animDuration = 0);
    float GetZorbickFillPercentage() const;
    void RenderRounds();
    void RenderOpponentStatus(std::optional<OpponentStatus::State> forceState = std::nullopt);
    /// The opponent comes and goes while the board shows, and a bot is about only for a while after it has moved.
    void RenderOpponentPresence();
    void FollowTheOpponentsPresence();
    void FillBag();
    void InitGameLetters();
    int GetTilePoints(const std::string& letter) const;
    GameLetter& CreateGameLetter(const std::string& letter, GameObject& parent);
    void CleanUpGameLetters();
    void ToggleLetterArea(bool active);
    void ToggleLetterContainers(bool active);

    // Staging.cpp

    void ReadStage();
    /// The key of the text that says why no row takes the staged word: none while one does, or while the word is too
    /// short to judge. Only the dictionary is left to blame once the word fits an open row.
    std::string StagedWordVerdict() const;
    LetterStageContainer& GetNextLetterStageContainer() const;
    std::vector<Ref<GameLetter>> TrayLetters() const;
    /// The tray's places that no tile but `except` lies on.
    std::vector<Ref<GameObject>> FreeTrayContainers(const GameLetter* except) const;

    // Submitting a word (Submit.cpp)

    Task<> SubmitWordAsync(int slotIndex);
    Task<bool> OfferReplayTurn();
    bool ShouldOfferReplayTurn(int slotIndex) const;
    /// Whether the turn was kept: a word that the match did not take is still staged, and nothing of it is shown.
    Task<bool> PlayWord(Submission turn);
    Task<> RewardTurn(Submission turn);
    /// Tells achievements of the word, then of its points.
    Task<> SubmitWordAchievements(Submission turn, bool isZorbickAchieved);
    /// Writes the player at once, for what the achievements counted of a deed that the save holds already (a word, a
    /// chest, a day, a swap that a video paid for): the next timed save may come after a kill, and the deed is not
    /// done again to count it.
    static void SaveNow();
    /// The race's panel over the screen while it plays.
    Task<> ShowRaceModeState();
    Task<> ContinueAfterTurn();
    /// Books the time that this turn took, and gives it in seconds.
    int RecordTimePlayed();
    void CountTurnFinished(const Submission& turn, int seconds) const;
    /// Puts the turn's tiles and buttons away, and flies the staged word into the slot.
    Task<> LandStagedWord(int slotIndex);
    Task<> SubmitWordFlyLetters(int slotIndex);
    Task<> FlyLetter(Ref<GameLetter> letter, Ref<GameboardWordSlotLetter> cell, float delay);
    /// Tells whether the word completed the bonus.
    Task<bool> AdvanceZorbick(int slotIndex);
    Task<> FlyZorbickBall(int slotIndex);

    // What follows a word (AfterSubmit.cpp)

    /// A random word of praise.
    Task<> PlayPraise();
    Task<> PlayFeedbackOverlayText(const std::string& text);
    /// Flies in the gems that the word's booking paid with the bonus, if it paid any.
    Task<> PlayDorizFeedbackOverlayText();
    Task<> HandleTurnProgressChest();
    Task<> PromptMatchInterstitial(std::string context);
    bool CanShowMRec() const;

    // Swap.cpp

    void RenderTurnButtons();
    void RenderSwapButton();
    bool IsRvSwapOffered() const;
    SwapLook::State ChooseSwapState() const;
    void RenderSwapUnits(int units);
    /// "3 Swaps": so many of the swaps that the player holds, by the name that chests and the shop give them.
    static std::string SwapUnitsText(int units);
    void UpdateSwapTimer();
    /// Renders the button again when a video or a high-value ad has become ready or gone since it was rendered, or the
    /// swaps held have changed.
    void FollowTheVideos();
    /// The gems that the next paid swap costs; none when the round's tuning names no price, which offers no paid swap.
    std::optional<int> GetPaidSwapPrice() const;
    static bool HasLearntToPlay();
    void OnSwapButtonTapped();
    void OnSwapRvTapped();
    void CountSwap(SwapPaymentType paymentType, int letterCount) const;
    void RenderShuffleButton();
    void OnShuffleButtonTapped();
    Task<> ShuffleAsync();

    // Rolling, the extra letter and the turn's reward (PowerUps.cpp)

    void OnRollTapped();
    Task<> DoRollAsync();
    Task<> DoRollAnimation();
    void DoRollAnimation(GameLetter& gameLetter, float letterFlyDuration, float delay);
    void RenderExtraLetterButton();
    void RefreshExtraLetterPrice();
    void OnExtraLetterClicked();
    Task<> BeginActiveExtraLetter(bool isFree);
    void AddExtraLetter(const std::string& letter);
    bool ShouldShowTurnReward() const;
    void RenderTurnReward();
    void OnTurnRewardClaimClicked();
    Task<> BeginClaimTurnReward();
    /// Books the gems at once, with the commands `alongside` (a save holds all of them or none), and then flies them
    /// in.
    Task<> GrantGemsWithAnimation(float delay, Ref<GameObject> startingGemObj, std::string source, int grantAmount,
                                  std::vector<game::PlayerCommand> alongside = {});
    /// Shows gems that have been booked and that the counter withholds: after `delay`, a gem flies from
    /// `startingGemObj` to the counter, which then counts them in.
    Task<> FlyGemsToCounter(float delay, Ref<GameObject> startingGemObj);

    // Timed turns (TurnTimer.cpp)

    bool ShouldTimeTurns() const;
    bool IsTurnTimerRunning() const;
    int GetTurnTimerTimeLeft() const;
    Task<> StartTurnTimer();
    /// Stops the count-down, and saves the seconds that are left.
    void SetReaminingTurnTime();
    void ResetTurnTimerPanel();
    void UpdateTurnTimer();
    void OnTurnTimerClick();
    Task<> HandleTimedTurnTimeoutAsync();

    // Aids.cpp

    void ToggleHintWordButton(bool active);
    void FindHintWord();
    void OnHintPowerupOpenButtonClick();
    Task<> HandleHintPowerupDialogOpen(bool newHintPurchased);
    Task<> PlaceLetters(std::vector<std::string> letters);
    void ChooseNextJoker();

    // ExtraBoosters.cpp

    bool ShouldOfferExtraBoosters() const;
    Task<> AnimateExtraBooster(std::vector<game::ExtraBoosterModifierData> extraBoosters);

    // Leaving.cpp

    void OnSettingsTapped();
    Task<> BeginSkipTurn();
    Task<> SkipTurn();
    Task<> BeginConcede();
    void OnBackTapped() { Back(); }
    Task<> ConfirmEventBack();
    Task<> ConfirmDuelJourneyBack();
    void CountTurnBack() const;

    // The daily challenge (DailyChallenge.cpp). These are called only while one is being played.

    /// Its header, timer, help button and start overlay.
    void SetupDailyChallenge();
    /// Finishes when the start overlay, if there is one, has gone.
    Task<> PlayDailyChallengeStart();
    Task<> ShowDailyChallengeHelpOnce();
    std::string DailyChallengeLetters() const;
    /// The language of the day's letters, in which its words are looked up.
    std::string DailyChallengeLocale() const;
    std::vector<std::string> DailyChallengeEnteredWords() const;
    std::vector<int> DailyChallengeSlotLengths() const;
    void RenderWordSlotsDailyChallenge();
    Task<> SubmitWordDailyChallenge(int slotIndex);
    Task<bool> CheckDailyChallengeEnd();
    /// Completes the day whose last slot has been filled and tells what counts it; keeps the result for the end that
    /// follows.
    Task<> CompleteDailyChallengeDay();
    Task<> BeginDailyChallengeTimer();
    void UpdateDailyChallengeTimer();
    /// Ends the timer's open run, if there is one.
    Task<> OnGameExit();
    /// The swap button's states for hints.
    void RenderDailyChallengeHintButton();
    void OnDailyChallengeHintFreeTapped();
    void OnDailyChallengeHintRvTapped();
    void OnDailyChallengeHintPaidTapped();
    void OnDailyChallengeHelpTapped();
    Task<> OnDailyChallengeHintAsync(bool isRv, bool isFree);
    Task<> PromptDailyChallengeHintBack();
    /// The day's own record in the calendar form. Null in the plain form, and for a day that the record lacks.
    const game::DailyChallengeGameState* DailyChallengeDayState() const;
    /// In the calendar form, even while the record lacks the day.
    bool HasDailyChallengeDay() const { return _gameScreenArgs.DailyChallengeDay >= 0; }
    /// The day index of the game shown.
    int ShownDailyChallengeDay() const;
    Task<> PlayDailyChallengeCompleteOverlay();
    Task<> PlayDailyMetaCompleteOverlay(std::int64_t timeMs, int stars);

    // The layout

    Element<> BackButton{this, "backButton"};
    Element<> SettingsButton{this, "settingsButton"};
    Element<ResourceWidget> CoinWidget{this, "coinWidget"};
    Element<> RoundTextLabels{this, "roundLabel"};
    Element<GameScoreboard> Scoreboard{this, "scoreboard"};
    Element<GameboardController> Board{this, "board"};
    Element<LetterAreaController> LetterArea{this, "letterArea"};
    Element<> LetterPoolParent{this, "letterPool"};
    Element<> FtueLetterPointer{this, "letterPointer"};
    Element<> GameboardDorizAnimationBall{this, "zorbickBall"};
    Template FlyingGem{this, "flyingGem"};
    Element<> RollTileStartPosition{this, "rollStart"};
    Element<> RollTileMidPosition{this, "rollMiddle"};

    Switch<ShuffleLook> ShuffleButtonSwitch{this, "shuffleSwitch"};
    /// It also has the properties of SwapButton.qml.
    Switch<SwapLook> SwapButtonSwitch{this, "swapSwitch"};
    Element<> SwapButtonRvButton{this, "swapVideoButton"};
    Switch<ExtraLetterLook> ExtraLetterStateSwitch{this, "extraLetterSwitch"};
    Switch<TurnRewardLook> TurnRewardButtonContainer{this, "turnRewardSwitch"};
    Element<> TurnRewardGemIcon{this, "turnRewardGem"};
    Element<> TimedTurnPanelContainer{this, "turnTimer"};
    Element<TextLabel> TimedTurnTimeLeftLabel{this, "turnTimeLeft"};

    Element<GameBanner> PraiseBanner{this, "praiseBanner"};
    Element<GameBanner> ZorbickBanner{this, "zorbickBanner"};
    Element<> DorizGoldenGemRewardObj{this, "goldenGem"};
    Element<GameBanner> SkippedOverlay{this, "skippedBanner"};
    Element<GameBanner> TimesOutFeedback{this, "timesOutBanner"};
    Element<glimmer::MatchStartOverlay> MatchStartOverlay{this, "matchStart"};
    Element<glimmer::RoundStartOverlay> RoundStartOverlay{this, "roundStart"};
    Element<GameSettingsOverlay> SettingsOverlay{this, "settingsOverlay"};
    Element<TurnProgressChestView> ChestMeter{this, "chestMeter"};
    Element<glimmer::TurnProgressChestOverlay> TurnProgressChestOverlay{this, "chestOverlay"};
    Element<glimmer::NotMyTurnOverlay> NotMyTurnOverlay{this, "notMyTurn"};
    Element<glimmer::MatchEndOverlay> MatchEndOverlay{this, "matchEnd"};
    Element<glimmer::DailyChallengeCompleteOverlay> DailyChallengeCompleteOverlay{this, "dailyComplete"};
    Element<glimmer::DailyChallengeMetaCompleteOverlay> DailyChallengeMetaCompleteOverlay{this, "dailyMetaComplete"};
    Element<glimmer::EventGameEndOverlay> EventGameEndOverlay{this, "eventGameEnd"};
    Element<> RaceModeContainer{this, "raceModeContainer"};
    Element<RaceModeGameScreenView> RaceModeView{this, "raceModeView"};
    Element<> HintWordButtonContainer{this, "hintButton"};
    Element<> HintActivatedButtonContainer{this, "hintActivated"};
    Element<JokerSelectionOverlay> JokerOverlay{this, "jokerOverlay"};
    Element<ExtraBoosterMatchOverlay> ExtraBoosterOverlay{this, "extraBoosterOverlay"};
    Template ExtraBoosterFlyingObject{this, "flyingBooster"};

    Element<TextLabel> DailyChallengeHeaderDayLabel{this, "dailyDayLabel"};
    Element<> DailyChallengeHelpButton{this, "dailyHelpButton"};
    Element<DailyChallengeMetaTimerView> DailyChallengeMetaTimer{this, "dailyTimer"};
    Element<> DailyChallengeStartOverlay{this, "dailyStart"};
    Element<TextLabel> DailyChallengeStartDayLabel{this, "dailyStartDay"};
    Element<TextLabel> DailyChallengeStartMonthLabel{this, "dailyStartMonth"};
    Element<GameBanner> DailyChallengeCompleteOverlayContainer{this, "dailyCompleteBanner"};
    Element<GameBanner> DailyMetaCompleteOverlayContainer{this, "dailyMetaCompleteBanner"};

    Tap _hint{this, "hintButton", &GameScreenView::OnHintPowerupOpenButtonClick};
    Tap _dailyHelp{this, "dailyHelpButton", &GameScreenView::OnDailyChallengeHelpTapped};
    Tap _back{this, "backButton", &GameScreenView::OnBackTapped};
    Tap _settings{this, "settingsButton", &GameScreenView::OnSettingsTapped};
    Tap _shuffle{this, "shuffleButton", &GameScreenView::OnShuffleButtonTapped};
    Tap _swap{this, "swapButton", &GameScreenView::OnSwapButtonTapped};
    Tap _swapVideo{this, "swapVideoButton", &GameScreenView::OnSwapRvTapped};
    Tap _extraLetter{this, "extraLetterButton", &GameScreenView::OnExtraLetterClicked};
    Tap _turnReward{this, "turnRewardButton", &GameScreenView::OnTurnRewardClaimClicked};
    Tap _turnTimer{this, "turnTimer", &GameScreenView::OnTurnTimerClick};

    // The visit

    /// Lives from `Setup` to `CleanUp`.
    std::shared_ptr<Object> _visit;
    Args _gameScreenArgs;
    std::shared_ptr<Match> _match;
    std::optional<game::MatchGameState> _matchGameState;
    GameScreenActionState _currentActionState = GameScreenActionState::None;
    /// The start overlays are over, so news of the match may be acted on.
    bool _hasOpened = false;
    /// The match changed while the screen was busy.
    bool _hasMatchNews = false;
    /// Over, or shown read-only: no further turn opens.
    bool _hasEnded = false;
    /// While a check of the duel's end processes it and shows its overlay.
    bool _isEndingMatch = false;
    bool _isDialogOpen = false;
    double _lastTick = -1;
    /// Whether the meter shows a bonus day's bonus, and when, by the real-time clock, that was last looked at.
    bool _showsBonusDay = false;
    double _bonusDayCheckedAt = -1;
    OpponentPresence _opponentPresence;
    /// When the daily challenge's open stretch of play began, by the real-time clock; -1 while none is open.
    double _dailyBeganAtTime = -1;
    /// Every slot of the daily challenge was filled when the screen was set up.
    bool _dailyWasFinished = false;
    /// Today's day index when the daily challenge was opened.
    int _dailyOpenedOnDay = 0;
    /// The completion of the day, made as its last slot was filled and not yet shown.
    std::optional<game::PlayerCommandResult> _dailyCompletion;

    // The turn

    std::vector<ZorbickWordSlotData> _wordSlotData;
    std::vector<std::string> _lettersInBag;
    std::vector<Ref<GameLetter>> _gameLetters;
    std::vector<Ref<GameLetter>> _pooledGameLetters;
    /// From left to right. It still holds a submitted word's tiles once the staged word has been cleared.
    std::vector<Ref<GameLetter>> _stagedLetters;
    std::string _stagedWord;
    /// Booked with my word and withheld by the counter, for the bonus's banner to fly in.
    int _bonusGemsToFly = 0;
    bool _letterAreaActive = false;
    bool _isBuyingExtraLetter = false;
    bool _shouldUpdateTurnTimer = false;
    /// The turn timer's start was stamped once the round had been rolled, so the seconds since count against the turn.
    bool _turnTimerStampedRolled = false;
    double _turnStartedAt = 0;
    /// When the first of the swap units expires, if any does; and when the last one does.
    std::optional<DateTime> _updateSwapTimerAt;
    DateTime _updateSwapExpiresAt;
    /// Whether a video and a high-value ad were ready when the swap button was rendered.
    bool _swapSawVideo = false;
    bool _swapSawHighValueAd = false;
    int _swapSawHeld = 0;
};

} // namespace glimmer
