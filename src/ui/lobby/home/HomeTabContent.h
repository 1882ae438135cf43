#pragma once

#include "engine/ui/StateSwitch.h"
#include "ui/game/board/GameLetter.h"
#include "ui/lobby/Ticker.h"
#include "ui/lobby/list/LobbyScrollerView.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/resources/ResourceWidget.h"
#include "ui/widgets/tabs/TabContent.h"

#include <optional>

namespace glimmer {

struct HomeElement;
struct HomePill;
struct HomeVipCandidate;
template <class T>
class Offers;

/// The lobby's home tab: the player, their balances, their matches and the ways into a new game. It draws everything
/// afresh each time it is displayed.
class HomeTabContent : public BaseHomeTabContent {
public:
    void Init(TabButton& button) override;
    void Display() override;
    /// Shows the first of the automatic pop-ups that is due.
    Task<> PromptInterstitial() override;
    /// Whether the tab that last began its automatic pop-ups shows alone (`IsHomeShownAlone`).
    static bool IsPromptingShownAlone() { return _prompting && _prompting->IsShownAlone(); }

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
    /// Draws the elements of the row of pills that features draw (`HomePillRowElements`).
    void RenderPillRowElements();
    /// Draws the VIP place's two candidates (`HomeVipCandidates`), each given its turn or not.
    void RenderNoAdsPills();
    void RenderBonusLadder();
    void RenderTopLeft();
    void RenderTile();
    void RenderRightPills();
    void RenderBottomLeftPills();
    /// What the tab made from the offers of one of its lists, in the list's order.
    template <class T>
    struct Made {
        const T* Offer;
        Ref<GameObject> Object;
    };
    struct PillRow {
        std::vector<Made<HomePill>> Pills;
        /// The pill that the row shows, as last drawn.
        const HomePill* Shown = nullptr;
    };
    /// Makes every layout that the list offers at the tab's places for it, hidden and named as the offer says: at its
    /// one place, all in the list's order, or each at the place of the same rank as its own in the list.
    template <class T>
    static std::vector<Made<T>> MakeAtPlaces(const Offers<T>& offered, const Elements<>& places);
    /// Has a tap on each element that a VIP candidate names press its button.
    void TapToPress(const Made<HomeVipCandidate>& candidate);
    /// The made element of the VIP place's candidate at `place`, if it was made.
    GameObject* VipCandidate(std::string_view place) const;
    /// Draws the made element of `offer` again, if it was made.
    void RenderElement(const HomeElement* offer);
    /// Hides every pill of the row, then shows the first that applies, and answers whether one did.
    static bool RenderPillRow(PillRow& row, const std::function<void()>& renderAgain);
    static const HomePill* FirstThatApplies(const PillRow& row);
    /// Draws anew each row of pills in which another pill has come first since it was drawn, as when a feature unlocks,
    /// and the collection level and the tile once the tiles unlock.
    void FollowPillsThatApply();
    /// Replaces the shown offer's button with the one that its feature makes now, if any.
    void RenderLTO();
    /// The button's tap, as its feature offers it (`HomeButtons`).
    Task<> Press(std::string button);

    /// Whether the lobby shows this tab with no dialog over it.
    bool IsShownAlone() const;

    Task<> OnNewBotGameClicked();
    Task<> OnNewPvpGameClicked();
    Task<> OnFindPlayerClicked() { return Press("FindPlayer"); }
    void OnPlayerStatsClicked();
    Task<> OnSettingsClicked() { return Press("Settings"); }
    void OnTileClicked();

    Element<PlayerProfileWidget> ProfileWidget{this, "profile"};
    Element<ResourceWidget> CoinWidget{this, "coinWidget"};
    Element<ResourceWidget> CollectionLevelResource{this, "collectionLevel"};
    Element<> PlayerStatsButton{this, "playerStatsButton"};
    Element<> FeatureBarPlace{this, "featureBarPlace"};
    Element<> TileContainer{this, "tileButton"};
    Element<GameLetter> Tile{this, "tile"};
    Element<> LTOContainer{this, "ltoContainer"};
    /// Where each row's pills, which features offer to show (`HomeOffers.h`), stand.
    Elements<> RightPillPlaces{this, "rightPillPlaces"};
    Elements<> BottomLeftPillPlaces{this, "bottomLeftPillPlaces"};
    Elements<> TopLeftPillPlaces{this, "topLeftPillPlaces"};
    /// Where the elements that features draw stand (`HomeOffers.h`).
    Elements<> TopBarPlaces{this, "topBarPlaces"};
    Elements<> PillRowPlaces{this, "pillRowPlaces"};
    Elements<> VipPlaces{this, "vipPlaces"};
    PillRow _rightPills;
    PillRow _bottomLeftPills;
    PillRow _topLeftPills;
    std::vector<Made<HomeElement>> _topBarElements;
    std::vector<Made<HomeElement>> _pillRowElements;
    std::vector<Made<HomeVipCandidate>> _vipCandidates;
    bool _arePillsMade = false;
    Ref<GameObject> _activeLTO;
    bool _renderBonusRvLadderButton = false;
    Tap _newGame{this, "newGameButton", &HomeTabContent::OnNewBotGameClicked};
    Tap _newPvpGame{this, "pvpButton", &HomeTabContent::OnNewPvpGameClicked};
    Tap _friendsButton{this, "friendsButton", &HomeTabContent::OnFindPlayerClicked};
    Tap _stats{this, "playerStatsButton", &HomeTabContent::OnPlayerStatsClicked};
    Tap _settings{this, "settingsButton", &HomeTabContent::OnSettingsClicked};
    Tap _tile{this, "tileButton", &HomeTabContent::OnTileClicked};
    Ticker _ticker{1s};
    std::optional<float> _featureBarRoom;
    static inline Ref<HomeTabContent> _prompting;
};

/// The home tab that offers one numbered level, and one duel beside it, in place of the list of matches.
class HomeTabContentLevelMatches final : public HomeTabContent {
private:
    void Render() override;
    /// Follows the level matches booked while the tab shows, as one that the service ends while the player is here:
    /// the level offered next and the duel's lock move on at once.
    void Subscribe() override;
    void RenderLevelMatches();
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
