#pragma once

#include "engine/ui/RecyclingList.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/teams/TeamCells.h"
#include "ui/widgets/tabs/TabContainer.h"
#include "ui/widgets/tabs/TabContent.h"

namespace glimmer {

class Image;
class TeamChatView;
class TeamEventWidget;

/// The looks of the teams tab's header: my team, or the invitation to join one.
struct TeamHeaderLook : LayoutStates<TeamHeaderLook> {
    static constexpr State MyTeam{"my_team"}, JoinTeam{"join_team"};
};

/// The lobby's teams tab: an inner bar of my team, the team search and the team chat. Rows and dialogs switch its
/// inner tab through `RaiseTabChange`, which does something only while the tab is displayed. `UI/Teams/TeamsTab.qml`
class TeamsTabContent final : public BaseHomeTabContent {
public:
    using TeamTabScrollerCellType = glimmer::TeamTabScrollerCellType;
    static constexpr char TabNameMyTeam[] = "MyTeam";
    static constexpr char TabNameSearch[] = "Search";

    static void RaiseTabChange(const std::string& tabName);

    void Init(TabButton& button) override;
    void Display() override;
    void Hide() override;
    void Render();
    void OnHelpClicked();

    static inline Event<std::string> TabChange;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnTabChange(std::string tabName);
    void OnTeamStatusChanged();
    void OnCurrentTeamUpdated(TeamPtr team);

    Element<glimmer::TeamChatView> TeamChatView{this, "teamChatView"};
    Element<TabContainer> TeamsTabs{this, "teamsTabs"};
    Tap _help{this, "helpButton", &TeamsTabContent::OnHelpClicked};
    /// The team whose unseen messages the chat's badge counts, or 0.
    int64_t _badgeTeamId = 0;
};

/// The teams tab's chat: the room of my team, or the invitation to join one. `UI/Teams/TeamsTabChat.qml`
class TeamsTab_Chat final : public BaseHomeTabContent {
public:
    void Display() override;
    void Hide() override;
    void Render();
    Task<> LoadEmblem();

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnCurrentTeamQuit() { Render(); }
    void OnTeamInfoClicked();

    Switch<TeamHeaderLook> TeamSwitch{this, "teamSwitch"};
    Element<TextLabel> MyTeamNameText{this, "myTeamNameText"};
    Element<Image> TeamEmblem{this, "teamEmblem"};
    Element<glimmer::TeamChatView> TeamChatView{this, "teamChat"};
    Tap _info{this, "teamInfoButton", &TeamsTab_Chat::OnTeamInfoClicked};
    Ref<GameObject> _emblem;
};

/// The rows of the two list tabs, one template a kind, each template's height measured once.
class TeamTabRows : public IListSource {
public:
    std::vector<std::shared_ptr<BaseScrollerCellData>> Rows;

