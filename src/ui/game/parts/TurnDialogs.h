#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

#include <string>

namespace glimmer {

/// How a new rack in place of a short word was had, if it was.
enum class ReplayTurnPayment { Declined, FreeSwap, HeldSwap, Video, Gems };

struct ReplayTurnOffer {
    /// The meter's fill runs from 0 to 1.
    float ZorbickFillPct = 0;
    /// While the round's next swap is free, the new rack is that swap: nothing is paid for what is free anyway.
    bool SwapIsFree = false;
    /// While the player holds swaps and none is free, the new rack is one of them, as the swap button would take: so
    /// no gems go while a swap that the player owns is left. It says what is taken ("1 roll"); empty for none.
    std::string HeldSwap;
};

/// Offers a whole new rack in place of a word that would cost the Zorbick bonus. It answers how that was had.
class ReplayTurnDialog final : public Dialog<ReplayTurnOffer, ReplayTurnPayment> {
public:
    static Task<ReplayTurnPayment> Display(ReplayTurnOffer offer);
    void Close() override;

private:
    void Show() override;
    Task<> OnPurchaseClicked();
    bool IsFree() const { return Parameters().SwapIsFree; }
    bool TakesAHeldSwap() const { return !IsFree() && !Parameters().HeldSwap.empty(); }
    const char* PaymentName() const;

    Tap _purchase{this, "purchaseButton", &ReplayTurnDialog::OnPurchaseClicked};
    Tap _decline{this, "declineButton", &ReplayTurnDialog::Close};
    int _cost = 0;
    bool _payWithRv = false;
    bool _isPaying = false;
};

/// Offers a turn's whole time again, for a video or gems. It answers whether that was bought.
class TurnTimerRanOutDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

private:
    void Show() override;
    Task<> Extend(bool withVideo);
    Task<> OnVideoClicked() { return Extend(/*withVideo=*/true); }
    Task<> OnGemsClicked() { return Extend(/*withVideo=*/false); }
    int DiamondCost() const;

    Element<Button> GemsButton{this, "gemsButton"};
    Element<TextLabel> TurnTimeBonusText{this, "bonusText"};
    Tap _video{this, "videoButton", &TurnTimerRanOutDialog::OnVideoClicked};
    Tap _gems{this, "gemsButton", &TurnTimerRanOutDialog::OnGemsClicked};
    Tap _skip{this, "skipButton", &TurnTimerRanOutDialog::Close};
    bool _isPaying = false;
};

/// Tells a player who lacks what a tile style costs that playing earns it, and starts a match.
class TileOutOfResourceDialog final : public Dialog<Ref<BaseDialog>, bool> {
public:
    /// The parent, if there is one, closes too when the player goes to play.
    static Task<bool> Display(Ref<BaseDialog> parentDialog);

private:
    void Show() override;
    void OnPlayClicked();

    Elements<> FourLetterWord{this, "word"};
    Tap _play{this, "playButton", &TileOutOfResourceDialog::OnPlayClicked};
};

} // namespace glimmer
