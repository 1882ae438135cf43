/*
 * Drives the lobby's teams tab: an outer page with an inner tab bar, and inside it the chat, the
 * player's own team and the team search. Team events lead to handlers that compare or reset a
 * little state and then draw again from the team manager. The two list pages build their rows in
 * coroutines, swap them into Rows and reload the scroller, which asks the shared row source for
 * heights and views. Since a newer load can start while an older one waits, each load takes a
 * number from a counter and gives up after the wait if the counter has moved on.
 */
#include "ui/teams/TeamsTab.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/Image.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/teamchat/TeamChatView.h"
#include "ui/teamevents/TeamEventWidget.h"
#include "ui/teams/TeamInfoDialog.h"
#include "ui/teams/TeamsTutorialDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TeamsTabContent"};
constexpr int SuggestedCount = 3;

// Null when no team manager is registered, so callers test it before they use it.
GameTeamManager* Teams() {
    return ServiceLocator::Teams.Get();
}

// Null has two causes that callers do not tell apart: there is no team manager, or the player is
// in no team.
TeamPtr MyTeam() {
    return Teams() ? Teams()->MyTeam() : nullptr;
}

// The kind is stored as a plain int in the row, and the TemplateOf methods cast it back to choose
// a template.
std::shared_ptr<TeamCellData> Row(TeamTabScrollerCellType type) {
    auto row = std::make_shared<TeamCellData>();
    row->Type = static_cast<int>(type);
    return row;
}

// The suggestions that the pond gave, under their header, leaving out the team that the player is in. Without an answer
// the header says that the pond could not be asked, so that no list looks as if no team were there to suggest.
void AppendSuggestions(std::vector<std::shared_ptr<BaseScrollerCellData>>& rows,
                       const std::optional<std::vector<TeamSummaryPtr>>& suggested) {
    auto header = Row(TeamTabScrollerCellType::Header);
    // This tests whether an answer came, not whether it holds teams: an empty answer still gets
    // the ordinary header, with no rows below it.
    header->HeaderText = Loc::alize(suggested ? "suggested_teams_header" : "suggested_teams_unreached");
    rows.push_back(std::move(header));
    const TeamPtr mine = MyTeam();
    for (const TeamSummaryPtr& summary : suggested.value_or(std::vector<TeamSummaryPtr>())) {
        // Skipped entries are not replaced, so three suggestions that include the player's own
        // team give two rows.
        if (!summary || (mine && mine->TeamId == summary->TeamId)) {
            continue;
        }
        auto row = Row(TeamTabScrollerCellType::TeamSummarySuggested);
        row->Summary = summary;
        rows.push_back(std::move(row));
    }
}

void OpenMyTeamInfo() {
    if (const TeamPtr team = MyTeam()) {
        WrapErrors(TeamInfoDialog::Display(team, nullptr));
    }
}

} // namespace

GLIMMER_SCRIPT(TeamsTabContent);
GLIMMER_SCRIPT(TeamsTab_Chat);
GLIMMER_SCRIPT(TeamsTab_MyTeam);
GLIMMER_SCRIPT(TeamsTab_Search);

// Outer content

void TeamsTabContent::RaiseTabChange(const std::string& tabName) {
    // The name is not kept: a change raised while nobody listens has no effect on the next
    // showing.
    if (TabChange.HasSubscribers()) {
        TabChange.Raise(tabName);
    }
}

void TeamsTabContent::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
}

void TeamsTabContent::Display() {
    TeamsTabs->Init();
    Render();
    BaseHomeTabContent::Display();
}

void TeamsTabContent::Hide() {
    BaseHomeTabContent::Hide();
}

void TeamsTabContent::Subscribe() {
    BaseHomeTabContent::Subscribe();
    TabChange.Subscribe(this, &TeamsTabContent::OnTabChange);
    if (Teams()) {
        // This event belongs to the manager object and needs one to exist, while the status event
        // below is static and can be subscribed to without it.
        Teams()->OnCurrentTeamUpdated.Subscribe(this, &TeamsTabContent::OnCurrentTeamUpdated);
    }
    GameTeamManager::OnTeamStatusChanged.Subscribe(this, &TeamsTabContent::OnTeamStatusChanged);
}