    int GetNumberOfCells() override { return static_cast<int>(Rows.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

protected:
    ~TeamTabRows() = default;
    /// The template that draws a row; none for a row that the tab does not show.
    virtual const Template* TemplateOf(const BaseScrollerCellData& row) const = 0;
    virtual RecyclingList& List() const = 0;

private:
    std::map<const Template*, float> _heights;
};

/// The teams tab's own team: the members, with the join requests on top for the leader; or, without a team, suggested
/// teams with a search row and a create row. It also shows the two team-event widgets. `UI/Teams/TeamsTabMyTeam.qml`
class TeamsTab_MyTeam final : public BaseHomeTabContent, public TeamTabRows {
public:
    /// Seconds between refreshes while the tab stays open.
    static constexpr double RefreshSeconds = 300;

    /// A request first; then more helps this week; then the smaller player id.
    static bool ComparePlayersByRankAndScore(const TeamMemberCellData& x, const TeamMemberCellData& y);

    void Init(TabButton& button) override;
    void Display() override;
    void Hide() override;
    void Render();
    Task<> RefreshScrollView();
    Task<> LoadEmblem();

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    const Template* TemplateOf(const BaseScrollerCellData& row) const override;
    RecyclingList& List() const override { return *Scroller; }

private:
    void OnTeamChanged();
    void OnProfilesUpdated(const std::vector<int64_t>& playerIds);
    void OnTeamInfoClicked();

    Switch<TeamHeaderLook> TeamSwitch{this, "teamSwitch"};
    Element<TextLabel> MyTeamNameText{this, "myTeamNameText"};
    Element<Image> TeamEmblem{this, "teamEmblem"};
    Element<RecyclingList> Scroller{this, "scroller"};
    Template HeaderTemplate{this, "headerTemplate", Presence::Optional};
    Template TeamMemberTemplate{this, "teamMemberTemplate", Presence::Optional};
    Template JoinRequestTemplate{this, "joinRequestTemplate", Presence::Optional};
    Template TeamSummaryTemplate{this, "teamSummaryTemplate", Presence::Optional};
    Template SearchCTATemplate{this, "searchCTATemplate", Presence::Optional};
    Template CreateTeamTemplate{this, "createTeamTemplate", Presence::Optional};
    Element<> SearchLoadingScreen{this, "searchLoadingScreen"};
    Tap _info{this, "teamInfoButton", &TeamsTab_MyTeam::OnTeamInfoClicked};
    Element<TeamEventWidget> TeamEventWidget_01{this, "teamEventWidget_01"};
    Element<TeamEventWidget> TeamEventWidget_02{this, "teamEventWidget_02"};

    Ref<GameObject> _emblem;
    std::vector<int64_t> _scratchPids;
    /// Real time of the last refresh's start; -1 for none.
    double _lastRefresh = -1;
    bool _isRefreshing = false;
    /// Counts the refreshes, so that one that a later showing overtook leaves the list alone.
    int _refreshes = 0;
};

/// The teams tab's search: a field, a message line, and the found teams above the suggestions and the create row.
/// `UI/Teams/TeamsTabSearch.qml`
class TeamsTab_Search final : public BaseHomeTabContent, public TeamTabRows {
public:
    /// The least real time between two search taps.
    static constexpr double SearchTapSeconds = 1.0;

    void Init(TabButton& button) override;
    void Display() override;
    void Render();
    Task<> InitWithRecommendedTeams();
    Task<std::vector<std::shared_ptr<BaseScrollerCellData>>> AddRecommendedTeams();
    Task<> BeginSearch(std::string term);
    Task<> PopulateSearchResults(std::optional<std::vector<TeamSummaryPtr>> res);
    void OnSearchClicked();

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    const Template* TemplateOf(const BaseScrollerCellData& row) const override;
    RecyclingList& List() const override { return *Scroller; }

private:
    /// The rows show whether I may join or wait for an answer, which a team given or taken changes.
    void OnTeamStatusChanged();

    Element<RecyclingList> Scroller{this, "scroller"};
    Template HeaderTemplate{this, "headerTemplate", Presence::Optional};
    Template TeamSummaryTemplate{this, "teamSummaryTemplate", Presence::Optional};
    Template CreateTeamTemplate{this, "createTeamTemplate", Presence::Optional};
    Element<TextInput> SearchInput{this, "searchInput"};
    Element<TextLabel> SearchErrorText{this, "searchErrorText"};
    Element<> SearchLoadingScreen{this, "searchLoadingScreen"};
    Tap _search{this, "searchButton", &TeamsTab_Search::OnSearchClicked};
    Element<TeamEventWidget> TeamEventWidget_01{this, "teamEventWidget_01"};
    Element<TeamEventWidget> TeamEventWidget_02{this, "teamEventWidget_02"};

    /// Real time of the last search tap that passed the one-second limit; -1 for none.
    double _lastSearchAt = -1;
    /// Counts the fills of the list, so that two answers never mix in it.
    int _fills = 0;
    /// The team that the rows were drawn for, or 0.
    int64_t _shownTeamId = 0;
};

} // namespace glimmer
