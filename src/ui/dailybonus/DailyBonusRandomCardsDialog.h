#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Task.h"
#include "schema/economy_state.pb.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

class DailyBonusRandomCardsDialog;

/// One card of the daily bonus: its back while it hides a prize, its face once turned.
class DailyBonusRandomCard final : public Behaviour {
public:
    static constexpr float TurnSeconds = 0.15f;

    void Init(DailyBonusRandomCardsDialog& containingDialog, int index);
    int Index() const { return _index; }
    bool IsFaceUp() const { return RevealedState->ActiveSelf(); }

    void SetHidden();
    /// Turns face down after `delay` seconds.
    void Hide(float delay);
    /// Turns face up after `delay` seconds, showing the grant; a selected card is the one that won it.
    void Reveal(game::Grant grant, float delay, bool isSelected);
    void RevealImmediate(const game::Grant& grant, bool isSelected);
    void FlyToPoint(const GameObject& target, float delay);
    void ResetBackToOrigin(float delay);

private:
    void OnClick();
    void Show(const game::Grant& grant, bool isSelected);
    Task<> TurnOver(float delay, std::function<void()> atHalfway);

    Element<> HiddenState{this, "hiddenState"};
    Element<> RevealedState{this, "revealedState"};
    Element<ChestOpenedRewardItem> Prize{this, "prize"};
    Element<> SelectedState{this, "selectedState"};
    Element<> RevealPFX{this, "revealPFX"};
    Tap _hiddenStateTap{this, "hiddenState", &DailyBonusRandomCard::OnClick};

    Ref<DailyBonusRandomCardsDialog> _containingDialog;
    int _index = 0;
    Tween _turn;
    int _turns = 0;
};

struct DailyBonusDialogRandomCardsParams {
    int EntityTemplateId = 0;
    /// Kept for reports: a lesson was running when the dialog was asked for.
    bool FromFTUE = false;
};

/// Face-down cards, of which the player turns one a day and wins its prize; the others show what they held. A second
/// pick follows, after an interstitial ad unless the player subscribes. It answers whether a prize was revealed.
class DailyBonusRandomCardsDialog final : public Dialog<DailyBonusDialogRandomCardsParams, bool> {
public:
    static constexpr char Layout[] = "UI/Dialogs/DailyBonus/DailyBonusRandomCardsDialog";

    static Task<bool> Display(int entityTemplateId, bool fromFtue);

    void OnCardTapped(DailyBonusRandomCard& card);
    void Close() override;

private:
    void Show() override;
    void OnCloseClicked() override;
    void Reveal(const game::Grant& grant, DailyBonusRandomCard& card);
    void OfferToPlayAgain();
    void OnPlayAgainAdsClicked();
    void OnPlayAgainSubscriberClicked();
    Task<> ShowAdThenShuffle();
    Task<> ShuffleRemainingCards();
    void Claim(const DailyBonusRandomCard& card) const;
    bool IsSubscriber() const;
    static void FadeIn(GameObject& group);

    Elements<DailyBonusRandomCard> Cards{this, "cards"};
    Element<> BottomSectionSubscriber{this, "bottomSectionSubscriber"};
    Element<> BottomSectionNonSubscriber{this, "bottomSectionNonSubscriber"};
    Element<> BottomSectionOver{this, "bottomSectionOver"};
    Element<> BottomSectionPick{this, "bottomSectionPick"};
    Element<> CloseButton{this, "closeButton"};
    Element<> ShufflePoint{this, "shufflePoint"};
    Tap _playAgainAds{this, "playAgainAdsButton", &DailyBonusRandomCardsDialog::OnPlayAgainAdsClicked};
    Tap _playAgainSubscriber{this, "playAgainSubscriberButton",
                             &DailyBonusRandomCardsDialog::OnPlayAgainSubscriberClicked};

    game::DailyBonusRandomCardsPersistentState _state;
    bool _didRevealReward = false;
    bool _hasDonePrimaryCard = false;
    bool _hasDoneSecondCard = false;
    /// Taps wait while it offers to play again, and while the cards are shuffled.
    bool _pendingRestart = false;
    bool _isShuffling = false;
    Ref<DailyBonusRandomCard> _primaryCard;
};

} // namespace glimmer
