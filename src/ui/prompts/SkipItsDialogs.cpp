#include "ui/prompts/SkipItsDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "monetization/prompts/PromptGates.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/prompts/PromptPurchase.h"

namespace glimmer {

GLIMMER_SCRIPT(SkipItIntroDialog);
GLIMMER_SCRIPT(SkipItsInterruptDialog);
GLIMMER_SCRIPT(SkipItsShopDialog);
GLIMMER_SCRIPT(SkipItsOfferDialog);

namespace {

PromptPurchase TicketPurchase(std::string location) {
    return {.Location = std::move(location), .OnSystemLayer = true, .AlertWhenCancelled = true};
}

} // namespace

// The intro

bool SkipItIntroDialog::ShouldAutoShow() {
    return SkipItsPrompts::ShouldShowIntro();
}

void SkipItIntroDialog::Display() {
    WrapErrors(Open({"UI/Dialogs/SkipItIntroDialog"}));
}

// Every player holds tickets from the start (the content's initial value of the resource), so that the ticket
// offer, which waits until a first player has none, never comes before them. The intro says what the player holds: the
// tickets they started with, what is left of them, or more than that once they have bought some before it showed. A
// video-marked reward spends one whenever the player holds it, introduced or not, and its button says so. It grants
// nothing, so no celebration follows it: one would thank the player for a gift that was never made.
void SkipItIntroDialog::Show() {
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = SkipItsPrompts::Flag_IntroSeen, .FlagValue = 1})));
    const Player& player = *GameState::Player;
    const int held = std::max(player.GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now()), 0);
    const int start = player.GetInitialResourceValue(KnownETs::ResourceSkipIts);
    const std::string count = FormatGrouped(held);
    if (held > start) {
        BodyLabel->SetText(Loc::alize("skip_it_intro_body_held", {{"count", count}}));
    } else if (held == start) {
        BodyLabel->SetText(Loc::alize("skip_it_intro_body", {{"count", count}}));
    } else {
        BodyLabel->SetText(
            Loc::alize("skip_it_intro_body_used", {{"used", FormatGrouped(start - held)}, {"count", count}}));
    }
}

// Before a video

Task<bool> SkipItsInterruptDialog::Display() {
    return Open({"UI/Dialogs/SkipItsInterruptDialog", /*IsSystemDialog=*/true});
}

Task<> SkipItsInterruptDialog::OnSkipAdClicked() {
    const auto flow = TryBeginFlow();
    if (!flow) {
        co_return;
    }
    if (SkipItsPrompts::HasTicket() || co_await SkipItsShopDialog::Display()) {
        CloseAccepted();
    }
}

// The ticket shop

Task<bool> SkipItsShopDialog::Display() {
    return Open({"UI/Dialogs/SkipItsShopDialog", /*IsSystemDialog=*/true});
}

void SkipItsShopDialog::Show() {
    for (std::size_t pack = 0; pack < Packs.size(); ++pack) {
        const std::vector<game::Grant> grants = ProductGrants(Packs.at(pack));
        if (pack < Items.size() && !grants.empty()) {
            Items[pack]->Load(grants.front(), {.IncludeAdFree = true});
        }
    }
    DrawStorePrices(*this, [this] {
        for (std::size_t pack = 0; pack < Packs.size() && pack < ItemPriceLabels.size(); ++pack) {
            ItemPriceLabels[pack]->SetText(StorePriceText(Packs.at(pack)));
        }
    });
}

Task<> SkipItsShopDialog::OnPurchaseClicked(int index) {
    if (index < 0 || index >= static_cast<int>(Packs.size())) {
        co_return;
    }
    const auto flow = TryBeginFlow();
    if (!flow) {
        co_return;
    }
    if (co_await BuyFromPrompt(Packs.at(static_cast<std::size_t>(index)), TicketPurchase("skip_its_shop"))) {
        CloseAccepted();
    }
}

// The offer

bool SkipItsOfferDialog::CanShow() {
    return SkipItsPrompts::CanShowOffer();
}

Task<bool> SkipItsOfferDialog::Display() {
    return Open({"UI/Dialogs/SkipItsOfferDialog", /*IsSystemDialog=*/true}, {}, true);
}

void SkipItsOfferDialog::Show() {
    ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(CellsOf(Items), ProductGrants(KnownETs::IapSkipItsOffer),
                                                            {.IncludeAdFree = true});
    DrawStorePrices(*this, [this] { PriceLabel->SetText(StorePriceText(KnownETs::IapSkipItsOffer)); });
    for (game::PlayerCommand& command : SkipItsPrompts::CountOfferShown()) {
        WrapErrors(Enqueue(std::move(command)));
    }
}

Task<> SkipItsOfferDialog::OnPurchaseClicked() {
    const auto flow = TryBeginFlow();
    if (!flow) {
        co_return;
    }
    // The store's booking of the purchase uses the offer up and saves it with the tickets.
    if (co_await BuyFromPrompt(KnownETs::IapSkipItsOffer, TicketPurchase("skip_its_offer"))) {
        CloseAccepted();
    }
}

} // namespace glimmer