void TeamsTabContent::Unsubscribe() {
    TabChange.Unsubscribe(this);
    if (Teams()) {
        Teams()->OnCurrentTeamUpdated.Unsubscribe(this);
    }
    GameTeamManager::OnTeamStatusChanged.Unsubscribe(this);
    BaseHomeTabContent::Unsubscribe();
}

void TeamsTabContent::Render() {
    const TeamPtr team = MyTeam();
    // The id is noted here so that the next status change has something to compare with; 0 stands
    // for no team.
    _badgeTeamId = team ? team->TeamId : 0;
    TeamChatView->SubToChat();
}

void TeamsTabContent::OnTabChange(std::string tabName) {
    TeamsTabs->SetTabActive(tabName);
}

void TeamsTabContent::OnTeamStatusChanged() {
    // The badge counts what the player has not seen of one team's chat. Another team, or none, starts it again; a
    // refresh of the same team, or what its officers do in it, leaves it counting until the chat is seen.
    const TeamPtr team = MyTeam();
    const int64_t teamId = team ? team->TeamId : 0;
    // The exchange stores the new id and yields the old one in one step. Going from team 7 to 7
    // keeps the badge; from 7 to 0, or from 0 to 9, clears it.
    if (std::exchange(_badgeTeamId, teamId) != teamId) {
        TeamChatView->ClearBadge();
    }
    TeamChatView->SubToChat();
}

void TeamsTabContent::OnCurrentTeamUpdated(TeamPtr /*team*/) {
    // Both events may tell of the same change. The second call finds the id already stored, so it
    // does not clear the badge again.
    OnTeamStatusChanged();
}

void TeamsTabContent::OnHelpClicked() {
    WrapErrors(TeamsTutorialDialog::Display());
}

// Chat tab

void TeamsTab_Chat::Display() {
    Render();
    BaseHomeTabContent::Display();
}

void TeamsTab_Chat::Hide() {
    BaseHomeTabContent::Hide();
    TeamChatView->OnChatTabHidden();
}

void TeamsTab_Chat::Subscribe() {
    BaseHomeTabContent::Subscribe();
    // Despite the handler's name this runs on joining as well as on quitting: it renders afresh,
    // and Render picks the look from the team as it is now.
    GameTeamManager::OnTeamStatusChanged.Subscribe(this, &TeamsTab_Chat::OnCurrentTeamQuit);
}

void TeamsTab_Chat::Unsubscribe() {
    GameTeamManager::OnTeamStatusChanged.Unsubscribe(this);
    BaseHomeTabContent::Unsubscribe();
}

void TeamsTab_Chat::Render() {
    WrapErrors(LoadEmblem());
    const TeamPtr team = MyTeam();
    // Without a team there is no room to read or write to.
    TeamChatView->SetActive(team != nullptr);
    // The name and the chat view are set up only with a team; without one the hidden chat view is
    // not initialised.
    if (!team) {
        TeamSwitch.Set(TeamHeaderLook::JoinTeam);
        return;
    }
    TeamSwitch.Set(TeamHeaderLook::MyTeam);
    MyTeamNameText->SetText(team->TeamNameWithoutSuffix());
    TeamChatView->Init();
}

Task<> TeamsTab_Chat::LoadEmblem() {
    if (const TeamPtr team = MyTeam()) {
        // The emblem shown before is passed in and the result takes its place, so the tab keeps
        // hold of one emblem object at a time.
        _emblem = TeamViews::ShowEmblem(_emblem, team->Emblem, *TeamEmblem);
    }
    // Nothing is awaited here; this statement is what makes the function a coroutine, and so gives
    // the caller its Task.
    co_return;
}

void TeamsTab_Chat::OnTeamInfoClicked() {
    OpenMyTeamInfo();
}

// Rows of the list tabs

