#pragma once

#include "engine/ui/StateSwitch.h"
#include "ui/game/board/GameLetter.h"
#include "ui/lobby/Ticker.h"
#include "ui/lobby/list/LobbyScrollerView.h"
#include "ui/matchend/TurnProgressChestView.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/resources/ResourceEnergyWidget.h"
#include "ui/widgets/tabs/TabContent.h"

#include <optional>

namespace glimmer {

struct HomePill;
template <class T>
class Offers;

/// The lobby's home tab: the player, their balances, their matches and the ways into a new game. It draws everything
/// afresh each time it is displayed.
class HomeTabContent : public BaseHomeTabContent {
public:
    /// What the bar at the top holds beside the coins.
    struct TopBar : LayoutStates<TopBar> {
        static constexpr State Plain{"default"}, Energy{"energy"}, SkipIts{"skip_its"};
    };

    void Init(TabButton& button) override;
    void Display() override;
    /// Shows the first of the automatic pop-ups that is due.
    Task<> PromptInterstitial() override;

    Element<LobbyScrollerView> MatchList{this, "matchList"};

protected:
    virtual void Render();
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void RenderTopBar();
    void RenderChest();
    /// Draws the VIP place's two candidates (`HomeVipCandidates`), each given its turn or not.
    void RenderNoAdsPills();
    void RenderBonusLadder();
    void RenderAdFreeTime();
    void RenderTopLeft();
    void RenderTile();
    void RenderRightPills();
    void RenderBottomLeftPills();
    /// A row's pills, made from their features' layouts, in the order of the row's list.
    struct MadePill {
        const HomePill* Offer;
        Ref<GameObject> Object;
    };
    using PillRow = std::vector<MadePill>;
    /// Makes every pill that the row's list offers at the row's places: at its one place, all in the list's order, or
    /// each at the place of the same rank as its own in the list.
    static PillRow MakePillRow(const Offers<HomePill>& offered, const Elements<>& places);
    /// Hides every pill of the row, then shows the first that applies, and answers whether one did.
    static bool RenderPillRow(const PillRow& row, const std::function<void()>& renderAgain);
    /// Replaces the shown offer's button with the one that its feature makes now, if any.
    void RenderLTO();
    /// The button's tap, as its feature offers it (`HomeButtons`).
    Task<> Press(std::string button);

    Task<> OnNewBotGameClicked();
    Task<> OnNewPvpGameClicked();
    Task<> OnFindPlayerClicked() { return Press("FindPlayer"); }
    void OnPlayerStatsClicked();
    Task<> OnSettingsClicked() { return Press("Settings"); }
    void OnTileClicked();
    Task<> OnVipClicked() { return Press("Vip"); }
    void OnAdsFreeClicked();
    Task<> OnRemoveAdsClicked() { return Press("RemoveAds"); }

    Element<PlayerProfileWidget> ProfileWidget{this, "profile"};
    Element<ResourceWidget> CoinWidget{this, "coinWidget"};
    Element<ResourceWidget> CollectionLevelResource{this, "collectionLevel"};
    Element<ResourceEnergyWidget> EnergyWidget{this, "energyWidget"};
    Element<> PlayerStatsButton{this, "playerStatsButton"};
    Element<> FeatureBarPlace{this, "featureBarPlace"};
    struct ChestButton : LayoutStates<ChestButton> {
        static constexpr State Plain{"normal"}, Chest{"chest"};
    };

    Switch<TopBar> TopHudStateSwitch{this, "topHudSwitch"};
    Switch<ChestButton> ChestButtonSwitch{this, "chestButtonSwitch"};
    Element<TurnProgressChestView> ChestView{this, "chestView"};
    /// The elements of the VIP place's candidates, in the order of their places.
    Element<> VipSwitch{this, "vipSwitch"};
    Element<> DailyBonusRvLadderButton{this, "dailyBonusRvLadderButton", Presence::Optional};
    Element<> TileContainer{this, "tileButton"};
    Element<GameLetter> Tile{this, "tile"};
    Element<> NoAdsTextContainer{this, "noAdsTime"};
    Element<TextLabel> NoAdsTimerLabel{this, "noAdsTimerLabel"};
    Element<> LTOContainer{this, "ltoContainer"};
    /// Where each row's pills, which features offer to show (`HomeOffers.h`), stand.
    Elements<> RightPillPlaces{this, "rightPillPlaces"};
    Elements<> BottomLeftPillPlaces{this, "bottomLeftPillPlaces"};
    Elements<> TopLeftPillPlaces{this, "topLeftPillPlaces"};
    PillRow _rightPills;
    PillRow _bottomLeftPills;
    PillRow _topLeftPills;
    bool _arePillsMade = false;
    Ref<GameObject> _activeLTO;
    bool _renderBonusRvLadderButton = false;
    Tap _adsFree{this, "adFreeButton", &HomeTabContent::OnAdsFreeClicked};
    Tap _removeAds{this, "removeAdsButton", &HomeTabContent::OnRemoveAdsClicked};
    Tap _newGame{this, "newGameButton", &HomeTabContent::OnNewBotGameClicked};
    Tap _newPvpGame{this, "pvpButton", &HomeTabContent::OnNewPvpGameClicked};
    Tap _friendsButton{this, "friendsButton", &HomeTabContent::OnFindPlayerClicked};
    Tap _stats{this, "playerStatsButton", &HomeTabContent::OnPlayerStatsClicked};
    Tap _settings{this, "settingsButton", &HomeTabContent::OnSettingsClicked};
    Tap _tile{this, "tileButton", &HomeTabContent::OnTileClicked};
    Tap _vip{this, "vipButton", &HomeTabContent::OnVipClicked};
    Ticker _ticker{1s};
    std::optional<float> _featureBarRoom;
};

/// The home tab that offers one numbered level, and one duel beside it, in place of the list of matches.
class HomeTabContentLevelMatches final : public HomeTabContent {
private:
    void Render() override;
    void RenderLevelMatchButtonText();
    void RenderDuelMatchButton();
    Task<> OnNewDuelMatchClicked();

    Element<TextLabel> PlayLevelMatchLabel{this, "newGameLabel"};
    Element<TextLabel> MatchLevelNumber{this, "matchLevelNumber"};
    struct Duel : LayoutStates<Duel> {
        static constexpr State Unlocked{"unlocked"}, Locked{"locked"};
    };

    Switch<Duel> DuelMatchButtonSwitch{this, "duelSwitch"};
    Element<TextLabel> PlayDuelMatchLabel{this, "playDuelLabel"};
    Element<TextLabel> DuelMatchUnlockLevelLabel{this, "duelUnlockLabel"};
    Tap _duel{this, "duelButton", &HomeTabContentLevelMatches::OnNewDuelMatchClicked};
};

} // namespace glimmer
