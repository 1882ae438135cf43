#pragma once

#include "engine/ui/Button.h"
#include "game/quibbo/QuibboManager.h"
#include "game/quibbo/QuibboScreenArgs.h"
#include "schema/player_command.pb.h"
#include "ui/framework/ScreenView.h"
#include "ui/quibbo/QuibboOverlays.h"
#include "ui/quibbo/board/QuibboGameBoard.h"
#include "ui/quibbo/keyboard/QuibboKeyboard.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {

/// The screen on which a word of a Quibbo board is played. It is shown with `QuibboScreenArgs`.
class QuibboGameScreen final : public ScreenView {
public:
    Task<> Setup(std::any args) override;
    void OnShowing(bool back) override;
    void OnShown(bool back) override;
    void OnHidding(bool back) override;
    bool OnEscapePressed() override;

    /// Runs a power-up that has something left to show, for an owned unit or its price unless it `isFree`.
    Task<> ActivePowerUp(int resourceEtid, bool isFree);
    /// While a guess, a power-up or the end of a word is running.
    bool InputDisabled() const { return _busyFlows > 0; }

private:
    static QuibboManager& Quibbo();

    // Showing and typing (QuibboGameScreen.cpp)

    void Awake() override;
    void Update() override;
    Task<> LoadWord();
    Task<> OnDisplayed();
    void ChooseKeyboard();
    Task<> RestoreWord();
    Task<> OnPostDisplayed();
    /// Once the word's period has ended, the board is set up afresh with its next word, as opening it would.
    Task<> TakeUpTheCurrentWord();
    ScopeGuard DisableInput();
    const game::QuibboGameBoardComponent& GameBoardComp() const;
    /// Empty while the word has no saved state. Do not keep it across a command.
    const game::QuibboBoardWordState& WordState() const;

    void OnKeyLetter(const std::string& letter);
    void OnKeyDelete();
    void OnRowEdited();
    Task<> OnKeyEnter();
    /// The row is full and the word has a guess left to take it.
    bool CanSubmitRow() const;
    Task<> SubmitWord();
    Task<> HandleRefusedWord(Ref<GameObject> message);
    Task<> HandleValidWord(QuibboSubmitWordResult result, bool isCorrect);
    void UpdateKeyboardLetterState(const std::string& letter, QuibboLetterState letterState);
    void UpdateKeyboardLetterStates(const std::string& word, const std::vector<QuibboLetterState>& letterStates);

    Task<> StartPlayTime();
    Task<> StopPlayTime();
    Task<> OnPauseChanged(bool paused);
    void OnHelpClicked();
    Task<> OnBackClicked();
    Task<> Leave();
    void CountExit(const char* result) const;

    // Power-ups (QuibboGameScreenPowerUps.cpp)

    void RefreshPowerupBar();
    /// Offers the bar's video while one is loaded and the day's videos are not used up, as they change.
    void RefreshVideoButton();
    /// The coin price of one unit, or nothing when coins cannot buy it.
    static std::optional<int> GetPowerupCost(int resourceEtid);
    Task<> OnQuibboRemoveClicked();
    Task<> OnQuibboHighlightClicked();
    Task<> OnQuibboCorrectClicked();
    std::vector<std::string> GetUnusedLetters() const;
    std::vector<std::string> GetInWordLetters() const;
    std::vector<int> GetPossibleShowLetterIndices() const;
    bool CanActivePowerUp(int resourceEtid) const;
    /// Runs the power-up, with its payment, if it has one, in the batch of what it draws.
    Task<> RunPowerUp(int resourceEtid, std::optional<game::PlayerCommand> payment);
    Task<> MarkRandomLetters(std::vector<std::string> candidates, int count, QuibboLetterState state,
                             std::optional<game::PlayerCommand> payment);
    Task<> ActiveShowPowerUp(std::optional<game::PlayerCommand> payment);
    Task<> OnRvClicked();

    // The end of a word (QuibboGameScreenEnding.cpp)

    Task<> GameOver(bool wordCorrect);
    Task<bool> OfferExtraGuess();
    Task<std::optional<QuibboWordBooking>> FinishWord(bool wordCorrect);
    Task<> Celebrate(std::optional<std::vector<game::Grant>> rewards, int celebrationChoice);
    Task<bool> OfferNextBoard(game::QuibboExtraBoard next, bool wordCorrect);
    Task<> OfferToKeepStreak();
    Task<> PlayNextWord();

    Element<ResourceWidget> CoinWidget{this, "coinWidget"};
    Element<> HardMode{this, "hardMode"};
    Element<TextLabel> TimerText{this, "timerText"};
    Element<QuibboGameBoard> GameBoard{this, "gameBoard"};
    Elements<QuibboGameKeyboard> Keyboards{this, "keyboards"};
    Element<QuibboPurchaseGuessPopup> PurchaseGuessPopup{this, "purchaseGuessPopup"};
    Element<QuibboCelebrationOverlay> CelebrationOverlay{this, "celebrationOverlay"};
    Element<> InvalidWordMessage{this, "invalidWordMessage"};
    Element<> InvalidReuseMessage{this, "invalidReuseMessage"};
    Element<TextLabel> PowerupRemoveLetterCost{this, "removeCost"};
    Element<TextLabel> PowerupHighlightLetterCost{this, "highlightCost"};
    Element<TextLabel> PowerupRevealLetterCost{this, "revealCost"};
    Element<TextLabel> VideoReward{this, "videoReward"};
    Element<Button> PowerupRVButton{this, "powerupRvButton"};
    Tap _remove{this, "removeButton", &QuibboGameScreen::OnQuibboRemoveClicked};
    Tap _highlight{this, "highlightButton", &QuibboGameScreen::OnQuibboHighlightClicked};
    Tap _reveal{this, "revealButton", &QuibboGameScreen::OnQuibboCorrectClicked};
    Tap _powerupRvButton{this, "powerupRvButton", &QuibboGameScreen::OnRvClicked};
    Tap _help{this, "helpButton", &QuibboGameScreen::OnHelpClicked};
    Tap _back{this, "backButton", &QuibboGameScreen::OnBackClicked};

    QuibboScreenArgs _args;
    QuibboActiveBoardWord _activeWord;
    Ref<QuibboGameKeyboard> _keyboard;
    QuibboKnownLetters _keyboardLetterStates;
    ScopeGuard _noBanner;
    int _busyFlows = 0;
    bool _updateTimer = false;
    /// The timer's text was written for this word.
    bool _isTimerShown = false;
    bool _isRvActive = false;
};

} // namespace glimmer