float TeamTabRows::GetCellViewSize(int dataIndex) {
    const Template* cell = TemplateOf(*Rows.at(dataIndex));
    // Two cases end here: the tab has no template for this kind of row, or the layout lacks the
    // optional template. Such a row takes no height, and GetCellView gives no view for it.
    if (!cell || !*cell) {
        return 0;
    }
    // The key is the template's address, so TemplateOf must return the tab's own fields and not
    // copies. Forty member rows then cost one measurement.
    if (const float* const known = FindOrNull(_heights, cell)) {
        return *known;
    }
    // A template has no size until there is a copy of it.
    const Ref<GameObject> sample = cell->Instantiate(List());
    const float height = sample ? sample->Size().Y : 0;
    if (sample) {
        // The copy was made inside the list only to be measured, so it goes at once and does not
        // stay among the real cells.
        sample->DestroyImmediate();
    }
    return _heights[cell] = height;
}

Ref<ListCell> TeamTabRows::GetCellView(RecyclingList& list, int dataIndex) {
    const std::shared_ptr<BaseScrollerCellData>& row = Rows.at(dataIndex);
    const Template* cell = TemplateOf(*row);
    if (!cell || !*cell) {
        return nullptr;
    }
    const Ref<IScrollerCellView> view = list.GetCellView<IScrollerCellView>(*cell);
    if (!view) {
        Log.Error("Cell view is not a IScrollerCellView, type: {}", row->Type);
        return nullptr;
    }
    // Setup runs for each view handed out, so a view that showed another row before is filled from
    // this one.
    view->Setup(row);
    return view;
}

// My-team tab

bool TeamsTab_MyTeam::ComparePlayersByRankAndScore(const TeamMemberCellData& x, const TeamMemberCellData& y) {
    // Role and level play no part in the order. A request stands above a member with 40 helps; a
    // member with 40 stands above one with 12; at 12 each, player 5 comes before player 9.
    // RefreshScrollView gives requests no helps, so among themselves they go by player id.
    if (x.JoinRequest.has_value() != y.JoinRequest.has_value()) {
        return x.JoinRequest.has_value();
    }
    if (x.WeeklyHelps != y.WeeklyHelps) {
        return x.WeeklyHelps > y.WeeklyHelps;
    }
    return x.PlayerId < y.PlayerId;
}

void TeamsTab_MyTeam::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    // The scroller reads its rows from this object, so the source has to be set before the first
    // reload.
    Scroller->SetSource(this);
}

void TeamsTab_MyTeam::Display() {
    // Clearing both fields opens the gate in RefreshScrollView, so a new showing loads the list at
    // once, however recent the last load was.
    _isRefreshing = false;
    _lastRefresh = -1;
    Render();
    BaseHomeTabContent::Display();
}

void TeamsTab_MyTeam::Hide() {
    BaseHomeTabContent::Hide();
}

void TeamsTab_MyTeam::Subscribe() {
    BaseHomeTabContent::Subscribe();
    if (Teams()) {
        // The team that comes with the event is dropped, because OnTeamChanged reads the current
        // one itself.
        Teams()->OnCurrentTeamUpdated.Subscribe(this, [this](const TeamPtr&) { OnTeamChanged(); });
    }
    GameTeamManager::OnTeamStatusChanged.Subscribe(this, &TeamsTab_MyTeam::OnTeamChanged);
    if (ServiceLocator::Social) {
        ServiceLocator::Social->Profiles()->OnProfilesUpdated.Subscribe(this, &TeamsTab_MyTeam::OnProfilesUpdated);
    }
}

void TeamsTab_MyTeam::Unsubscribe() {
    if (Teams()) {
        // Subscriptions are removed by their owner, so the lambda given in Subscribe needs no
        // handle of its own.
        Teams()->OnCurrentTeamUpdated.Unsubscribe(this);
    }
    if (ServiceLocator::Social) {
        ServiceLocator::Social->Profiles()->OnProfilesUpdated.Unsubscribe(this);
    }
    GameTeamManager::OnTeamStatusChanged.Unsubscribe(this);
    BaseHomeTabContent::Unsubscribe();
}

