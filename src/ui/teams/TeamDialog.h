#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/framework/BaseDialog.h"
#include "ui/teams/TeamCells.h"
#include "ui/widgets/tabs/TabContainer.h"

#include <set>

namespace glimmer {

class AnimatedTextLabel;
class Image;
class TeamChatView;
class TeamEventView;

/// The team hub: my team with its roster, or the empty state without one; the search with recommended teams; the
/// join requests for officers; the team chat and the team event while I have a team; and my coins, which lead to the
/// shop. Any change of which team I am in replaces it by a fresh one. It answers true when it closes.
/// `UI/Dialogs/TeamsDialog.qml`
class TeamDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr char TabNameMyTeam[] = "MyTeam";
    static constexpr char TabNameSearch[] = "Search";
    static constexpr char TabNameRequests[] = "Requests";
    static constexpr char TabNameChat[] = "ChatTab";
    static constexpr char TabNameEvent[] = "EventTab";

    static Task<bool> Display();

    /// Higher role first, then the higher score, then the smaller id, so that every team-mate sees one order.
    static bool ComparePlayersByRankAndScore(const TeamMemberCellData& x, const TeamMemberCellData& y);

    // What the team dialogs and rows tell it.
    void OnNewTeamCreated(const std::string& teamName);
    void OnNewTeamJoined(const TeamSummary& team);
    void OnTeamUpdated();
    void OnTeamLeft();

    void ReloadTeam() { WrapErrors(BeginRenderMyTeam()); }
    bool HasDeclinedThisView(int64_t currPid) const { return _ignoredThisSession.contains(currPid); }
    bool HasAcceptedThisView(int64_t currPid) const { return _acceptedThisSession.contains(currPid); }
    void OnPendingInviteClicked(JoinRequestCell& cell, PlayerProfilePtr profile);
    void BeginAccept(JoinRequestCell& cell, const PlayerProfile& profile, TeamJoinRequest request);
    void BeginCancel(JoinRequestCell& cell, const PlayerProfile& profile, TeamJoinRequest request);
    /// Flies one coin into the counter, `indexInSeq` tenths of a second after the first of a run.
    Task<> SpawnCoinDoober(Ref<GameObject> sourceComponent, int indexInSeq);
    Task<> LoadAppropriateEmblem();

private:
    void Show() override;
    void OnDestroy() override;
    void OnActiveTabChanged(Ref<TabButton> tab);
    void PopulateRequestTab();
    Task<> BeginRenderMyTeam();
    void RenderSearchTab();
    Task<> BeginFetchRecommendations();
    void OnSearchClicked();
    Task<> BeginSearch(std::string term);
    void PopulateSearchResults(const std::optional<std::vector<TeamSummaryPtr>>& result, TeamRowList& list);
    void RenderPendingRequests();
    Task<> BeginPopulatePendingRequests();
    /// Sends the approval (or the ignoring) of one request, and tells a refusal.
    Task<> Decide(Ref<JoinRequestCell> cell, std::string name, TeamJoinRequest request, bool approve);
    void OnCurrentTeamUpdated(TeamPtr team);
    void OnProfilesUpdated(const std::vector<int64_t>& playerIds);
    /// Closes this one and opens a fresh one.
    void Reopen();
    void CreateTeamClicked();
    void OnInfoClicked();
    void OnCoinsClick();
    void SyncCoinsNow();
    /// A price or a reward paid while the dialog is open shows at once.
    void OnResourceChanged(const game::ResourceChangedModelEvent& event);
    void ReceiveCoinSingleDoober();
    bool HasTeam() const;

    Element<ScrollingListView> MyTeamRosterContents{this, "myTeamRosterContents"};
    Element<TeamRowList> SearchContents{this, "searchContents"};
    Element<TeamRowList> RecommendedSearchContents{this, "recommendedSearchContents"};
    Element<ScrollingListView> PendingRequestContents{this, "pendingRequestContents"};
    Element<> HasTeamState{this, "hasTeamState"};
    Element<> HasNoTeamState{this, "hasNoTeamState"};
    Element<> HasPendingRequestsState{this, "hasPendingRequestsState"};
    Element<> HasNoPendingRequestsState{this, "hasNoPendingRequestsState"};
    Element<> PendingRequestsBadge{this, "pendingRequestsBadge"};
    Element<AnimatedTextLabel> PendingRequestsBadgeAmount{this, "pendingRequestsBadgeAmount"};
    Element<> RequestsTab{this, "requestsTab"};
    Element<> MyTeamRosterLoadingState{this, "myTeamRosterLoadingState"};
    Element<> RequestsLoadingState{this, "requestsLoadingState"};
    Element<> SearchLoadingScreen{this, "searchLoadingScreen"};
    Element<TextLabel> CoinCount{this, "coinCount"};
    Element<> CoinDooberTarget{this, "coinDooberTarget"};
    Element<> CoinCurrencySection{this, "coinCurrencySection"};
    Element<TabContainer> TabButtons{this, "tabButtons"};
    Element<glimmer::TeamChatView> TeamChat{this, "teamChat"};
    Element<glimmer::TeamEventView> TeamEventPanel{this, "teamEventView"};
    Element<> EditPromptLabel{this, "editPromptLabel"};
    Element<TextInput> SearchInput{this, "searchInput"};
    Element<TextLabel> SearchErrorText{this, "searchErrorText"};
    Elements<TextLabel> MemberCountLabels{this, "memberCountLabels"};
    Elements<TextLabel> MyTeamNameLabels{this, "myTeamNameLabels"};
    Elements<Image> MyTeamEmblems{this, "myTeamEmblems"};
    Element<> RecommendationsLabel{this, "recommendationsLabel"};
    Element<> ChatTab{this, "chatTab"};
    Element<> EventTab{this, "eventTab"};
    Tap _search{this, "searchButton", &TeamDialog::OnSearchClicked};
    Tap _create{this, "createTeamButton", &TeamDialog::CreateTeamClicked};
    Tap _info{this, "infoButton", &TeamDialog::OnInfoClicked};
    Tap _coins{this, "coinsButton", &TeamDialog::OnCoinsClick};

    TeamPtr _currTeam;
    bool HasFetchedRecommendations = false;
    std::set<int64_t> _ignoredThisSession;
    std::set<int64_t> _acceptedThisSession;
    bool isSubscribedToUpdates = false;
    int _CoinSyncAmount = 0;
    Tween _CoinCurrencySectionTweener;
    /// One copy of the emblem in each of `MyTeamEmblems`, replaced at each render.
    std::vector<Ref<GameObject>> _placedEmblems;
    /// Counts the searches, so that a slow answer never fills the list after a later one.
    int _latestSearch = 0;
    bool _isReopening = false;
};

} // namespace glimmer
