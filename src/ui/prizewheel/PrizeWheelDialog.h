#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "player/GrantContext.h"
#include "schema/grants.pb.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"
#include "ui/prizewheel/PrizeWheel.h"

#include <optional>

namespace glimmer {

struct PrizeWheelDialogParams {
    int PrizeWheelEtid = 0;
    std::string Source;
    /// Warn before an unspun wheel is left, and report the high-CPM analytics.
    bool ShouldShowAbandonWarning = false;
    /// Opened from the shop's video roulette.
    bool IsShopPrizeWheel = false;
};

/// What one of the wheel dialogs asks for a spin or a claim: a video for its placement or, where it takes coins,
/// a price in gems.
struct PrizeWheelPayment {
    std::string Placement;
    int CoinPrice = 0;
    std::string CoinSource;
};

/// The base of every prize wheel: one spin paid by a video, granted by the wheel when it stops. The variants pay and
/// claim in their own ways. The answer is whether the player paid for and got a spin.
class PrizeWheelDialog : public Dialog<PrizeWheelDialogParams, bool> {
public:
    static constexpr auto SOURCE = "prize_wheel";
    static constexpr auto StandardLayout = "UI/PrizeWheel/PrizeWheelDialog";
    static constexpr auto DeluxeLayout = "UI/PrizeWheel/DeluxeCpmPrizeWheelDialog";
    static constexpr auto InfiniteLayout = "UI/PrizeWheel/InfinitePrizeWheelDialog";
    static constexpr auto IapLayout = "UI/PrizeWheel/IapPrizeWheelDialog";

    /// The planner's wheel: the standard one, and after it, when the player did not spin, the one for sale.
    static Task<bool> BeginDisplay();
    /// The high-CPM wheel when such a video is ready, else the standard one, in the layout that the experiments pick.
    static Task<bool> Display(bool isShopWheel);
    static Task<bool> Display(int prizeWheelEtid, bool shouldShowAbandonWarning, bool infinite, bool deluxe, bool iap,
                              bool isShopWheel);

    /// Refused during a spin, and for an unspun wheel that warns until the player confirms.
    void Close() override;
    void OnEscapePressed() override { Close(); }
    /// Closes at once, without the warning and the analytics of `Close`; the caller still hears whether it spun.
    void BaseClose() {
        Result() = _didSpin;
        BaseDialog::Close();
    }

    bool DidSpin() const { return _didSpin; }
    PrizeWheel& Wheel() const { return *PrizeWheelView; }

    /// The video spin of the standard layouts.
    Task<> BeginSpinWheel();

protected:
    static Task<bool> OpenWheel(const char* layout, bool isSystemDialog, PrizeWheelDialogParams parameters);

    void Show() override;

    /// Pays for a spin or a claim with gems when `coins` is set, else with a video or, without one, an interstitial.
    /// Tells the player what went wrong. True when paid; then the dialog counts as spun.
    Task<bool> ShowAdOrSpendCoins(PrizeWheelPayment payment, bool coins);
    /// Grants the prize that the wheel picked, then shows it in its chest or in the celebration.
    Task<> GrantPicked(GrantContextType context);
    void OnGrantPicked(const game::Grant& grant, const std::string& chestType);
    /// Tells the player that the shop's wheel rests, and for how long, then closes it unspun.
    Task<> SayTheShopWheelRests();
    /// Closes without the warning: the analytics, the base close, the answer. A saved prize left unclaimed is given up.
    void CloseNow();
    /// Writes the gem price on the buttons that take gems.
    void ShowCoinPrice(int price);

    /// A spin or a claim is under way: a second tap, or the back key, waits for it.
    bool _busy = false;
    bool _didSpin = false;
    bool _sawReminder = false;
    std::optional<game::Grant> _grant;
    std::string _chestType;

    Element<PrizeWheel> PrizeWheelView{this, "prizeWheel"};
    Element<> SkipItsContent{this, "skipItsContent", Presence::Optional};
    Element<> TestSpinButton{this, "testSpinButton", Presence::Optional};
    Element<TextLabel> CoinSpinLabel{this, "coinSpinLabel", Presence::Optional};
    Element<TextLabel> BodyLabel{this, "bodyLabel", Presence::Optional};
    Element<TextLabel> CoinClaimLabel{this, "coinClaimLabel", Presence::Optional};

private:
    void SpinWheel();
    void SpinWheelTest() {}

    Tap _spin{this, "videoSpinButton", &PrizeWheelDialog::SpinWheel, Presence::Optional};
    Tap _test{this, "testSpinButton", &PrizeWheelDialog::SpinWheelTest, Presence::Optional};
    bool _isAskingToLeave = false;
};

/// One spin bought in the store, on the wheel for payers or for those who have never paid.
class IapPrizeWheelDialog final : public PrizeWheelDialog {
public:
    static constexpr auto SOURCE = "iap_prize_wheel";
    static constexpr auto SeenTimer = "IapPrizeWheelDialog_Seen";

    /// Under "iap_prize_wheel", at most once in two hours of game time.
    static bool CanShow();
    /// The product on sale: 98023 for a player who has paid before, else 98022.
    static int IapEt();
    /// The wheel of that product.
    static int WheelEt();

