#pragma once

#include "content/KnownETs.h"
#include "engine/ui/TextLabel.h"
#include "ui/prompts/OfferPrompt.h"

// The dialogs around the ad-skip tickets, which the video path spends in place of a video. Their rules are in
// monetization/prompts/PromptGates.h.

namespace glimmer {

/// Introduces the tickets once, when their feature has been unlocked, and shows those that the player holds of the
/// ones that came with the game: a ticket may have paid for a video before the introduction.
class SkipItIntroDialog final : public Dialog<> {
public:
    static bool ShouldAutoShow();
    static void Display();

private:
    void Show() override;

    Tap _ok{this, "okButton", &SkipItIntroDialog::Close};
    Element<TextLabel> BodyLabel{this, "bodyLabel"};
};

/// Before a video, for a player without a ticket: a ticket would skip it, and here is where to get some. It answers
/// whether the player holds one now.
class SkipItsInterruptDialog final : public OfferPrompt<> {
public:
    static Task<bool> Display();

private:
    Task<> OnSkipAdClicked();
    void OnWatchClicked() { Close(); }

    Tap _skip{this, "skipButton", &SkipItsInterruptDialog::OnSkipAdClicked};
    Tap _watch{this, "watchButton", &SkipItsInterruptDialog::OnWatchClicked};
};

/// Sells three packs of tickets. It answers whether one was bought.
class SkipItsShopDialog final : public OfferPrompt<> {
public:
    static Task<bool> Display();

    /// The products of the three packs, from the smallest.
    static constexpr std::array<int, 3> Packs{KnownETs::IapSkipIts01, KnownETs::IapSkipIts02, KnownETs::IapSkipIts03};

private:
    void Show() override;
    Task<> OnPurchaseClicked(int index);
    Task<> BuySmall() { return OnPurchaseClicked(0); }
    Task<> BuyMedium() { return OnPurchaseClicked(1); }
    Task<> BuyLarge() { return OnPurchaseClicked(2); }

    Elements<ShopBundleSingleItem> Items{this, "items"};
    Elements<TextLabel> ItemPriceLabels{this, "itemPriceLabels"};
    Tap _small{this, "buySmallButton", &SkipItsShopDialog::BuySmall};
    Tap _medium{this, "buyMediumButton", &SkipItsShopDialog::BuyMedium};
    Tap _large{this, "buyLargeButton", &SkipItsShopDialog::BuyLarge};
};

/// Offers a pack of tickets at a good price: at most four times, eight hours apart, and never after it was bought. It
/// always answers true.
class SkipItsOfferDialog final : public OfferPrompt<> {
public:
    static bool CanShow();
    static Task<bool> Display();

private:
    void Show() override;
    Task<> OnPurchaseClicked();

    Elements<ShopBundleSingleItem> Items{this, "items"};
    Element<TextLabel> PriceLabel{this, "priceLabel"};
    Tap _buy{this, "buyButton", &SkipItsOfferDialog::OnPurchaseClicked};
};

} // namespace glimmer
