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
#include "player/RandomManager.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/quibbo/QuibboOffers.h"

namespace glimmer {

namespace {

constexpr Logger Log{"QuibboGameScreen"};
constexpr char PowerUpSource[] = "quibbo_powerup";
constexpr char VideoSource[] = "waiting_rv";
constexpr int LettersRemoved = 2;
constexpr int LettersHighlighted = 1;

template <class T>
T TakeAtRandom(std::vector<T>& candidates) {
    const auto chosen =
        candidates.begin() + GameState::Player->Random().RollExclusive(0, static_cast<int>(candidates.size()));
    T taken = std::move(*chosen);
    candidates.erase(chosen);
    return taken;
}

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
    if (isOffered != PowerupRVButton->Interactable()) {
        PowerupRVButton->SetInteractable(isOffered);
    }
}

std::optional<int> QuibboGameScreen::GetPowerupCost(int resourceEtid) {
    const auto offer = GameState::Player->GetResourceOffer(resourceEtid, 1, GameTime::Now(), KnownETs::Coins);
    if (!offer) {
        return std::nullopt;
    }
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
    std::erase_if(letters, [&, answer = SplitLetters(_activeWord.word)](const std::string& letter) {
        return _keyboardLetterStates.contains(letter) || Contains(answer, letter);
    });
    return letters;
}

std::vector<std::string> QuibboGameScreen::GetInWordLetters() const {
    std::vector<std::string> letters = SplitLetters(_activeWord.word);
    std::erase_if(letters, [this](const std::string& letter) { return _keyboardLetterStates.contains(letter); });
    return letters;
}

std::vector<int> QuibboGameScreen::GetPossibleShowLetterIndices() const {
    std::vector<int> positions(static_cast<std::size_t>(Utf16Length(_activeWord.word)));
    std::iota(positions.begin(), positions.end(), 0);
    for (const std::string& guess : WordState().guesses()) {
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
    if (InputDisabled() || WordState().finished() || !CanActivePowerUp(resourceEtid)) {
        co_return;
    }
    const ScopeGuard busy = DisableInput();
    // It is paid first, because a reveal may run on to the end of the word, where the coins could go on other things.
    if (!isFree) {
        const auto cost = GetPowerupCost(resourceEtid);
        if (GameState::Player->GetResourceValue(resourceEtid, GameTime::Now()) > 0) {
            co_await Enqueue(
                GrantResourceCommand::Create({.ResourceEtid = resourceEtid, .Amount = -1, .Source = PowerUpSource}));
        } else if (!cost) {
            Log.Warn("Power-up {} cannot be bought with coins", resourceEtid);
            co_return;
        } else if (HasCoins(*cost)) {
            co_await Enqueue(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins,
                                                           .Amount = -*cost,
                                                           .Source = PowerUpSource,
                                                           .ExchangedEtName = ET::GetName(resourceEtid)}));
        } else {
            WrapErrors(OfferMoreCoins(PowerUpSource));
            co_return;
        }
    }
    co_await RunPowerUp(resourceEtid);
}

Task<> QuibboGameScreen::RunPowerUp(int resourceEtid) {
    switch (resourceEtid) {
    case KnownETs::QuibboPowerupRemove:
        return MarkRandomLetters(GetUnusedLetters(), LettersRemoved, QuibboLetterState::NotUsed);
    case KnownETs::QuibboPowerupHighlight:
        return MarkRandomLetters(GetInWordLetters(), LettersHighlighted, QuibboLetterState::InWord);
    default:
        return ActiveShowPowerUp();
    }
}

Task<> QuibboGameScreen::MarkRandomLetters(std::vector<std::string> candidates, int count, QuibboLetterState state) {
    for (int marked = 0; marked < count && !candidates.empty(); ++marked) {
        const std::string letter = TakeAtRandom(candidates);
        co_await Enqueue(QuibboSetPowerUpLetterStateCommand::Create({.GameBoardEtid = _activeWord.gameBoardEtid,
                                                                     .Key = _activeWord.dateOffset,
                                                                     .Letter = letter,
                                                                     .State = state}));
        UpdateKeyboardLetterState(letter, state);
    }
}

Task<> QuibboGameScreen::ActiveShowPowerUp() {
    std::vector<int> candidates = GetPossibleShowLetterIndices();
    const int position = TakeAtRandom(candidates);
    co_await Enqueue(QuibboSetShownLetterCommand::Create({.GameBoardEtid = _activeWord.gameBoardEtid,
                                                          .Key = _activeWord.dateOffset,
                                                          .LetterIndex = position,
                                                          .GuessIndex = WordState().guesses_size()}));
    co_await GameBoard->SetLetterLocked(position, true);
    if (IsDestroyed()) {
        co_return;
    }
    UpdateKeyboardLetterState(SplitLetters(_activeWord.word).at(static_cast<std::size_t>(position)),
                              QuibboLetterState::Correct);
    if (GameBoard->AreAllLettersLockedIn()) {
        co_await SubmitWord();
    }
}

Task<> QuibboGameScreen::OnRvClicked() {
    if (_isRvActive) {
        co_return;
    }
    const ScopeGuard active = HoldFlag(_isRvActive);
    if (co_await WatchQuibboVideo(VideoSource)) {
        const int reward = co_await PayVideoGems(VideoSource);
        RefreshPowerupBar();
        co_await IAPCelebrationDialog::Display(KnownETs::Coins, reward);
    }
}

} // namespace glimmer
