/*
 * Offers the letter power-ups and the video that earns coins. A button leads to ActivePowerUp,
 * which makes sure there is something to show and picks the payment; RunPowerUp then collects the
 * candidates and passes them on. MarkRandomLetters and ActiveShowPowerUp put the draws and the
 * payment into one batch, and mark keyboard or board from the results. The random choice is made
 * by the commands, while this code only tells them what may be chosen, from the known key states
 * and the saved word.
 */
#include "ui/quibbo/QuibboGameScreen.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/economy/ResourceConversionManager.h"
#include "commands/quibbo/QuibboCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/rules/MatchTunings.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/quibbo/QuibboOffers.h"

#include <set>

namespace glimmer {

namespace {

constexpr Logger Log{"QuibboGameScreen"};
constexpr char PowerUpSource[] = "quibbo_powerup";
constexpr char VideoSource[] = "waiting_rv";
constexpr int LettersRemoved = 2;
constexpr int LettersHighlighted = 1;

} // namespace

void QuibboGameScreen::RefreshPowerupBar() {
    // A power-up that coins cannot buy shows a dash in place of its price.
    const auto priceText = [](int resourceEtid) {
        const auto cost = GetPowerupCost(resourceEtid);
        return cost ? FormatGrouped(*cost) : std::string("–");
    };
    PowerupRemoveLetterCost->SetText(priceText(KnownETs::QuibboPowerupRemove));
    PowerupHighlightLetterCost->SetText(priceText(KnownETs::QuibboPowerupHighlight));
    PowerupRevealLetterCost->SetText(priceText(KnownETs::QuibboPowerupShow));
    VideoReward->SetText(FormatTimes(GameState::Player->Tuning().waiting_rv_gem_amount()));
    RefreshVideoButton();
}

void QuibboGameScreen::RefreshVideoButton() {
    const bool isOffered = IsVideoAvailable() && !IsGemRvCapped();
    // Update calls this every frame, so the button is touched only when the answer changes.
    if (isOffered != PowerupRVButton->Interactable()) {
        PowerupRVButton->SetInteractable(isOffered);
    }
}

std::optional<int> QuibboGameScreen::GetPowerupCost(int resourceEtid) {
    const auto offer = GameState::Player->GetResourceOffer(resourceEtid, 1, GameTime::Now(), KnownETs::Coins);
    if (!offer) {
        return std::nullopt;
    }
    // An offer of 50 coins with an extra cost of 20 gives 70. Both the label and the charge take
    // their price from here.
    return offer->CurrencyToPayAmount + Quibbo().GetExtraPowerupCost();
}

Task<> QuibboGameScreen::OnQuibboRemoveClicked() {
    return ActivePowerUp(KnownETs::QuibboPowerupRemove, false);
}

Task<> QuibboGameScreen::OnQuibboHighlightClicked() {
    return ActivePowerUp(KnownETs::QuibboPowerupHighlight, false);
}

Task<> QuibboGameScreen::OnQuibboCorrectClicked() {
    return ActivePowerUp(KnownETs::QuibboPowerupShow, false);
}

std::vector<std::string> QuibboGameScreen::GetUnusedLetters() const {
    std::vector<std::string> letters = _keyboard->AllLetters();
    // Keeps the keys that have no mark and are not in the answer. For the answer CRANE with S
    // marked, S and C drop out and T stays. The answer is split once, in the capture, not for each
    // key.
    std::erase_if(letters, [&, answer = SplitLetters(_activeWord.word)](const std::string& letter) {
        return _keyboardLetterStates.contains(letter) || Contains(answer, letter);
    });
    return letters;
}

std::vector<std::string> QuibboGameScreen::GetInWordLetters() const {
    // A letter that occurs twice is listed twice: LEVEL with only V known gives L, E, E, L.
    // MarkRandomLetters counts the distinct ones.
    std::vector<std::string> letters = SplitLetters(_activeWord.word);
    std::erase_if(letters, [this](const std::string& letter) { return _keyboardLetterStates.contains(letter); });
    return letters;
}

std::vector<int> QuibboGameScreen::GetPossibleShowLetterIndices() const {
    // Starts with all positions and strikes out the known ones. For a word of 5, a guess with 0
    // and 3 correct and a shown letter at 1 leave 2 and 4.
    std::vector<int> positions(static_cast<std::size_t>(Utf16Length(_activeWord.word)));
    std::iota(positions.begin(), positions.end(), 0);
    for (const std::string& guess : WordState().guesses()) {
        // The states are worked out once for each guess, in the capture, and then read for each
        // position.
        std::erase_if(positions, [states = GetLetterStates(guess, _activeWord.word)](int position) {
            return At(states, position) == QuibboLetterState::Correct;
        });
    }
    for (const game::QuibboShownLetter& shown : WordState().shown_letters()) {
        std::erase(positions, shown.letter_index());
    }
    return positions;
}

bool QuibboGameScreen::CanActivePowerUp(int resourceEtid) const {
    switch (resourceEtid) {
    case KnownETs::QuibboPowerupRemove:
        // Without a valid word there is no answer to exclude, and unmarked keys would pass as
        // unused. The other two lists are built from the word itself and need no such test.
        return _activeWord.IsValid() && !GetUnusedLetters().empty();
    case KnownETs::QuibboPowerupHighlight:
        return !GetInWordLetters().empty();
    case KnownETs::QuibboPowerupShow:
        return !GetPossibleShowLetterIndices().empty();
    default:
        return false;
    }
}

Task<> QuibboGameScreen::ActivePowerUp(int resourceEtid, bool isFree) {
    // Tested before a payment is chosen, so that nothing is charged when there is nothing left to
    // show. A tap during another flow is dropped.
    if (InputDisabled() || WordState().finished() || !CanActivePowerUp(resourceEtid)) {
        co_return;
    }
    const ScopeGuard busy = DisableInput();
    // It is paid in the batch that draws what it shows, so that a save holds the price with the letters it bought, or
    // neither: paid on its own first, a save that fell due then kept the price, and a kill a moment later lost the
    // letters.
    std::optional<game::PlayerCommand> payment;
    if (!isFree) {
        const auto cost = GetPowerupCost(resourceEtid);
        // An owned unit goes before coins. It also works when coins cannot buy the power-up, which
        // is why the missing price is tested only afterwards.
        if (GameState::Player->GetResourceValue(resourceEtid, GameTime::Now()) > 0) {
            payment =
                GrantResourceCommand::Create({.ResourceEtid = resourceEtid, .Amount = -1, .Source = PowerUpSource});
        } else if (!cost) {
            Log.Warn("Power-up {} cannot be bought with coins", resourceEtid);
            co_return;
        } else if (HasCoins(*cost)) {
            payment = GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins,
                                                    .Amount = -*cost,
                                                    .Source = PowerUpSource,
                                                    .ExchangedEtName = ET::GetName(resourceEtid)});
        } else {
            // Not awaited: this flow ends and frees the input while the offer is open. The
            // power-up does not resume after a purchase and has to be tapped again.
            WrapErrors(OfferMoreCoins(PowerUpSource));
            co_return;
        }
    }
    co_await RunPowerUp(resourceEtid, std::move(payment));
}