    Task<> BeginSpinThisWheel();

private:
    struct Buttons : LayoutStates<Buttons> {
        static constexpr State Spin{"spin"}, Spinning{"spinning"};
    };

    void Show() override;
    void SpinThisWheel();

    Switch<Buttons> StateSwitch{this, "stateSwitch"};
    Elements<TextLabel> PriceLabel{this, "priceLabels"};
    Tap _buy{this, "buySpinButton", &IapPrizeWheelDialog::SpinThisWheel};
};

/// A wheel with a free first spin, as many more as the player pays for with a video or gems, and a claim of the prize
/// on show paid the same way. The wheels that build on it choose where a spin lands and what comes around it.
class SpinAndClaimWheel : public PrizeWheelDialog {
public:
    Task<> BeginSpinWheel(bool free, bool coins);
    Task<> BeginClaim(bool coins);

    /// Refused during a spin.
    void Close() override;

protected:
    /// Where a spin lands: on a forced prize, or drawn but not on a prize to avoid; zero templates for neither.
    struct SpinAim {
        int ForcePrizeEtid = 0;
        int ForcePrizeAmount = 0;
        int AvoidPrizeEtid = 0;
        int AvoidPrizeAmount = 0;
        /// The prize is saved with the spin until it is claimed.
        bool KeepPrize = false;
    };

    /// `source` is the videos' placement and the gems' source; the names are static texts. `bodyKey`, with "_video"
    /// or "_gems" after it, is the text above the wheel that says how a claim is paid, as its buttons offer it.
    SpinAndClaimWheel(const char* buttonsSwitch, const char* source, int coinPrice, const char* bodyKey);

    /// Shows the claim for the prize on show, or else the spins; a video's buttons when one is ready, else the gems'.
    void Setup();
    /// Follows the videos while the wheel shows: one that loads is offered in place of the gems, and one that goes
    /// is no longer offered.
    void Update() override;
    void HideButtons() { _buttons.Clear(); }

    virtual SpinAim AimSpin(bool free) = 0;
    /// Before a spin is paid for, when its payment fails, once it is paid.
    virtual void OnSpinStarting() {}
    virtual void OnPaymentRefused() {}
    virtual void OnSpinPaid() {}
    /// Once the spin's prize is highlighted.
    virtual Task<> OnSpun() { return CompletedTask(); }
    /// Once the claim is paid for, just before its prize is granted and saved.
    virtual Task<> OnClaimed() { return CompletedTask(); }

    Element<> ItemHighlight{this, "itemHighlight"};
    Element<> ItemHighlightDots{this, "itemHighlightDots"};

private:
    struct Buttons : LayoutStates<Buttons> {
        static constexpr State Default{"default"}, Claim{"claim"};
    };

    PrizeWheelPayment Payment() const;
    /// A video's buttons and text when one is ready, else the gems'.
    void ShowPayment();
    void OnFreeSpinClicked() { WrapErrors(BeginSpinWheel(true, false)); }
    void OnRvSpinClicked() { WrapErrors(BeginSpinWheel(false, false)); }
    void OnCoinSpinClicked() { WrapErrors(BeginSpinWheel(false, true)); }
    void OnRvClaimClicked() { WrapErrors(BeginClaim(false)); }
    void OnCoinClaimClicked() { WrapErrors(BeginClaim(true)); }

    const char* _source;
    int _coinPrice;
    const char* _bodyKey;
    Switch<Buttons> _buttons;
    bool _offersVideo = false;
    Ticker _videoTicker{0.5s};
    Element<> RvButtons{this, "rvButtons"};
    Element<> CoinButton{this, "coinButton"};
    Element<> CoinContainer{this, "coinContainer"};
    Tap _free{this, "freeSpinButton", &SpinAndClaimWheel::OnFreeSpinClicked};
    Tap _rvSpin{this, "rvSpinButton", &SpinAndClaimWheel::OnRvSpinClicked};
    Tap _coinSpin{this, "coinSpinButton", &SpinAndClaimWheel::OnCoinSpinClicked};
    Tap _rvClaim{this, "rvClaimButton", &SpinAndClaimWheel::OnRvClaimClicked};
    Tap _coinClaim{this, "coinClaimButton", &SpinAndClaimWheel::OnCoinClaimClicked};
};

/// The wheel that "roulette_v2" gives the standard and high-CPM offers: a free spin, as many more as the player pays
/// for with a video or 20 gems, and a claim paid the same way. A spin does not land on the prize before it, and
/// every tenth lands on the largest gem prize.
class InfinitePrizeWheelDialog final : public SpinAndClaimWheel {
public:
    static constexpr int CoinPrice = 20;
    static constexpr int ForcedSpinInterval = 10;

    InfinitePrizeWheelDialog() : SpinAndClaimWheel("stateSwitch", SOURCE, CoinPrice, "prize_wheel_endless_body") {}

    int Spins() const { return _spins; }

private:
    void Show() override;
    SpinAim AimSpin(bool free) override;

    int _spins = 0;
    int _highestCoin = 0;
};

} // namespace glimmer