// The rows hold the profiles that were just brought up to date: drawing them again shows the new names.
void TeamsTab_MyTeam::OnProfilesUpdated(const std::vector<int64_t>& playerIds) {
    // Headers, suggestions and the search and create rows are no member rows: the cast gives null
    // for them and they do not count.
    const bool listed = std::ranges::any_of(Rows, [&](const std::shared_ptr<BaseScrollerCellData>& row) {
        const auto* member = dynamic_cast<const TeamMemberCellData*>(row.get());
        return member && Contains(playerIds, member->PlayerId);
    });
    // While a refresh is under way no redraw is needed here, since it ends by replacing the rows
    // and reloading the list.
    if (listed && !_isRefreshing) {
        Scroller->ReloadDataKeepingPosition();
    }
}

void TeamsTab_MyTeam::OnTeamChanged() {
    // A refresh on its way read the team as it was: this one starts over it, as a showing does.
    _isRefreshing = false;
    _lastRefresh = -1;
    Render();
}

void TeamsTab_MyTeam::Render() {
    // The overlay is put away first; RefreshScrollView brings it back if it does start a load.
    SearchLoadingScreen->SetActive(false);
    if (const TeamPtr team = MyTeam()) {
        TeamSwitch.Set(TeamHeaderLook::MyTeam);
        MyTeamNameText->SetText(team->TeamNameWithoutSuffix());
    } else {
        TeamSwitch.Set(TeamHeaderLook::JoinTeam);
    }
    WrapErrors(RefreshScrollView());
    TeamEventWidget_01->Init(KnownETs::TeamEventHighScore);
    TeamEventWidget_02->Init(KnownETs::TeamEventTreasure);
    WrapErrors(LoadEmblem());
}

Task<> TeamsTab_MyTeam::LoadEmblem() {
    if (const TeamPtr team = MyTeam()) {
        _emblem = TeamViews::ShowEmblem(_emblem, team->Emblem, *TeamEmblem);
    }
    co_return;
}

