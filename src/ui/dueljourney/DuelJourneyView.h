#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "ui/framework/ScreenView.h"

#include <functional>

namespace glimmer {

class Image;

struct DuelJourneyHeartLook : LayoutStates<DuelJourneyHeartLook> {
    static constexpr State Full{"full"}, Empty{"empty"};
};

/// Shows a heart of the journey full or broken.
void SetHeart(GameObject& heart, bool full);

/// One level of the journey's column: its bot, its number and whether it is won, to play or still locked. The line to
/// the level above is drawn in the screen's own layer beneath the items, and follows the item as the column scrolls.
class DuelJourneyListItem final : public Behaviour {
public:
    struct Look : LayoutStates<Look> {
        static constexpr State Completed{"completed"}, Current{"current"}, Locked{"locked"};
    };

    void Setup(int levelIndex, const std::vector<DuelJourneyManager::Level>& levels,
               const game::DuelJourneyLocalState& state, GameObject& linesContainer);
    int LevelIndex() const { return _levelIndex; }
    std::string_view LineShape() const { return _lineShape; }

    std::function<void(int)> OnSelected;

private:
    void LateUpdate() override { UpdateLinePosition(); }
    void LoadIcon(const std::string& icon, int levelIndex);
    void SetLine(GameObject& line, std::string_view shape, GameObject& lineContainer);
    void UpdateLinePosition();
    void OnClicked();

    Element<> Container{this, "container"};
    Element<TextLabel> NameText{this, "nameText"};
    Element<TextLabel> LevelText{this, "levelText"};
    Element<> IconContainer{this, "iconContainer"};
    Switch<Look> ItemStateSwitch{this, "itemStateSwitch"};
    Element<StateSwitch> DifficultyStateSwitch{this, "difficultyStateSwitch"};
    Element<> LineLeft{this, "lineLeft"};
    Element<> LineRight{this, "lineRight"};
    Element<> LineCenterLeft{this, "lineCenterLeft"};
    Element<> LineCenterRight{this, "lineCenterRight"};
    Element<> LineStraightLeft{this, "lineStraightLeft"};
    Element<> LineStraightRight{this, "lineStraightRight"};
    Tap _box{this, "box", &DuelJourneyListItem::OnClicked};

    int _levelIndex = -1;
    std::string _loadedIcon;
    Ref<GameObject> _loadedIconObj;
    Ref<GameObject> _lineClone;
    Ref<GameObject> _lineTarget;
    std::string _lineShape;
};

/// The journey's map: the boss at the top with its message and level, the hearts, the time left, and the levels below
/// it as a zig-zag column. Only the level to play next starts a match.
class DuelJourneyView final : public ScreenView {
public:
    struct BossLook : LayoutStates<BossLook> {
        static constexpr State Current{"current"}, Locked{"locked"}, Complete{"complete"};
    };

    /// Where the player came from, for the report of the entry: set by whoever opens the screen.
    static inline std::string StatsSource;

    void OnShowing(bool back) override;
    void OnShown(bool back) override;
    void OnHidding(bool back) override;

    using ScreenView::Setup;
    void Setup();
    Task<> Setup(bool back);
    void ScrollToLevel();
    void StopScrollAnim();
    void OnItemSelected(int levelIndex);
    void OnPlayBossClicked();
    Task<> BeginDuelsJourneyMatch(int levelIndex);
    void OnHelpCLicked();

    // Outside production only.
    void DebugSetNextGameResult(bool winning);
    bool DebugWinNextGame() const;
    bool DebugLoseNextGame() const;
    Task<> DebugSetProgressToBoss();

    const std::vector<Ref<DuelJourneyListItem>>& ListItems() const { return _listItems; }

private:
    void Update() override;
    void SetTimerText();
    Task<> StartScrollToLevel(int run);

    Element<Image> BackgroundImage{this, "backgroundImage"};
    Element<TextLabel> BossNameText{this, "bossNameText"};
    Element<TextLabel> BossMessageText{this, "bossMessageText"};
    Element<> BossRewardObj{this, "bossRewardObj"};
    Element<TextLabel> BossLevelText{this, "bossLevelText"};
    Element<Image> BossPortraitImage{this, "bossPortraitImage"};
    Switch<BossLook> BossStateSwitch{this, "bossStateSwitch"};
    Element<TextLabel> FinalWordmasterText{this, "finalWordmasterText"};
    Element<> BossIconContainer{this, "bossIconContainer"};
    Element<> LifeHeartTemplate{this, "lifeHeartTemplate"};
    Element<TextLabel> TimeLeftText{this, "timeLeftText"};
    Element<DuelJourneyListItem> ListItemTemplate{this, "listItemTemplate"};
    Element<> ListViewportRectT{this, "listViewportRectT"};
    Element<> ListContainerRectT{this, "listContainerRectT"};
    Element<> LinesContainer{this, "linesContainer"};
    Element<> SpacerTop{this, "spacerTop"};
    Element<> SpacerBottom{this, "spacerBottom"};
    Template _listItemPrefab{this, "listItemPrefab"};
    Template _heartPrefab{this, "heartPrefab"};
    void OnBackClicked() { Back(); }
    Tap _back{this, "backButton", &DuelJourneyView::OnBackClicked};
    Tap _help{this, "helpButton", &DuelJourneyView::OnHelpCLicked};
    Tap _playBoss{this, "playBossButton", &DuelJourneyView::OnPlayBossClicked};

    std::vector<Ref<DuelJourneyListItem>> _listItems;
    DateTime _timerTarget;
    int _scrollRuns = 0;
    bool _scrolling = false;
    std::vector<Ref<GameObject>> _lifeHeartInstances;
    bool _debugWinNextGame = false;
    bool _debugLoseNextGame = false;
    bool _isStarting = false;
};

/// A small button into the journey, shown while a journey runs.
class DuelJourneyTempBtn final : public Behaviour {
private:
    void OnEnable() override;
    void OnClicked();

    Element<> ContainerObj{this, "container"};
    Tap _container{this, "container", &DuelJourneyTempBtn::OnClicked};
};

} // namespace glimmer
