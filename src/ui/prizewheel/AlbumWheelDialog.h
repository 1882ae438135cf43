#pragma once

#include "common/DateTime.h"
#include "engine/core/ScopeGuard.h"
#include "ui/lobby/Ticker.h"
#include "ui/prizewheel/PrizeWheelDialog.h"

namespace glimmer {

class AlbumCardPackIapOffersUI;

/// The album event's wheel of card packs: one spin for a video every two hours, beside the event's pack offers. It
/// stays open after a prize, counting down to the next spin.
class AlbumCardPackPrizeWheel final : public PrizeWheelDialog {
public:
    static constexpr auto SOURCE = "album_card_pack_prize_wheel";
    static constexpr auto Layout = "UI/PrizeWheel/AlbumWheelDialog";

    static Task<bool> DisplayAlbumCardPackPrizeWheel();

    Task<> BeginSpinWheelAsync();
    bool IsSpinAvailable() const { return _isSpinAvailable; }

    void Close() override;

private:
    void Show() override;
    void Update() override;
    void Refresh();
    void ShowTimeLeft(TimeSpan remaining);
    /// When the event's next spin is due; now for a player who has never spun it.
    DateTime NextSpinTime() const;
    Task<> ClaimRewardAsync(game::Grant grant);
    void OnSpinClicked() { WrapErrors(BeginSpinWheelAsync()); }

    Element<> CloseButton{this, "closeButton"};
    Element<AlbumCardPackIapOffersUI> CardPackIapOffers{this, "cardPackIapOffers"};
    Element<> CooldownOverlay{this, "cooldownOverlay"};
    Element<TextLabel> CooldownCounter{this, "cooldownCounter"};
    Element<> SpinButton{this, "spinButton"};
    Tap _spinTap{this, "spinButton", &AlbumCardPackPrizeWheel::OnSpinClicked};

    /// The event that ran when the dialog opened; 0 for none.
    int _albumEventEtid = 0;
    bool _isSpinAvailable = false;
    Ticker _ticker{std::chrono::milliseconds(500)};
    /// Keeps the banner away while the dialog is open; the banner's own setting is left as it was.
    std::optional<ScopeGuard> _bannerSuppression;
};

} // namespace glimmer