Task<> TeamsTab_MyTeam::RefreshScrollView() {
    // With a limit of 300 seconds, a refresh begun at 1000 blocks a call at 1200 and lets one at
    // 1300 through. The value -1 fails the first test, so it never blocks.
    if (!Teams() || _isRefreshing || (_lastRefresh > 0 && Clock::Realtime() - _lastRefresh < RefreshSeconds)) {
        co_return;
    }
    // A refresh that a later showing started over leaves the list to that one.
    const int refresh = ++_refreshes;
    // The flag and the time are set before the first wait, so a second call made during that wait
    // turns back. The time is that of the start, so a load that fails also counts towards the
    // limit.
    _isRefreshing = true;
    _lastRefresh = Clock::Realtime();
    SearchLoadingScreen->SetActive(true);
    // The guard runs on every way out, an exception included. If refresh 4 was overtaken by 5, it
    // leaves the overlay and the flag alone, as they now belong to 5.
    const ScopeGuard done([this, refresh] {
        if (refresh == _refreshes) {
            SearchLoadingScreen->SetActive(false);
            _isRefreshing = false;
        }
    });
    std::vector<std::shared_ptr<BaseScrollerCellData>> rows;
    const TeamPtr team = MyTeam();
    if (!team) {
        const auto suggested = co_await Teams()->Recommend(SuggestedCount);
        // During the wait the player may have joined a team or opened the tab again; these rows
        // would then overwrite newer ones.
        if (refresh != _refreshes) {
            co_return;
        }
        AppendSuggestions(rows, suggested);
        rows.push_back(Row(TeamTabScrollerCellType::SearchCTA));
        rows.push_back(Row(TeamTabScrollerCellType::CreateTeam));
    } else {
        const int64_t myId = GameState::Player->Id();
        _scratchPids.clear();
        for (const TeamMemberPtr& member : team->Roster) {
            _scratchPids.push_back(member->PlayerId);
        }
        // Requests are shown to the admin alone, so the profiles of those who asked are loaded for
        // nobody else.
        const bool isAdmin = team->GetRole(myId) == TeamRole::Admin;
        if (isAdmin) {
            for (const TeamJoinRequest& request : team->PendingRequests) {
                _scratchPids.push_back(request.PlayerId);
            }
        }
        const ProfileMap profiles = co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(_scratchPids);
        if (refresh != _refreshes) {
            co_return;
        }
        std::vector<std::shared_ptr<TeamMemberCellData>> members;
        // The role, the requests and the roster are read again after the wait rather than carried
        // over it. A player who was not among the loaded profiles still gets a row, just without a
        // profile or level.
        if (team->GetRole(myId) == TeamRole::Admin) {
            for (const TeamJoinRequest& request : team->PendingRequests) {
                auto& row = members.emplace_back(std::make_shared<TeamMemberCellData>());
                row->Type = static_cast<int>(TeamTabScrollerCellType::JoinRequest);
                row->PlayerId = request.PlayerId;
                // This value, and not the row's type, is what both the sort and TemplateOf go by
                // to tell a request from a member.
                row->JoinRequest = request;
                if (const PlayerProfilePtr profile = ValueOr(profiles, request.PlayerId, PlayerProfilePtr())) {
                    row->Profile = profile;
                    row->ProgressionScore = profile->XpLevel;
                }
            }
        }
        for (const TeamMemberPtr& member : team->Roster) {
            auto& row = members.emplace_back(std::make_shared<TeamMemberCellData>());
            row->Type = static_cast<int>(TeamTabScrollerCellType::TeamMember);
            // The player's own row takes the profile and level held locally, so it does not depend
            // on what the load returned.
            if (member->PlayerId == myId) {
                row->Profile = ServiceLocator::Social->Profiles()->Me();
                row->ProgressionScore = GameState::Player->PlayerLevel();
            } else if (const PlayerProfilePtr profile = ValueOr(profiles, member->PlayerId, PlayerProfilePtr())) {
                row->Profile = profile;
                row->ProgressionScore = profile->XpLevel;
            }
            row->PlayerId = member->PlayerId;
            row->PlayerRole = member->Role;
            row->WeeklyHelps = member->WeeklyHelps;
        }
        // The vector holds pointers, so the lambda compares what they point to; comparing the
        // pointers would order the rows by address.
        std::ranges::stable_sort(members,
                                 [](const auto& x, const auto& y) { return ComparePlayersByRankAndScore(*x, *y); });
        // The rows are ranked as they are listed, the requests on top included.
        for (int32_t rank = 1; auto& row : members) {
            // With two requests and three members, the requests get ranks 1 and 2 and the member
            // with the most helps gets 3.
            row->Rank = rank++;
            rows.push_back(std::move(row));
        }
    }
    // The rows are built aside and swapped in just before the reload, with no wait between, so the
    // list does not count old rows and draw new ones.
    Rows = std::move(rows);
    Scroller->ReloadData();
}

const Template* TeamsTab_MyTeam::TemplateOf(const BaseScrollerCellData& row) const {
    // Member rows are told by their class and their request; the switch below handles the other
    // kinds by type. Null for an unknown kind means no height and no view.
    if (const auto* member = dynamic_cast<const TeamMemberCellData*>(&row)) {
        return member->JoinRequest ? &JoinRequestTemplate : &TeamMemberTemplate;
    }
    switch (static_cast<TeamTabScrollerCellType>(row.Type)) {
    case TeamTabScrollerCellType::Header:
        return &HeaderTemplate;
    case TeamTabScrollerCellType::TeamSummarySuggested:
    case TeamTabScrollerCellType::TeamSummarySearched:
        return &TeamSummaryTemplate;
    case TeamTabScrollerCellType::SearchCTA:
        return &SearchCTATemplate;
    case TeamTabScrollerCellType::CreateTeam:
        return &CreateTeamTemplate;
    default:
        return nullptr;
    }
}

void TeamsTab_MyTeam::OnTeamInfoClicked() {
    OpenMyTeamInfo();
}

