#pragma once

#include "engine/core/ScopeGuard.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/collection_content.pb.h"
#include "ui/album/AlbumCardPackOffers.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/ProgressBar.h"

// The album event's small dialogs. Each keeps the banner ad away while it is shown.

namespace glimmer {

/// Opens the album for the player and gives the first pack. Only its go button leaves it.
class AlbumEventIntroDialog final : public Dialog<game::AlbumEventComponent, bool> {
public:
    static constexpr char Layout[] = "UI/Album/AlbumEventIntroDialog";

    static Task<bool> Display(game::AlbumEventComponent albumEventComponent);

    /// The back key does not dismiss it.
    void Close() override {}

private:
    void Show() override;
    void OnGoButtonClick();
    Task<> BeginTutorialPack();

    Tap _go{this, "goButton", &AlbumEventIntroDialog::OnGoButtonClick};
    ScopeGuard _noBanner;
    bool _isGoing = false;
};

/// How far the album is, how long it still runs, the stars to trade and the pack offers. After the event's end it
/// is the end reminder, for the days in which stars can still be traded.
class AlbumEventReminderDialog final : public Dialog<game::AlbumEventComponent, bool> {
public:
    static constexpr char Layout[] = "UI/Album/AlbumEventReminderDialog";

    static Task<bool> Display(game::AlbumEventComponent albumEventComponent);
    /// Whether the lobby shows it by itself now: once in the event's last week, and once in the week after its end.
    static std::optional<game::AlbumEventComponent> ShouldAutoShow();

    void Close() override;

private:
    struct Reminder : LayoutStates<Reminder> {
        static constexpr State Weekly{"weekly_reminder"}, End{"end_reminder"};
    };

    void Show() override;
    void Update() override;
    void OnDisable() override;
    void RefreshProgress();
    Task<> OnStarsClicked();

    Element<AlbumCardPackIapOffersUI> CardPackIapOffers{this, "cardPackIapOffers"};
    Element<TextLabel> TimeRemainingText{this, "timeRemainingText"};
    Element<TextLabel> CardsOwnedText{this, "cardsOwnedText"};
    Element<glimmer::ProgressBar> CardsOwnedFill{this, "cardsOwnedFill"};
    Element<TextLabel> CardsLeftText{this, "cardsLeftText"};
    Switch<Reminder> ReminderStateSwitch{this, "reminderStateSwitch"};
    Element<TextLabel> StarsOwnedText{this, "starsOwnedText"};
    Element<> StarsExchangeBadge{this, "starsExchangeBadge"};
    Tap _stars{this, "starsButton", &AlbumEventReminderDialog::OnStarsClicked};
    ScopeGuard _noBanner;
    bool _isShown = false;
    bool _isSubscribed = false;
};

/// One offer of the stars exchange: its cost, its pack and its button.
class CardStarsExchangePackUI final : public Behaviour {
public:
    Element<> ExchangeButton{this, "exchangeButton"};
    Elements<TextLabel> CostAmountText{this, "costAmountText"};
    Element<> PackIcon{this, "packIcon"};
};

/// Trades the stars of duplicate cards for packs, one trade at a time.
class AlbumEventStarsExchangeDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr char Layout[] = "UI/Album/AlbumEventStarsExchangeDialog";

    static Task<bool> Display();

    void Close() override;
    void OnCardPackPurchaseClick(int index);

private:
    void Show() override;
    void Refresh();
    Task<> ClaimExchange(int index);

    Elements<CardStarsExchangePackUI> CardStarsExchangePacks{this, "cardStarsExchangePacks"};
    Element<TextLabel> StarsAmountText{this, "starsAmountText"};
    Tap _exchangeButton0{this, "exchangeButton0", [this] { OnCardPackPurchaseClick(0); }};
    Tap _exchangeButton1{this, "exchangeButton1", [this] { OnCardPackPurchaseClick(1); }};
    Tap _exchangeButton2{this, "exchangeButton2", [this] { OnCardPackPurchaseClick(2); }};
    ScopeGuard _noBanner;
    bool _purchaseInProcess = false;
    /// The event's id: the running one, or else the one that ended in the last week.
    int _currentActiveEvent = 0;
};

/// How the album works.
class AlbumTutorialDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr char Layout[] = "UI/Album/AlbumTutorialDialog";

    static Task<bool> Display();

    void Close() override;

private:
    void Show() override;

    Tap _ok{this, "okButton", &AlbumTutorialDialog::Close};
    ScopeGuard _wasBannerSuppressed;
};

} // namespace glimmer
