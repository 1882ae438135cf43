#pragma once

#include "engine/ui/Button.h"
#include "game/rules/MatchState.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {

class GameScreenView;

/// One booster on offer. Its toggle is a flag of the player's, and so carries over from match to match.
class ExtraBoosterMatchOverlayCard final : public Behaviour {
public:
    void Init();
    LetterSlotModifier SlotModifier() const;
    bool GetToggleValue() const;
    /// In gems.
    int GetCost() const;
    Task<> ChangeBoosterSelectionToggle(bool toggle);

private:
    std::string ToggleFlagName() const;
    Task<> OnToggleClick() { return ChangeBoosterSelectionToggle(!GetToggleValue()); }
    void SetChoiceToggle() { toggleButton->Set("on", GetToggleValue()); }

    Element<TextLabel> captionLabel{this, "captionLabel"};
    Element<TextLabel> costLabel{this, "costLabel"};
    Element<> toggleButton{this, "toggle"};
    Tap _toggle{this, "toggle", &ExtraBoosterMatchOverlayCard::OnToggleClick};
};

struct ExtraBoosterOverlayResult {
    std::vector<game::ExtraBoosterModifierData> ExtraBoostersAdded;
};

/// Sells multipliers for random cells of my side of the board. It stays until a choice, even of none, is stored.
class ExtraBoosterMatchOverlay final : public Behaviour {
public:
    static constexpr auto SOURCE = "extra_booster";
    static constexpr int watchAdGemsRewardAmount = 5;

    Task<ExtraBoosterOverlayResult> ShowExtraBoosterChoice(GameScreenView* screen);

private:
    void OnDisable() override;
    Task<> HandleOnPlayButtonClick();
    Task<> StoreSelection(ExtraBoosterOverlayResult result, int cost);
    Task<> NotEnoughGems();
    Task<> BeginShowAd();
    Task<> BeginPurchaseGems();
    void ShowOfferPrice();

    Elements<ExtraBoosterMatchOverlayCard> extraBoosterCards{this, "cards"};
    Element<> noMoreGemsRow1Panel{this, "gemsRow"};
    Element<> WatchAdButton{this, "watchAdButton"};
    Element<ResourceWidget> gemsWidget{this, "gemsWidget"};
    Element<Button> purchaseGemsButton{this, "purchaseButton"};
    Element<> lowOnGemsPanel{this, "lowOnGemsPanel"};
    Tap _play{this, "playButton", &ExtraBoosterMatchOverlay::HandleOnPlayButtonClick};
    Tap _watch{this, "watchAdButton", &ExtraBoosterMatchOverlay::BeginShowAd};
    Tap _purchase{this, "purchaseButton", &ExtraBoosterMatchOverlay::BeginPurchaseGems};
    Promise<ExtraBoosterOverlayResult> _chosen;
    Ref<GameScreenView> gameScreenView;
    std::vector<Ref<ExtraBoosterMatchOverlayCard>> activeExtraBoosterCards;
    bool _isBusy = false;
};

} // namespace glimmer