// Search tab

void TeamsTab_Search::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    Scroller->SetSource(this);
    // The keyboard's done key searches, as the button does.
    SearchInput->OnKeyboardSubmit.Subscribe(this, &TeamsTab_Search::OnSearchClicked);
}

void TeamsTab_Search::Display() {
    Render();
    BaseHomeTabContent::Display();
}

void TeamsTab_Search::Subscribe() {
    BaseHomeTabContent::Subscribe();
    GameTeamManager::OnTeamStatusChanged.Subscribe(this, &TeamsTab_Search::OnTeamStatusChanged);
}

void TeamsTab_Search::Unsubscribe() {
    GameTeamManager::OnTeamStatusChanged.Unsubscribe(this);
    BaseHomeTabContent::Unsubscribe();
}

void TeamsTab_Search::OnTeamStatusChanged() {
    // A request of mine that waits leaves the rows as they are; a team given or taken draws them again.
    const TeamPtr team = MyTeam();
    const int64_t teamId = team ? team->TeamId : 0;
    // A request sent while in no team goes from 0 to 0 and ends here. The new id is stored even
    // then, so later events compare with the latest team.
    if (std::exchange(_shownTeamId, teamId) == teamId) {
        return;
    }
    if (teamId != 0) {
        // The service drops every request of a player who joins a team: the rows offer it again once I have left.
        for (const auto& row : Rows) {
            // The header and the create row carry no summary and are passed over.
            if (const auto* cell = dynamic_cast<const TeamCellData*>(row.get()); cell && cell->Summary) {
                // The summary is shared through a pointer, so the change reaches whoever else
                // holds the same record.
                cell->Summary->IsAwaiting = false;
            }
        }
    }
    // The same rows are drawn again where the player had scrolled to; nothing is fetched, so
    // search results stay in place.
    Scroller->ReloadDataKeepingPosition();
}

void TeamsTab_Search::Render() {
    const TeamPtr team = MyTeam();
    // Noted before the rows are loaded, so that a status change during the load is compared with
    // the team of this showing.
    _shownTeamId = team ? team->TeamId : 0;
    SearchErrorText->SetText({});
    // Forgetting the last tap lets the player search right after opening the tab.
    _lastSearchAt = -1;
    SearchInput->SetText({});
    SearchLoadingScreen->SetActive(false);
    WrapErrors(InitWithRecommendedTeams());
    TeamEventWidget_01->Init(KnownETs::TeamEventHighScore);
    TeamEventWidget_02->Init(KnownETs::TeamEventTreasure);
}

Task<> TeamsTab_Search::InitWithRecommendedTeams() {
    const int fill = ++_fills;
    SearchLoadingScreen->SetActive(true);
    auto rows = co_await AddRecommendedTeams();
    // A fill that was overtaken leaves the overlay on, because the later fill is still loading and
    // will take it down.
    if (fill != _fills || IsDestroyed()) {
        co_return;
    }
    Rows = std::move(rows);
    Scroller->ReloadData();
    SearchLoadingScreen->SetActive(false);
}

// The suggestion rows that go at the end of the list. A failed recommendation still gives the header, which says so,
// and the create row, so the tab leads somewhere.
Task<std::vector<std::shared_ptr<BaseScrollerCellData>>> TeamsTab_Search::AddRecommendedTeams() {
    std::vector<std::shared_ptr<BaseScrollerCellData>> added;
    // Without a team manager the result is the same as for a request that got no answer, so the
    // header says so.
    const auto suggested = Teams() ? co_await Teams()->Recommend(SuggestedCount) : std::nullopt;
    AppendSuggestions(added, suggested);
    added.push_back(Row(TeamTabScrollerCellType::CreateTeam));
    co_return added;
}