Task<> QuibboGameScreen::RunPowerUp(int resourceEtid, std::optional<game::PlayerCommand> payment) {
    switch (resourceEtid) {
    case KnownETs::QuibboPowerupRemove:
        return MarkRandomLetters(GetUnusedLetters(), LettersRemoved, QuibboLetterState::NotUsed, std::move(payment));
    case KnownETs::QuibboPowerupHighlight:
        return MarkRandomLetters(GetInWordLetters(), LettersHighlighted, QuibboLetterState::InWord, std::move(payment));
    // Only the show power-up arrives here, because CanActivePowerUp has turned unknown ids away.
    default:
        return ActiveShowPowerUp(std::move(payment));
    }
}

// The commands draw the letters, so that the draws are saved with what they chose, each from what those before it
// left; the payment comes after them in their batch.
Task<> QuibboGameScreen::MarkRandomLetters(std::vector<std::string> candidates, int count, QuibboLetterState state,
                                           std::optional<game::PlayerCommand> payment) {
    // Limits the draws to letters that differ. With one unused letter left, a removal of two makes
    // one command; for L, E, E, L there are two letters to draw from. The commands still receive
    // the full list, repeats included.
    const std::set<std::string> distinct(candidates.begin(), candidates.end());
    std::vector<game::PlayerCommand> batch;
    for (int marked = 0; marked < std::min(count, static_cast<int>(distinct.size())); ++marked) {
        batch.push_back(QuibboSetPowerUpLetterStateCommand::Create({.GameBoardEtid = _activeWord.gameBoardEtid,
                                                                    .Key = _activeWord.dateOffset,
                                                                    .State = state,
                                                                    .Candidates = candidates}));
    }
    // Noted before the payment joins and the batch is moved away, since it separates the letter
    // results from the payment's.
    const std::size_t draws = batch.size();
    if (payment) {
        batch.push_back(std::move(*payment));
    }
    // The whole batch is handed over before the first wait, so that no wait falls between a draw
    // and its payment.
    std::vector<Task<game::PlayerCommandResult>> results = EnqueueTogether(std::move(batch));
    for (std::size_t draw = 0; draw < draws; ++draw) {
        const game::PlayerCommandResult drawn = co_await results[draw];
        UpdateKeyboardLetterState(drawn.quibbo_power_up_draw_result().letter(), state);
    }
    // The payment's result draws nothing, but the flow stays busy until it has come in.
    for (std::size_t rest = draws; rest < results.size(); ++rest) {
        co_await results[rest];
    }
}

