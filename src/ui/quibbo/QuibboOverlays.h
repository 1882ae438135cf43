#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "game/quibbo/QuibboActiveBoardWord.h"
#include "ui/lobby/Ticker.h"
#include "ui/widgets/Animators.h"

namespace glimmer {

/// Cheers for a solved word, the louder the fewer guesses it took.
class QuibboCelebrationOverlay final : public Behaviour {
public:
    /// How many texts can celebrate a word solved in that many guesses.
    int ChoiceCount(int guesses) const;
    /// Shows the text `choice` of those for the guesses, which the word's booking drew. It stays up afterwards, and
    /// blocks touches, until it is cleared.
    Task<> Show(int guesses, int choice);
    void Clear();
    Task<> DEBUG_Show() { return Show(0, 0); }

private:
    std::vector<std::string> TextKeys(int guesses) const;

    Element<AnimatedTextLabel> CelebrationText{this, "celebrationText"};
    Element<AnimatedTextLabel> SubText{this, "subText"};
};

/// Offers one more guess, for coins or for a video, when the guesses have run out.
class QuibboPurchaseGuessPopup final : public Behaviour {
public:
    /// Answers whether a guess was bought.
    Task<bool> Display(QuibboActiveBoardWord activeWord);
    /// Leaves the caller waiting.
    void Hide() { SetActive(false); }
    void OnEscapePressed();

private:
    void Update() override;
    /// The free guess for a video while the better paid videos are ready and none has been bought for the word, else
    /// the guess for coins beside a video that pays coins.
    static bool OffersFreeGuess(const QuibboActiveBoardWord& word);
    void RenderOffer(bool isFree);
    Task<> OnPurchaseGuessCoins();
    Task<> OnPurchaseGuessRv();
    Task<> OnAdButton();
    Task<> PurchaseGuess(bool isFree);
    /// Whether the word still takes guesses; when it does not, the popup closes, bought nothing.
    bool IsForTheCurrentWord();
    void Close(bool purchasedGuess);
    int Cost() const;

    struct Price : LayoutStates<Price> {
        static constexpr State Coins{"coins"}, Video{"rv"};
    };

    Switch<Price> RvSwitch{this, "rvSwitch"};
    Element<> RvContainer{this, "rvContainer"};
    Tap _coins{this, "coinsButton", &QuibboPurchaseGuessPopup::OnPurchaseGuessCoins};
    Tap _video{this, "videoButton", &QuibboPurchaseGuessPopup::OnPurchaseGuessRv};
    Tap _rvContainer{this, "rvContainer", &QuibboPurchaseGuessPopup::OnAdButton};
    Tap _giveUp{this, "giveUpButton", &QuibboPurchaseGuessPopup::OnEscapePressed};

    QuibboActiveBoardWord _activeWord;
    Promise<bool> _promise;
    bool _isBusy = false;
    bool _offersFreeGuess = false;
    Ticker _videoTicker{0.5s};
};

} // namespace glimmer
