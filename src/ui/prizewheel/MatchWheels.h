#pragma once

#include "commands/prizewheel/PrizeWheelCommands.h"
#include "ui/prizewheel/PrizeWheelDialog.h"

#include <array>

namespace glimmer {

/// The wheel after a finished match: one video, one spin, the prize granted at once. A player's first spins land
/// on prizes of a fixed sequence, by the items of the wheel's first table.
class GameFinishedPrizeWheelDialog final : public PrizeWheelDialog {
public:
    static constexpr auto SOURCE = "game_finished_prize_wheel";
    static constexpr auto Layout = "UI/PrizeWheel/DeluxePrizeWheelDialog";
    static constexpr auto SeenCounter = "game_finished_pw_seen";
    static constexpr auto SpinsCounter = "game_finished_pw_spins";
    static constexpr std::array<int, 13> PrizeIndicesVar1{0, 7, 3, 5, 4, 6, 4, 1, 5, 3, 6, 3, 7};
    static constexpr std::array<int, 5> PrizeIndicesVar2{0, 7, 3, 5, 4};
    /// Variant 1 of "game_finished_roulette" offers the wheel this many times in a player's life.
    static constexpr int Variant1Showings = 12;

    static bool ShouldShow();
    /// Shows the wheel when it is due; answers whether the player paid.
    static Task<bool> DisplayIfShould();
    static Task<bool> DisplayGameFinished();

    Task<> BeginSpinThisWheel();

private:
    void Show() override;
    void OnRvSpinClicked() { WrapErrors(BeginSpinThisWheel()); }

    Element<> ItemHighlight{this, "itemHighlight"};
    Element<> ItemHighlightDots{this, "itemHighlightDots"};
    Element<> SpinButton{this, "spinButton"};
    Tap _spinTap{this, "spinButton", &GameFinishedPrizeWheelDialog::OnRvSpinClicked};
};

/// The wheel after a won match: a free spin, more spins for a video or 10 gems, and a claim paid the same way. Until
/// the player has claimed once, spins land on the two largest gem prizes in turn.
class GameWonPrizeWheel final : public SpinAndClaimWheel {
public:
    static constexpr auto SOURCE = "game_won_prize_wheel";
    static constexpr auto Layout = "UI/PrizeWheel/GameWonPrizeWheel";
    static constexpr auto SpinCounter = "game_won_pw_spin";
    static constexpr auto ClaimedFlag = GameWonPrizeClaimedFlag;
    static constexpr int CoinPrice = 10;

    GameWonPrizeWheel() : SpinAndClaimWheel("buttonsStateSwitch", SOURCE, CoinPrice, "prize_wheel_won_body") {}

    static bool ShouldShow();
    static Task<bool> DisplayGameWon();
    static Task<bool> DisplayIfShould();

    /// The two positions of the largest gem prizes, the earlier first among equals; -1 where the wheel has fewer.
    static std::pair<int, int> FindBestRewardIndexes(const std::vector<game::PrizeWheelItem>& items);

    /// The prize that the next spin must land on, until the first claim.
    std::optional<game::Grant> GetForcedReward() const;

private:
    void Show() override;
    SpinAim AimSpin(bool free) override;
    void OnSpinStarting() override { CloseButton->SetActive(false); }
    void OnPaymentRefused() override;
    void OnSpinPaid() override { HideButtons(); }
    Task<> OnSpun() override;
    Task<> OnClaimed() override;
    Task<> ActivateCloseButtonAfterDelay();
    void ShowCloseButton();

    Element<> CloseButton{this, "closeButton"};

    int _highestDiamondRewardIndex = -1;
    int _secondHighestDiamondRewardIndex = -1;
};

} // namespace glimmer