Task<> QuibboGameScreen::ActiveShowPowerUp(std::optional<game::PlayerCommand> payment) {
    std::vector<game::PlayerCommand> batch;
    // The draw must be first in the batch, as its result is read from the front below. GuessIndex
    // is the row being filled: after 2 guesses it is 2, and RestoreWord locks the letter again
    // only while that row is open.
    batch.push_back(QuibboSetShownLetterCommand::Create({.GameBoardEtid = _activeWord.gameBoardEtid,
                                                         .Key = _activeWord.dateOffset,
                                                         .GuessIndex = WordState().guesses_size(),
                                                         .CandidateIndices = GetPossibleShowLetterIndices()}));
    if (payment) {
        batch.push_back(std::move(*payment));
    }
    std::vector<Task<game::PlayerCommandResult>> results = EnqueueTogether(std::move(batch));
    const game::PlayerCommandResult drawn = co_await results.front();
    // The payment is waited for before the letter appears on the board.
    for (std::size_t rest = 1; rest < results.size(); ++rest) {
        co_await results[rest];
    }
    const int position = drawn.quibbo_power_up_draw_result().letter_index();
    co_await GameBoard->SetLetterLocked(position, true);
    // The screen may have closed during the wait, and the keyboard must not be touched then.
    if (IsDestroyed()) {
        co_return;
    }
    UpdateKeyboardLetterState(SplitLetters(_activeWord.word).at(static_cast<std::size_t>(position)),
                              QuibboLetterState::Correct);
    // When the last open letter is shown, the row is complete and is submitted as a guess at once.
    // SubmitWord is called directly because OnKeyEnter would refuse while this flow holds its
    // guard.
    if (GameBoard->AreAllLettersLockedIn()) {
        co_await SubmitWord();
    }
}

Task<> QuibboGameScreen::OnRvClicked() {
    // The video has a flag of its own and does not count as a busy flow. It shuts out a second tap
    // on this button, not typing or guessing.
    if (_isRvActive) {
        co_return;
    }
    const ScopeGuard active = HoldFlag(_isRvActive);
    // A video that does not count as watched pays nothing and opens no dialog.
    if (co_await WatchQuibboVideo(VideoSource)) {
        const int reward = co_await PayVideoGems(VideoSource);
        RefreshPowerupBar();
        co_await IAPCelebrationDialog::Display(KnownETs::Coins, reward);
    }
}

} // namespace glimmer
