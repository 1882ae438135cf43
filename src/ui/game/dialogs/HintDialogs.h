#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/StateSwitch.h"
#include "ui/framework/BaseDialog.h"
#include "ui/game/board/GameLetter.h"

namespace glimmer {

class GameScreenView;
class HintPowerupWordDisplayDialog;

/// One hint word on tiles, with the button that places it.
class HintPowerupWordRowUI final : public Behaviour {
public:
    void Init(HintPowerupWordDisplayDialog& dialog, std::string hintWord);
    /// Reveals the word.
    void Animate();

private:
    void InitWord();
    void OnUseButtonClick();

    Elements<GameLetter> LetterContainer{this, "letterContainer"};
    Element<> letterContainer{this, "letterContainer"};
    Element<> useButtonCanvasGroup{this, "useButton"};
    Tap _use{this, "useButton", &HintPowerupWordRowUI::OnUseButtonClick};
    Ref<HintPowerupWordDisplayDialog> parentDialog;
    std::string word;
};

struct HintPowerupWordDisplayDialogParams {
    std::string matchId;
    bool newHintPurchased = false;
};

/// Lists the hint words of a turn, newest first, and sells further ones.
class HintPowerupWordDisplayDialog final : public Dialog<HintPowerupWordDisplayDialogParams> {
public:
    /// In gems, for each word.
    static constexpr int HintCost = 20;

    static Task<> Display(std::string matchId, bool newHintPurchased);

    void Refresh(bool newHintPurchased);
    void OnUseWord(const std::string& word);
    /// In the current round; 0 without a game screen.
    int GetLetterScore(const std::string& letter) const;

private:
    void Show() override;
    Task<> OnRevealDifferentWordButtonClick();
    Task<> HandleRevealDifferentWord(int cost);

    Template wordRowTemplate{this, "wordRowTemplate"};
    Element<ScrollView> scrollRect{this, "scrollRect"};
    Element<TextLabel> costText{this, "costText"};
    Tap _reveal{this, "revealButton", &HintPowerupWordDisplayDialog::OnRevealDifferentWordButtonClick};
    std::vector<Ref<HintPowerupWordRowUI>> words;
    Ref<GameScreenView> gameScreenView;
    bool _isRevealing = false;
};

struct HintPowerupNoWordsDialogParams {
    std::string matchId;
};

/// Says that the letters spell no word, or no further one.
class HintPowerupNoWordsDialog final : public Dialog<HintPowerupNoWordsDialogParams> {
public:
    static Task<> Display(std::string matchId);

private:
    void Show() override;

    struct Reason : LayoutStates<Reason> {
        static constexpr State NoWords{"no_words"}, NoMoreWords{"no_more_words"};
    };

    Switch<Reason> stateSwitch{this, "stateSwitch"};
    Tap _ok{this, "okButton", &HintPowerupNoWordsDialog::Close};
};

} // namespace glimmer
