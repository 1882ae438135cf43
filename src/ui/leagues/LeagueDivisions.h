#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/leagues/LeagueReward.h"
#include "ui/framework/BaseDialog.h"

#include <map>

namespace glimmer {

class LeagueDivisionView;
class PlayerProfileWidget;

/// A league's badge. `UI/Leagues/LeagueBadgeView.qml`
class LeagueBadgeView final : public Behaviour {
public:
    void Render(const std::string& leagueName);

private:
    Element<> Sprite{this, "sprite"};
};

/// The frame of a league drawn around a profile picture, with the stars of its tier, while leagues are unlocked.
/// `UI/Leagues/LeagueProfileFrame.qml`
class LeagueProfileFrame final : public Behaviour {
public:
    void Render(const std::string& leagueName);
    void SetFrame(const std::string& leagueName);

private:
    Element<> Sprite{this, "sprite", Presence::Optional};
    Elements<> Stars{this, "stars", Presence::Optional};
};

/// One tier of the pyramid: passed, mine or ahead, its badge, my marker and its trophies.
/// `UI/Leagues/LeagueTierListItem.qml`
class LeagueTierListItem final : public Behaviour {
public:
    Element<StateSwitch> stateSwitch{this, "stateSwitch"};
    Element<StateSwitch> tierStateSwitch{this, "tierStateSwitch"};
    Element<> youContainer{this, "youContainer"};
    Element<> TrophyIconsContainer{this, "trophyIconsContainer"};
};

/// The ladder of tiers as a pyramid, lowest at the bottom, with my place marked; after a season it moves my marker
/// from the tier I played in to the one I play in next. `UI/Leagues/LeagueDivisionPyramid.qml`
class LeagueDivisionPyramidView final : public Behaviour {
public:
    /// Where the pyramid scrolls for tier `index` of `count` and the move after it, from 0 at the bottom to 1 at
    /// the top: the ends for the first and last four, else in proportion.
    static float ScrollTarget(int index, int count, bool didPromote, bool didDemote);

    void RenderDivisions(const std::string& leagueName);
    void RenderDivisions(LeagueRewardPtr performance);
    void ShowLeagueIcon(const std::string& leagueName);
    void RenderLeagueTiers(std::string leagueName);
    Task<> AnimatePerformance();

    float ScrollTo() const { return _scrollTo; }
    /// From 0 at the bottom to 1 at the top, at once.
    void SetScrollNow(float fromBottom);

private:
    void SetScroll(float fromBottom);

    Element<ScrollView> ScrollRect{this, "scrollRect", Presence::Optional};
    Elements<> LeagueIcons{this, "leagueIcons"};
    Elements<LeagueTierListItem> TierItems{this, "tierItems"};
    Element<> ScrollCanvasGroup{this, "scrollCanvasGroup"};
    Element<> OkButtonCanvasGroup{this, "okButtonCanvasGroup", Presence::Optional};

    LeagueRewardPtr _performance;
    Ref<LeagueTierListItem> _myLastLeague;
    Ref<LeagueTierListItem> _myCurrentLeague;
    float _scrollTo = 0;
};

struct LeagueDivisionDialogParams {};

/// The divisions: the pyramid of tiers with mine marked. `UI/Leagues/LeagueDivisionsDialog.qml`
class LeagueDivisionsDialog final : public Dialog<LeagueDivisionDialogParams, bool> {
public:
    static constexpr auto AssetName = "UI/Leagues/LeagueDivisionsDialog";

    static Task<bool> Display();
    void Close() override;

private:
    void Show() override;

    Element<LeagueDivisionPyramidView> divisionsView{this, "divisionsView"};
    bool _isBannerSuppressed = false;
};

enum class LeagueDivisionCellType { Tier = 0, Breaker = 1, MyTier = 2 };

struct LeagueDivisionCellData {
    LeagueDivisionCellType CellType = LeagueDivisionCellType::Tier;
    /// None for a breaker.
    std::optional<LeagueTier> Tier;
    int CellIndex = 0;
    Ref<LeagueDivisionView> View;
};

/// A cell of the list of divisions.
class LeagueDivisionBaseItem : public ListCell {
public:
    virtual void SetData(std::shared_ptr<LeagueDivisionCellData> data, Ref<LeagueDivisionView> containingView);
    virtual float GetCellHeight(const LeagueDivisionCellData&) const { return Size().Y; }
    virtual void Refresh() {}

    Ref<LeagueDivisionView> ContainingView;
    std::shared_ptr<LeagueDivisionCellData> Data;
    int CellIndex = 0;

protected:
    virtual void OnNewDataReceived() {}
};

/// The line between two tiers of the list. `UI/Leagues/LeagueDivisionBreakerItem.qml`
class LeagueDivisionBreakerItem final : public LeagueDivisionBaseItem {};

/// A tier of the list: its badge, frame, tint and end-of-season bonus. `UI/Leagues/LeagueDivisionLineItem.qml`
class LeagueDivisionLineItem : public LeagueDivisionBaseItem {
public:
    /// "+25%" for 0.25; empty when there is no bonus.
    static std::string BonusText(float fraction);

protected:
    void OnNewDataReceived() override;

    Element<> BackgroundImage{this, "backgroundImage"};

private:
    Element<LeagueBadgeView> Badge{this, "badge", Presence::Optional};
    Element<StateSwitch> LeagueBadgeSwitch{this, "leagueBadgeSwitch", Presence::Optional};
    Element<LeagueProfileFrame> Frame{this, "frame", Presence::Optional};
    Element<TextLabel> BonusPercentageLabel{this, "bonusPercentageLabel"};
    Element<> BonusPercentageContainer{this, "bonusPercentageContainer"};
};

/// My tier's row, with my picture and name. `UI/Leagues/LeagueDivisionLineItemMe.qml`
class LeagueDivisionLineItemMe final : public LeagueDivisionLineItem {
protected:
    void OnNewDataReceived() override;

private:
    Element<PlayerProfileWidget> PlayerProfile{this, "playerProfile"};
};

/// The divisions as a list, highest first, with a line between tiers. `UI/Leagues/LeagueDivisionView.qml`
class LeagueDivisionView final : public Behaviour, public IListSource {
public:
    void Init();
    void RenderDivisions(const std::vector<LeagueTier>& divisions);
    const std::vector<std::shared_ptr<LeagueDivisionCellData>>& Cells() const { return _cellData; }

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

private:
    const Prefab& GetCellPrefab(int dataIndex) const;

    Element<RecyclingList> Scroller{this, "scroller"};
    Template PlayerCell{this, "playerCell"};
    Template BreakerCell{this, "breakerCell"};
    Template MyCell{this, "myCell"};

    std::vector<std::shared_ptr<LeagueDivisionCellData>> _cellData;
    std::map<LeagueDivisionCellType, float> _cellHeights;
    bool _isInitialised = false;
};

struct OldLeagueDivisionDialogParams {};

/// The divisions as a list, one row a tier. `UI/Leagues/OldLeagueDivisionsDialog.qml`
class OldLeagueDivisionsDialog final : public Dialog<OldLeagueDivisionDialogParams, bool> {
public:
    static constexpr auto AssetName = "UI/Leagues/OldLeagueDivisionsDialog";

    static Task<bool> Display();
    void Render() {}
    void Close() override;

private:
    void Show() override;

    Element<LeagueDivisionView> LeagueDivisionList{this, "leagueDivisionList"};
    bool _isBannerSuppressed = false;
};

} // namespace glimmer