void TeamsTab_Search::OnSearchClicked() {
    const double now = Clock::Realtime();
    // A tap at 10.0 blocks one at 10.4 and lets one at 11.0 through. A blocked tap returns before
    // the time is stored, so tapping on does not lengthen the wait.
    if (_lastSearchAt >= 0 && now - _lastSearchAt < SearchTapSeconds) {
        return;
    }
    // Stored before the term is checked, so a tap with an empty or short term also starts the
    // one-second wait.
    _lastSearchAt = now;
    SearchErrorText->SetText({});
    // Trimming comes before both checks, so a term of spaces counts as empty and padding does not
    // help a short one through.
    const std::string term = Trim(SearchInput->Text());
    if (term.empty()) {
        SearchErrorText->SetText(Loc::alize("guild_search_error_empty"));
        return;
    }
    // The length is counted in UTF-16 units: "ab" is refused and "abc" passes, while an emoji
    // outside the basic plane counts as two by itself.
    if (Utf16Length(term) <= 2) {
        SearchErrorText->SetText(Loc::alize("guild_search_error_too_short"));
        return;
    }
    Log.Info("Searching for {}", term);
    WrapErrors(BeginSearch(term));
}

Task<> TeamsTab_Search::BeginSearch(std::string term) {
    // The list belongs to the latest tap or showing: a search overtaken while it waits for its answer leaves it, and
    // the overlay, to the later one.
    const int fill = ++_fills;
    SearchLoadingScreen->SetActive(true);
    auto answer = Teams() ? co_await Teams()->Search(std::move(term)) : std::nullopt;
    if (IsDestroyed() || fill != _fills) {
        co_return;
    }
    // From here PopulateSearchResults takes a number of its own, so the one held here is out of
    // date and must not be tested again.
    co_await PopulateSearchResults(std::move(answer));
}

Task<> TeamsTab_Search::PopulateSearchResults(std::optional<std::vector<TeamSummaryPtr>> res) {
    // The latest search fills the list; an earlier one still answering leaves it alone.
    const int fill = ++_fills;
    // Every way out below takes the overlay down, the early return for a missing answer included,
    // unless a later fill has begun and needs it.
    const ScopeGuard done([this, fill] {
        if (fill == _fills) {
            SearchLoadingScreen->SetActive(false);
        }
    });
    // No answer is not an empty one: the search never reached the service.
    if (!res) {
        SearchErrorText->SetText(Loc::alize("guild_search_unreached"));
        // The old rows go as well, suggestions and create row included, so that earlier results do
        // not stand under the message as if they answered this search.
        Rows.clear();
        Scroller->ReloadData();
        co_return;
    }
    std::vector<std::shared_ptr<BaseScrollerCellData>> found;
    for (const TeamSummaryPtr& summary : *res) {
        if (summary) {
            auto row = Row(TeamTabScrollerCellType::TeamSummarySearched);
            row->Summary = summary;
            found.push_back(std::move(row));
        }
    }
    // The found rows wait in a local list while the suggestions load, so the old rows stay until
    // both parts are ready.
    const auto suggested = co_await AddRecommendedTeams();
    if (fill != _fills || IsDestroyed()) {
        co_return;
    }
    // Copied and not moved, because the check for an empty result below still reads the found
    // rows.
    Rows = found;
    Rows.insert(Rows.end(), suggested.begin(), suggested.end());
    Scroller->ReloadData();
    // No hits is not a blank page: the message shows above the list, which still holds the
    // suggestions and the create row.
    if (found.empty()) {
        SearchErrorText->SetText(Loc::alize("guild_search_no_teams_found"));
    }
}

const Template* TeamsTab_Search::TemplateOf(const BaseScrollerCellData& row) const {
    switch (static_cast<TeamTabScrollerCellType>(row.Type)) {
    case TeamTabScrollerCellType::TeamSummarySuggested:
    case TeamTabScrollerCellType::TeamSummarySearched:
        return &TeamSummaryTemplate;
    case TeamTabScrollerCellType::CreateTeam:
        return &CreateTeamTemplate;
    case TeamTabScrollerCellType::Header:
        return &HeaderTemplate;
    // Members, join requests and the search row are not added to this list, so they have no
    // template here.
    default:
        return nullptr;
    }
}

} // namespace glimmer
