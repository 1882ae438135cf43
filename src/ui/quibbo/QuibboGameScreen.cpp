/*
 * Carries the play of one board word from opening the screen to leaving it. Setup finds the active
 * word, OnDisplayed rebuilds board and keyboard from its saved state, and OnPostDisplayed starts
 * the clock; PlayNextWord runs the same three in that order for another word. Key presses edit the
 * row, and a full row goes through SubmitWord to QuibboManager, whose answer decides between a
 * refusal, a new row and GameOver. Longer flows hold the counter behind DisableInput, which Enter,
 * the back key, the power-ups and the change of word test before they start.
 */
#include "ui/quibbo/QuibboGameScreen.h"

#include "base/GameTime.h"
#include "base/HapticsManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "commands/quibbo/QuibboCommands.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "game/quibbo/QuibboManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "simulation/Enqueue.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/quibbo/dialogs/QuibboIntroDialogs.h"

namespace glimmer {

namespace {

constexpr Logger Log{"QuibboGameScreen"};
constexpr auto MatchPromptContext = "quibbo";
constexpr float IntroDelay = 0.1f;
constexpr float ScrollDuration = 0.35f;
constexpr float MessageHold = 1;
constexpr float MessageFade = 0.5f;

} // namespace

GLIMMER_SCRIPT(QuibboGameScreen);

QuibboManager& QuibboGameScreen::Quibbo() {
    return *ServiceLocator::QuibboManager;
}

const game::QuibboGameBoardComponent& QuibboGameScreen::GameBoardComp() const {
    return QuibboManager::GetBoard(_args.gameBoardEtid);
}

const game::QuibboBoardWordState& QuibboGameScreen::WordState() const {
    // A missing word yields protobuf's shared default message, which looks like a word without
    // guesses. The flows that start or stop the clock therefore ask TryGetBoardWordState
    // themselves.
    const game::QuibboBoardWordState* const state = Quibbo().TryGetBoardWordState(_activeWord);
    return state ? *state : game::QuibboBoardWordState::default_instance();
}

ScopeGuard QuibboGameScreen::DisableInput() {
    // Counted rather than flagged because flows nest. Enter holds 1 while its guess ends the word,
    // and OnPostDisplayed of the following word raises it to 2; input comes back when the last
    // guard is gone.
    ++_busyFlows;
    return ScopeGuard([this] { --_busyFlows; });
}

void QuibboGameScreen::Awake() {
    Application::PauseChanged.Subscribe(this, &QuibboGameScreen::OnPauseChanged);
    // Quitting is handled as a pause, so that a word in play gets its exit command then too.
    Application::Quitting.Subscribe(this, [this] { return OnPauseChanged(true); });
}

Task<> QuibboGameScreen::Setup(std::any args) {
    // The pointer form of any_cast answers null for an empty or differently typed value instead of
    // throwing, and default arguments take over.
    const auto* const given = std::any_cast<QuibboScreenArgs>(&args);
    _args = given ? *given : QuibboScreenArgs();
    // Cleared before the first wait, so that nothing works on the previous word while the next is
    // looked up, and none is left over when there is no board.
    _activeWord = {};
    if (_args.gameBoardEtid == 0) {
        Log.Error("No game board etid");
        co_return;
    }
    LoadingOverlay overlay;
    co_await overlay.Shown();
    co_await LoadWord();
}

Task<> QuibboGameScreen::LoadWord() {
    // Only a random board starts over. A finished word on another board stays as it was left, and
    // opening it shows its end again.
    if (GameBoardComp().has_random() && Quibbo().IsFinished(_args.gameBoardEtid)) {
        co_await Quibbo().RestartBoard(_args.gameBoardEtid, 0);
    }
    // Having no active word does not stop the setup: an empty word takes its place and is logged,
    // and OnPostDisplayed gives up after the intro if it finds no saved state.
    _activeWord = (co_await Quibbo().GetActiveWord(_args.gameBoardEtid)).value_or(QuibboActiveBoardWord());
    if (_activeWord.IsValid()) {
        Log.Info("Playing board {}", ET::GetName(_args.gameBoardEtid));
    } else {
        Log.Error("Todays word is not valid!");
    }
    if (!Quibbo().TryGetBoardWordState(_activeWord)) {
        Log.Error("no word state");
    }
}

void QuibboGameScreen::OnShowing(bool back) {
    ScreenView::OnShowing(back);
    // The override cannot wait, so the task runs on its own. PlayNextWord, in contrast, awaits
    // OnDisplayed before it goes on to OnPostDisplayed.
    WrapErrors(OnDisplayed());
}

void QuibboGameScreen::OnShown(bool back) {
    ScreenView::OnShown(back);
    WrapErrors(OnPostDisplayed());
}

void QuibboGameScreen::OnHidding(bool back) {
    ScreenView::OnHidding(back);
    // This stops the live display only. The open stretch of play time is closed by StopPlayTime,
    // which Leave runs before it goes back.
    _updateTimer = false;
    _noBanner.Release();
}

Task<> QuibboGameScreen::OnDisplayed() {
    // Makes Update write the time once for this word even if its saved state is already timing.
    _isTimerShown = false;
    _noBanner = MainAdBanner::Suppressed();
    PurchaseGuessPopup->Hide();
    CelebrationOverlay->Clear();
    CoinWidget->Init(KnownETs::Coins);
    HardMode->SetActive(Quibbo().IsHardMode(_args.gameBoardEtid));
    ChooseKeyboard();
    // Has to come before RestoreWord, which fills these rows. The count leaves out extra guesses,
    // as RestoreWord adds those one at a time.
    GameBoard->Setup(GameBoardComp().word_len(), GameBoardComp().guesses(), _activeWord.word);
    RefreshPowerupBar();
    co_await RestoreWord();
    // Comes after the restore, since locked letters and the guesses already used decide whether
    // the row can be submitted.
    _keyboard->SetEnterEnabled(CanSubmitRow());
}

void QuibboGameScreen::ChooseKeyboard() {
    // A locale without a keyboard of its own gets the first one, so the list must hold at least
    // one.
    const auto found = std::ranges::find(Keyboards, Quibbo().WordLocale(), &QuibboGameKeyboard::Locale);
    _keyboard = found == Keyboards.end() ? Keyboards[0] : *found;
    for (QuibboGameKeyboard* const keyboard : Keyboards) {
        keyboard->SetActive(keyboard == _keyboard.Get());
    }
    _keyboard->Init({.OnLetter = Guarded(this, &QuibboGameScreen::OnKeyLetter),
                     .OnDelete = Guarded(this, &QuibboGameScreen::OnKeyDelete),
                     .OnEnter = Guarded(this, &QuibboGameScreen::OnKeyEnter)});
    _keyboard->SetInputDisabled(false);
    // Keys and map are cleared together. UpdateKeyboardLetterState only ever raises a letter's
    // state, so a leftover from the previous word would stick.
    _keyboard->ResetLetterStates();
    _keyboardLetterStates.clear();
}

Task<> QuibboGameScreen::RestoreWord() {
    // A copy, because the loops below wait on the board and a command may run in the meantime.
    const game::QuibboBoardWordState saved = WordState();
    const int rows = GameBoardComp().guesses();
    const bool mustReuse = GameBoardComp().rules().must_reuse_letters();
    std::vector<QuibboLetterState> states;
    // With 6 guesses and 1 extra guess, this runs rows 0 to 6; row 6 is first added to the board
    // and then filled, if its guess was made.
    for (int row = 0; row < rows + saved.extra_guesses(); ++row) {
        if (row >= rows) {
            GameBoard->AddExtraGuess(false);
            if (mustReuse && !states.empty()) {
                // Here `states` belongs to the last guess restored so far, which is the row right
                // above the added one.
                GameBoard->LockInCorrectLetters(states);
            }
        }
        if (row < saved.guesses_size()) {
            const std::string& guess = saved.guesses(row);
            states = GetLetterStates(guess, _activeWord.word);
            co_await GameBoard->SetWord(guess, states, guess == _activeWord.word, mustReuse, false);
            UpdateKeyboardLetterStates(guess, states);
        }
    }
    for (const game::QuibboShownLetter& shown : saved.shown_letters()) {
        // guess_index is the number of guesses made when the letter was drawn. With 2 guesses
        // saved, a letter drawn at index 2 is locked into the open row, while one drawn at index 1
        // only marks its key.
        if (shown.guess_index() == saved.guesses_size()) {
            co_await GameBoard->SetLetterLocked(shown.letter_index(), false);
        }
        UpdateKeyboardLetterState(Utf16Substring(_activeWord.word, static_cast<std::size_t>(shown.letter_index()), 1),
                                  QuibboLetterState::Correct);
    }
    // The order of guesses, shown letters and power-up marks does not matter for the keys, as each
    // key keeps its highest state.
    for (const auto& [letter, state] : saved.power_up_letter_states()) {
        UpdateKeyboardLetterState(letter, static_cast<QuibboLetterState>(state));
    }
}

Task<> QuibboGameScreen::OnPostDisplayed() {
    const ScopeGuard busy = DisableInput();
    co_await GameBoard->DoIntroAnimation(IntroDelay);
    if (IsDestroyed() || !Quibbo().TryGetBoardWordState(_activeWord)) {
        co_return;
    }
    // Asked before StartPlayTime, so that the clock of a fresh word starts after the dialog.
    co_await OfferToKeepStreak();
    if (!WordState().finished()) {
        co_await StartPlayTime();
        _updateTimer = true;
    }
    // The app may have been stopped in the middle of the word's end.
    if (const bool solved = Quibbo().IsComplete(_activeWord); solved || Quibbo().GetNumGuessesLeft(_activeWord) == 0) {
        // A word that was finished earlier comes through here as well when it is opened: its end
        // is shown again, and FinishWord leaves it to the booking not to pay twice.
        co_await GameOver(solved);
    }
}

Task<> QuibboGameScreen::TakeUpTheCurrentWord() {
    const ScopeGuard busy = DisableInput();
    // The clock of the old word must stop before PlayNextWord, because StopPlayTime builds its
    // command from _activeWord, which Setup replaces.
    if (Quibbo().TryGetBoardWordState(_activeWord) && !WordState().finished()) {
        co_await StopPlayTime();
    }
    co_await PlayNextWord();
}

void QuibboGameScreen::Update() {
    RefreshVideoButton();
    // A screen left open past the end of its word's period shows the next word, and books nothing on the old one;
    // a guess or the end of a word that is under way finishes first.
    if (!InputDisabled() && _activeWord.IsValid() && !Quibbo().IsCurrent(_activeWord)) {
        // The flow holds a guard while it runs, which keeps later frames from starting it again.
        WrapErrors(TakeUpTheCurrentWord());
    }
    const game::QuibboBoardWordState& state = WordState();
    TimeSpan played = std::chrono::milliseconds(state.play_time_ms());
    // With 90000 ms saved and a stretch opened 5 seconds ago, 95 seconds are shown. The saved sum
    // is not changed here.
    if (_updateTimer && state.is_timing()) {
        played += GameTime::Now() - ToDateTime(state.last_start_time());
    }
    // Once shown, the time holds still while a stretch is open but not counted (the end of a word is adding it up);
    // before that it shows what was played, as a word left open by a crash has it.
    if (_updateTimer || !state.is_timing() || !_isTimerShown) {
        TimerText->SetText(StringUtils::FormatTimeDigitalTwoParts(played));
        _isTimerShown = true;
    }
}

void QuibboGameScreen::OnKeyLetter(const std::string& letter) {
    GameBoard->SetLetter(letter);
    OnRowEdited();
}

void QuibboGameScreen::OnKeyDelete() {
    GameBoard->RemoveLetter();
    OnRowEdited();
}

void QuibboGameScreen::OnRowEdited() {
    WrapErrors(GameBoard->ScrollToBottom(ScrollDuration));
    ServiceLocator::Sound->PlayClip("KeyPress");
    _keyboard->SetEnterEnabled(CanSubmitRow());
}

Task<> QuibboGameScreen::OnKeyEnter() {
    if (!InputDisabled()) {
        // Held through the whole submission, including the end of the word and the start of the
        // next. A second Enter in that time is dropped, not queued.
        const ScopeGuard busy = DisableInput();
        ServiceLocator::Sound->PlayClip("KeyPress");
        co_await SubmitWord();
    }
}

bool QuibboGameScreen::CanSubmitRow() const {
    return GameBoard->CanSubmitWord() && Quibbo().GetNumGuessesLeft(_activeWord) > 0;
}

Task<> QuibboGameScreen::SubmitWord() {
    using enum QuibboSubmitWordResult::State;
    co_await GameBoard->ScrollToBottom(ScrollDuration);
    // Tested again because the row may have changed during the scroll, and because
    // ActiveShowPowerUp calls this without going through the Enter key.
    if (!CanSubmitRow()) {
        co_return;
    }
    const QuibboSubmitWordResult result =
        co_await Quibbo().SubmitWord(_args.gameBoardEtid, GameBoard->GetWord(), _activeWord);
    if (result.state == ValidGuess || result.state == CorrectWord) {
        co_await HandleValidWord(result, result.state == CorrectWord);
    } else if (result.state == InvalidWord || result.state == InvalidReuseLetter) {
        co_await HandleRefusedWord(result.state == InvalidWord ? InvalidWordMessage : InvalidReuseMessage);
    } else {
        // For the remaining results nothing is drawn, and the row stays as it was typed.
        Log.Debug("HandleErrorWord");
    }
    // The flow may have left the screen by now, hence the test. Otherwise Enter is set for
    // whichever row is open, be it the next one or that of a new word.
    if (_keyboard) {
        _keyboard->SetEnterEnabled(CanSubmitRow());
    }
}

Task<> QuibboGameScreen::HandleRefusedWord(Ref<GameObject> message) {
    // Ends a fade still running from an earlier refusal, which would go on dimming the message.
    Tweens::Kill(*message);
    message->SetAlpha(1);
    co_await GameBoard->PlayInvalidWordAnimation();
    // The submission holds while the message is read, so that Enter, the power-ups and the back key wait for it.
    co_await DelaySeconds(MessageHold);
    if (message) {
        Tweens::Kill(*message);
        message->SetAlpha(1);
        // Not awaited, so input returns when the hold is over and the last half second of fading
        // runs beside it.
        Tweens::Fade(*message, 0, MessageFade);
    }
}

Task<> QuibboGameScreen::HandleValidWord(QuibboSubmitWordResult result, bool isCorrect) {
    if (isCorrect) {
        ServiceLocator::Haptics->PlayExpression(HapticsExpression::ImpactMedium);
    }
    UpdateKeyboardLetterStates(result.word, result.letterStates);
    co_await GameBoard->SetWord(result.word, result.letterStates, isCorrect,
                                GameBoardComp().rules().must_reuse_letters(), true);
    // The guesses left are read after the submission, so the one just made is already counted.
    // GameOver is awaited here and thus stays under the guard of the flow that submitted.
    if (!IsDestroyed() && (isCorrect || Quibbo().GetNumGuessesLeft(_activeWord) <= 0)) {
        co_await GameOver(isCorrect);
    }
}

void QuibboGameScreen::UpdateKeyboardLetterState(const std::string& letter, QuibboLetterState letterState) {
    // try_emplace leaves a known letter alone, and max then raises it if the new state ranks
    // higher. This rests on the order of the enum: with Correct above InWord, a letter once
    // Correct stays so after a guess that finds it merely InWord.
    QuibboLetterState& known = _keyboardLetterStates.try_emplace(letter, letterState).first->second;
    known = std::max(known, letterState);
    _keyboard->UpdateLetterStates({{letter, known}});
}

void QuibboGameScreen::UpdateKeyboardLetterStates(const std::string& word,
                                                  const std::vector<QuibboLetterState>& letterStates) {
    // Letters and states are paired by position, so there must be a state for each letter of the
    // word.
    for (int index = 0; const std::string& letter : SplitLetters(word)) {
        UpdateKeyboardLetterState(letter, At(letterStates, index++));
    }
}

Task<> QuibboGameScreen::StartPlayTime() {
    co_await Enqueue(
        QuibboBoardEnterCommand::Create({.GameBoardEtid = _activeWord.gameBoardEtid, .Key = _activeWord.dateOffset}));
}

Task<> QuibboGameScreen::StopPlayTime() {
    // Leave calls this whether or not a word was loaded, so a missing state is passed over.
    if (Quibbo().TryGetBoardWordState(_activeWord)) {
        co_await Enqueue(QuibboBoardExitCommand::Create(
            {.GameBoardEtid = _activeWord.gameBoardEtid, .Key = _activeWord.dateOffset}));
    }
}

Task<> QuibboGameScreen::OnPauseChanged(bool paused) {
    // These events come from the application at any moment, even during shutdown. The manager
    // pointer must be tested before Quibbo() dereferences it.
    if (!IsActive() || !ServiceLocator::QuibboManager || !Quibbo().TryGetBoardWordState(_activeWord) ||
        WordState().finished()) {
        return CompletedTask();
    }
    return paused ? StopPlayTime() : StartPlayTime();
}

void QuibboGameScreen::OnHelpClicked() {
    WrapErrors(QuibboTutorialDialog::Display());
}

bool QuibboGameScreen::OnEscapePressed() {
    // While the popup is open, GameOver is waiting for it and input is disabled, so OnBackClicked
    // would do nothing. The popup therefore has to get the key itself.
    if (PurchaseGuessPopup->ActiveSelf()) {
        PurchaseGuessPopup->OnEscapePressed();
    } else {
        WrapErrors(OnBackClicked());
    }
    return true;
}

Task<> QuibboGameScreen::OnBackClicked() {
    // A flow that is under way would open its dialogs over the lobby, and then go back a second time.
    if (!InputDisabled()) {
        const ScopeGuard busy = DisableInput();
        CountExit("not_finished");
        co_await Leave();
    }
}

void QuibboGameScreen::CountExit(const char* result) const {
    Stats::Count(StatsAction::quibbo_exit,
                 {{StatsProp::result, result}, {StatsProp::attempts, std::to_string(WordState().guesses_size())}});
}

Task<> QuibboGameScreen::Leave() {
    // The clock stops before the interstitial, so that watching it does not count as play.
    co_await StopPlayTime();
    if (const InterstitialChoice prompt = InterstitialPlanner::GetMatchPrompt(MatchPromptContext)) {
        co_await InterstitialPlanner::Display(*prompt, /*record=*/true);
    }
    co_await BackAsync(false, TransitionType::Swipe);
}

} // namespace glimmer
