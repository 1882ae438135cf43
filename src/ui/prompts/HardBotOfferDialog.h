#pragma once

#include "engine/ui/TextLabel.h"
#include "schema/tuning_match.pb.h"
#include "ui/prompts/OfferPrompt.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

struct HardBotOfferParams {
    bool VeryHard = false;
    /// The match whose opponent is shown.
    std::string MatchId;
};

/// Before the first turn against a harder bot, offers goods for it: a store product, gems, or a video. It answers
/// whether the offer was taken. Closed with an offer shown, the match's offer is used up ("hard_bot_offer" 0).
class HardBotOfferDialog final : public OfferPrompt<HardBotOfferParams> {
public:
    static constexpr auto Source = "hard_bot_offer";

    static Task<bool> Display(bool veryHard, std::string matchId);

    void Close() override;

private:
    struct Difficulty : LayoutStates<Difficulty> {
        static constexpr State Hard{"hard"}, VeryHard{"veryhard"};
    };
    struct OfferKind : LayoutStates<OfferKind> {
        static constexpr State Iap{"iap"}, GemOrVideo{"gemRv"};
    };
    struct Payment : LayoutStates<Payment> {
        static constexpr State Iap{"iap"}, Video{"rv"}, Gems{"gem"};
    };

    void Show() override;
    void ShowGemOrVideoOffer();
    void ShowIapOffer();
    void ShowExpiry(const GrantSequence& grants);

    Task<> OnIapPurchaseClicked();
    Task<> OnGemsPurchaseClicked();
    Task<> OnRvClicked();
    /// Claims a gem or video offer and celebrates it.
    Task<> ClaimOffer(bool paidByVideo = false);

    Element<PlayerProfileWidget> ProfileWidget{this, "profileWidget"};
    Switch<Difficulty> VeryHardSwitch{this, "veryHardSwitch"};
    Switch<OfferKind> OfferTypeSwitch{this, "offerTypeSwitch"};
    Switch<Payment> ButtonSwitch{this, "buttonSwitch"};
    Elements<ShopBundleSingleItem> IapItems{this, "iapItems"};
    Elements<ShopBundleSingleItem> GemRvItems{this, "gemRvItems"};
    Element<TextLabel> IAPPurchaseLabel{this, "iapPurchaseLabel"};
    Element<TextLabel> GemCostLabel{this, "gemCostLabel"};
    Element<TextLabel> GemOriginalCostLabel{this, "gemOriginalCostLabel"};
    Element<TextLabel> GemDiscountLabel{this, "gemDiscountLabel"};
    Element<> GemOriginalContainer{this, "gemOriginalContainer"};
    Elements<TextLabel> SwapExpiryLabel{this, "swapExpiryLabels"};
    Tap _iap{this, "iapButton", &HardBotOfferDialog::OnIapPurchaseClicked};
    Tap _gems{this, "gemButton", &HardBotOfferDialog::OnGemsPurchaseClicked};
    Tap _rv{this, "rvButton", &HardBotOfferDialog::OnRvClicked};

    /// A copy of the content's offer; none when no offer qualified.
    std::optional<game::HardBotOffer> _offer;
};

} // namespace glimmer
