/*
 * Drives the team dialog: each tab is filled when it becomes active, from the team that the team
 * service holds and the profiles that the profile service loads. Showing it subscribes to team,
 * profile and resource changes, and those events bring control back here to redraw the active tab
 * in place. A change of which team the player is in closes the dialog and opens another. Lists are
 * built in two stages, first the ids, then an awaited load of their profiles, so the team or the
 * dialog can change in between. Decisions on join requests show at once and are taken back if
 * refused, with two sets of player ids remembering them for the dialog's life.
 */
#include "ui/teams/TeamDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "engine/ui/Image.h"
#include "events/ModelEventBus.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "services/chat/GameChatManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/friends/PlayerDialogs.h"
#include "ui/shop/ShopDialog.h"
#include "ui/teamchat/TeamChatView.h"
#include "ui/teamevents/TeamEventView.h"
#include "ui/teams/CreateEditTeamDialog.h"
#include "ui/teams/TeamInfoDialog.h"
#include "ui/teams/TeamRefusals.h"
#include "ui/widgets/Animators.h"
#include "ui/widgets/rewards/Doober.h"
#include "ui/widgets/rewards/FlyUpText.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TeamDialog"};
constexpr int RecommendedCount = 100;

GameTeamManager* Teams() {
    return ServiceLocator::Teams.Get();
}

// Null both without a team service and without a team, so one check covers the two cases for the
// callers.
TeamPtr MyTeam() {
    return Teams() ? Teams()->MyTeam() : nullptr;
}

bool IsOfficer() {
    return Teams() && Teams()->CurrentPlayerIsAtLeastOfficer();
}

// Dereferences the social service unchecked, so it must exist by now; OnDestroy tests for it
// before calling this.
ProfileManager& Profiles() {
    return *ServiceLocator::Social->Profiles();
}

} // namespace

GLIMMER_SCRIPT(TeamDialog);

Task<bool> TeamDialog::Display() {
    return Open({"UI/Dialogs/TeamsDialog"}, {}, true);
}

// Strict order for the roster: the greater role value first, then the higher score, then the lower
// id. A greater role with score 100 therefore stands above a lesser one with 900. The id settles
// equal scores, so that a redraw does not shuffle tied members.
bool TeamDialog::ComparePlayersByRankAndScore(const TeamMemberCellData& x, const TeamMemberCellData& y) {
    if (x.PlayerRole != y.PlayerRole) {
        return x.PlayerRole > y.PlayerRole;
    }
    if (x.ProgressionScore != y.ProgressionScore) {
        return x.ProgressionScore > y.ProgressionScore;
    }
    return x.PlayerId < y.PlayerId;
}

bool TeamDialog::HasTeam() const {
    return TeamViews::PlayerHasTeam();
}

void TeamDialog::Show() {
    // Subscribed before TabButtons->Init below picks the first tab, so that a change announced
    // during that call is heard.
    TabButtons->OnActiveTabChanged.Subscribe(this, &TeamDialog::OnActiveTabChanged);
    // The keyboard's done key searches, as the button does.
    SearchInput->OnKeyboardSubmit.Subscribe(this, &TeamDialog::OnSearchClicked);
    // The team as the dialog last knew it. OnCurrentTeamUpdated compares each update with it to
    // tell a refresh from a change of team.
    _currTeam = MyTeam();
    // Chat needs both a team and an enabled chat service. When either is lacking, the dialog
    // starts on the search tab.
    const bool chatShown = _currTeam && ServiceLocator::Chat && ServiceLocator::Chat->Enabled();
    ChatTab->SetActive(chatShown);
    if (chatShown) {
        TeamChat->Init();
    }
    const std::string firstTab = chatShown ? TabNameChat : TabNameSearch;
    EventTab->SetActive(_currTeam != nullptr);
    TeamEventPanel->Init(this);
    if (_currTeam) {
        WrapErrors(BeginRenderMyTeam());
    }
    if (Teams()) {
        Teams()->OnCurrentTeamUpdated.Subscribe(this, &TeamDialog::OnCurrentTeamUpdated);
        // Remembers that the subscription was made, as the team service may be absent here and
        // present when the dialog is destroyed, or the reverse.
        isSubscribedToUpdates = true;
    }
    Profiles().OnProfilesUpdated.Subscribe(this, &TeamDialog::OnProfilesUpdated);
    SyncCoinsNow();
    GameState::Player->Events().Subscribe<game::ResourceChangedModelEvent>(this, &TeamDialog::OnResourceChanged);
    TabButtons->Init(firstTab);
    PopulateRequestTab();
}

// The services are looked up again, as they may already have gone when the dialog is destroyed.
void TeamDialog::OnDestroy() {
    if (isSubscribedToUpdates && Teams()) {
        Teams()->OnCurrentTeamUpdated.Unsubscribe(this);
    }
    if (ServiceLocator::Social && ServiceLocator::Social->Profiles()) {
        Profiles().OnProfilesUpdated.Unsubscribe(this);
    }
}

// Also called directly by OnCurrentTeamUpdated to redraw the tab that is already active, so it has
// to stay repeatable.
void TeamDialog::OnActiveTabChanged(Ref<TabButton> tab) {
    const std::string& name = tab->TabName;
    if (name == TabNameMyTeam) {
        const bool hasTeam = MyTeam() != nullptr;
        HasTeamState->SetActive(hasTeam);
        HasNoTeamState->SetActive(!hasTeam);
        if (hasTeam) {
            WrapErrors(BeginRenderMyTeam());
        }
    } else if (name == TabNameSearch) {
        RenderSearchTab();
    } else if (name == TabNameRequests) {
        RenderPendingRequests();
    }
    if (name != TabNameRequests) {
        PopulateRequestTab();
    }
}

// The tab is for officers and above; losing the role hides it at the next call. The badge counts
// the team's pending requests, and at zero it is hidden while the tab stays.
void TeamDialog::PopulateRequestTab() {
    if (!IsOfficer()) {
        RequestsTab->SetActive(false);
        return;
    }
    RequestsTab->SetActive(true);
    const TeamPtr team = MyTeam();
    const int64_t pending = team ? static_cast<int64_t>(team->PendingRequests.size()) : 0;
    PendingRequestsBadge->SetActive(pending > 0);
    PendingRequestsBadgeAmount->SetText(TeamViews::N0(pending));
}

Task<> TeamDialog::BeginRenderMyTeam() {
    // Holding the pointer across the await keeps this roster alive and the same for both loops,
    // even if the service replaces its team meanwhile.
    const TeamPtr team = MyTeam();
    if (!team) {
        co_return;
    }
    MyTeamRosterLoadingState->SetActive(false);
    MyTeamRosterContents->Init();
    // With 12 members in a team that takes 50, "curr" is "12" and "max" is "50".
    const std::string count = Loc::alize("guild_capacity_label", {{"curr", TeamViews::N0(std::ssize(team->Roster))},
                                                                  {"max", TeamViews::N0(team->MaxCapacity)}});
    for (TextLabel* label : MemberCountLabels) {
        label->SetText(count);
    }
    for (TextLabel* label : MyTeamNameLabels) {
        label->SetText(team->TeamNameWithoutSuffix());
    }
    std::vector<int64_t> ids;
    // The loading state shows when at least one profile has to be fetched, so a redraw from cached
    // profiles does not flash it.
    bool anyMissing = false;
    for (const TeamMemberPtr& member : team->Roster) {
        ids.push_back(member->PlayerId);
        anyMissing |= !Profiles().HasPlayerProfileCached(member->PlayerId);
    }
    MyTeamRosterLoadingState->SetActive(anyMissing);
    const ProfileMap profiles = co_await Profiles().LoadPlayerProfiles(ids);
    EditPromptLabel->SetActive(IsOfficer());
    std::vector<std::shared_ptr<TeamMemberCellData>> rows;
    for (const TeamMemberPtr& member : team->Roster) {
        auto& row = rows.emplace_back(std::make_shared<TeamMemberCellData>());
        // A member whose profile did not load keeps a row, with a null profile, so the roster
        // still agrees with the member count.
        row->Profile = ValueOr(profiles, member->PlayerId, PlayerProfilePtr());
        row->ContainingDialog = this;
        row->PlayerId = member->PlayerId;
        row->PlayerRole = member->Role;
        row->WeeklyHelps = member->WeeklyHelps;
        // The score has to be set before the sort. ShownProfile stands in for the loaded profile
        // in this calculation, while the row keeps the loaded one.
        row->ProgressionScore =
            TeamViews::ScoreOf(member->PlayerId, TeamViews::ShownProfile(member->PlayerId, row->Profile));
    }
    std::ranges::stable_sort(rows, [](const auto& x, const auto& y) { return ComparePlayersByRankAndScore(*x, *y); });
    // Ranks are positions after the sort, so ties do not share one: scores 900, 900 and 700 within
    // a role give 1, 2 and 3.
    for (int32_t rank = 1; const auto& row : rows) {
        row->Rank = rank++;
    }
    MyTeamRosterLoadingState->SetActive(false);
    MyTeamRosterContents->Populate(rows);
    co_await LoadAppropriateEmblem();
    co_await LoadingScreen::Hide();
}

// Runs at the end of every roster render, so the copies from the previous run are destroyed first;
// otherwise they would pile up on the images.
Task<> TeamDialog::LoadAppropriateEmblem() {
    const TeamPtr team = MyTeam();
    if (!team || IsClosed()) {
        co_return;
    }
    for (const Ref<GameObject>& placed : _placedEmblems) {
        // A copy may have been destroyed along with its holder already.
        if (placed) {
            placed->Destroy();
        }
    }
    _placedEmblems.clear();
    for (Image* image : MyTeamEmblems) {
        // The image's own picture is switched off once a copy covers it; when none could be
        // placed, the image is left as it was.
        if (const Ref<GameObject> placed = TeamViews::PlaceEmblem(team->Emblem, *image)) {
            image->SetEnabled(false);
            _placedEmblems.push_back(placed);
        }
    }
}

void TeamDialog::RenderSearchTab() {
    // A player with a team has nothing to join here, so the list is emptied and the
    // recommendations, loading state and messages are cleared away.
    if (HasTeam()) {
        SearchContents->SetActive(true);
        SearchContents->Populate(std::vector<std::shared_ptr<TeamCellData>>());
        RecommendedSearchContents->SetActive(false);
        SearchLoadingScreen->SetActive(false);
        RecommendationsLabel->SetActive(false);
        SearchErrorText->SetText({});
        return;
    }
    // Recommendations are fetched once per dialog. Coming back to the tab leaves the lists as they
    // stood, including the results of a search.
    if (!HasFetchedRecommendations) {
        RecommendedSearchContents->SetActive(true);
        RecommendedSearchContents->Init();
        SearchContents->SetActive(false);
        WrapErrors(BeginFetchRecommendations());
    }
}

Task<> TeamDialog::BeginFetchRecommendations() {
    // Set before the await, so that leaving the tab and returning during the fetch does not start
    // a second one.
    HasFetchedRecommendations = true;
    SearchErrorText->SetText({});
    RecommendationsLabel->SetActive(true);
    SearchLoadingScreen->SetActive(true);
    const auto result = co_await Teams()->Recommend(RecommendedCount);
    // The player may have closed the dialog while the service was answering, and its elements must
    // not be touched then.
    if (IsClosed()) {
        co_return;
    }
    SearchLoadingScreen->SetActive(false);
    PopulateSearchResults(result, *RecommendedSearchContents);
}

void TeamDialog::OnSearchClicked() {
    SearchContents->SetActive(true);
    SearchContents->Init();
    RecommendedSearchContents->SetActive(false);
    RecommendationsLabel->SetActive(false);
    SearchErrorText->SetText({});
    // Trimmed before it is measured, so "ab" followed by spaces counts as two and is refused, and
    // spaces alone count as empty.
    const std::string term = Trim(SearchInput->Text());
    if (term.empty()) {
        SearchErrorText->SetText(Loc::alize("guild_search_error_empty"));
    } else if (Utf16Length(term) <= 2) {
        SearchErrorText->SetText(Loc::alize("guild_search_error_too_short"));
    } else {
        Log.Info("Searching for {}", term);
        WrapErrors(BeginSearch(term));
    }
}

Task<> TeamDialog::BeginSearch(std::string term) {
    // Numbers the searches. If search 1 answers after search 2 has started, 1 no longer equals
    // _latestSearch and its answer is dropped; the loading screen then stays up for search 2.
    const int search = ++_latestSearch;
    SearchLoadingScreen->SetActive(true);
    const auto result = co_await Teams()->Search(term);
    // A later search replaces this one's answer.
    if (IsClosed() || search != _latestSearch) {
        co_return;
    }
    SearchLoadingScreen->SetActive(false);
    PopulateSearchResults(result, *SearchContents);
}

// Shared by the search and the recommendations, which differ in the list they pass. Without an
// answer the list keeps its rows; an empty answer clears it and says that no team was found.
void TeamDialog::PopulateSearchResults(const std::optional<std::vector<TeamSummaryPtr>>& result, TeamRowList& list) {
    // No answer is not an empty one: the search never reached the service.
    if (!result) {
        SearchErrorText->SetText(Loc::alize("guild_search_unreached"));
        return;
    }
    std::vector<std::shared_ptr<TeamCellData>> rows;
    for (const TeamSummaryPtr& summary : *result) {
        if (!summary) {
            continue;
        }
        auto& row = rows.emplace_back(std::make_shared<TeamCellData>());
        // Recommended teams get this type too, as both lists are filled here.
        row->Type = static_cast<int>(TeamTabScrollerCellType::TeamSummarySearched);
        row->Summary = summary;
        row->ContainingDialog = this;
    }
    list.Populate(rows);
    // Tests the rows and not the answer, so an answer holding nothing but null summaries also
    // reports that no team was found.
    if (rows.empty()) {
        SearchErrorText->SetText(Loc::alize("guild_search_no_teams_found"));
    }
}

void TeamDialog::RenderPendingRequests() {
    const TeamPtr team = MyTeam();
    const bool any = team && !team->PendingRequests.empty();
    HasPendingRequestsState->SetActive(any);
    HasNoPendingRequestsState->SetActive(!any);
    if (any) {
        PendingRequestContents->Init();
        WrapErrors(BeginPopulatePendingRequests());
    }
}

Task<> TeamDialog::BeginPopulatePendingRequests() {
    const TeamPtr team = MyTeam();
    if (!team) {
        co_return;
    }
    // A copy, so that the ids asked for and the rows built after the await come from the same
    // requests, even if the team's list changes in between.
    const std::vector<TeamJoinRequest> requests = team->PendingRequests;
    std::vector<int64_t> ids;
    bool anyMissing = false;
    for (const TeamJoinRequest& request : requests) {
        ids.push_back(request.PlayerId);
        anyMissing |= !Profiles().HasPlayerProfileCached(request.PlayerId);
    }
    RequestsLoadingState->SetActive(anyMissing);
    const ProfileMap profiles = co_await Profiles().LoadPlayerProfiles(ids);
    std::vector<std::shared_ptr<JoinRequestData>> rows;
    for (const TeamJoinRequest& request : requests) {
        const PlayerProfilePtr profile = ValueOr(profiles, request.PlayerId, PlayerProfilePtr());
        // Unlike in the roster, a request without a profile gets no row, since deciding on it
        // takes the asker's profile. The badge still counts it, so it can show 3 over a list of 2.
        if (!profile) {
            continue;
        }
        auto& row = rows.emplace_back(std::make_shared<JoinRequestData>());
        row->PlayerId = request.PlayerId;
        row->PlayerProfile = profile;
        row->Request = request;
        row->ContainingDialog = this;
    }
    PendingRequestContents->Populate(rows);
    RequestsLoadingState->SetActive(false);
}

void TeamDialog::OnPendingInviteClicked(JoinRequestCell& /*cell*/, PlayerProfilePtr profile) {
    WrapErrors(PlayerDetailsDialog::Display(std::move(profile)));
}

void TeamDialog::BeginAccept(JoinRequestCell& cell, const PlayerProfile& profile, TeamJoinRequest request) {
    // The mark and the set entry both come before Decide, whose refusal undoes them. In the other
    // order, a refusal that came back without suspending would be overwritten by the approval.
    cell.MarkApproved(profile.PlayerId);
    _acceptedThisSession.insert(profile.PlayerId);
    WrapErrors(Decide(Ref(&cell), profile.ScreenNameWithoutSuffix(), std::move(request), /*approve=*/true));
}

// Mirrors BeginAccept with the set of ignored players; the flag passed to Decide must match the
// set used here, as it picks the one a refusal erases from.
void TeamDialog::BeginCancel(JoinRequestCell& cell, const PlayerProfile& profile, TeamJoinRequest request) {
    _ignoredThisSession.insert(profile.PlayerId);
    cell.MarkIgnored(profile.PlayerId);
    WrapErrors(Decide(Ref(&cell), profile.ScreenNameWithoutSuffix(), std::move(request), /*approve=*/false));
}

// The row shows the decision at once; a refusal takes it back, so that the request can be decided again, and says so
// while the dialog shows, with nothing over it. Once the player has closed it, or gone into a game, the request waits
// undecided for when they come back.
Task<> TeamDialog::Decide(Ref<JoinRequestCell> cell, std::string name, TeamJoinRequest request, bool approve) {
    // Read before the request is moved into the call below.
    const int64_t playerId = request.PlayerId;
    // Taken before the await, to be compared afterwards with what shows by then.
    const UIManager::Shown asked = ServiceLocator::UI->WhatShows();
    const TeamAnswer answer = co_await TeamViews::SendJoinDecision(std::move(request), approve);
    // On success nothing is left to do, as the row has shown the outcome since the tap.
    if (answer) {
        co_return;
    }
    (approve ? _acceptedThisSession : _ignoredThisSession).erase(playerId);
    // The row may be gone by now. The set has been corrected regardless, and the id goes along to
    // say whose decision is withdrawn.
    if (cell) {
        cell->MarkUndecided(playerId);
    }
    if (!ServiceLocator::UI->StillShows(asked)) {
        co_return;
    }
    co_await TeamViews::TellRefusal(approve ? TeamAction::Approve : TeamAction::Ignore, answer.Refusal,
                                    std::move(name));
}

void TeamDialog::OnCurrentTeamUpdated(TeamPtr team) {
    // True when a team appears, vanishes or is replaced: none to 7, 7 to none, or 7 to 9. An
    // update of team 7 while 7 is held is a mere refresh.
    const bool identityChanged =
        (team == nullptr) != (_currTeam == nullptr) || (team && _currTeam && team->TeamId != _currTeam->TeamId);
    // Which tabs exist and which comes first are settled in Show, so another team needs a new
    // dialog and not a redraw.
    if (identityChanged) {
        Reopen();
        return;
    }
    _currTeam = team;
    if (!Teams() || !MyTeam()) {
        ChatTab->SetActive(false);
        if (TabButtons->ActiveTab() && TabButtons->ActiveTab()->TabName == TabNameChat) {
            TabButtons->SetTabActive(TabNameSearch);
        }
    }
    // The requests keep their approved and ignored marks until the tab is shown again; its badge counts what waits.
    if (const Ref<TabButton> active = TabButtons->ActiveTab(); active && active->TabName != TabNameRequests) {
        // Redraws the active tab through the same path as a tap on it, which refreshes the request
        // badge as well.
        OnActiveTabChanged(active);
    } else {
        PopulateRequestTab();
    }
}

// A team-mate's or an asker's new name or picture shows on the tab that lists them.
void TeamDialog::OnProfilesUpdated(const std::vector<int64_t>& playerIds) {
    // Profiles arrive for players all over the game, so a redraw happens just when an updated id
    // is listed on the active tab. Other tabs pick up the change when they are next rendered.
    const TeamPtr team = MyTeam();
    const Ref<TabButton> active = TabButtons->ActiveTab();
    if (!team || !active || IsClosed()) {
        return;
    }
    const auto lists = [&](const auto& rows) {
        return std::ranges::any_of(rows, [&](const auto& row) { return Contains(playerIds, row.PlayerId); });
    };
    const bool inRoster = std::ranges::any_of(
        team->Roster, [&](const TeamMemberPtr& member) { return Contains(playerIds, member->PlayerId); });
    if (active->TabName == TabNameMyTeam && inRoster) {
        WrapErrors(BeginRenderMyTeam());
    } else if (active->TabName == TabNameRequests && lists(team->PendingRequests)) {
        // The rows are rebuilt, and the decisions already made survive in the two sets.
        RenderPendingRequests();
    }
}

void TeamDialog::Reopen() {
    // Founding or joining a team can reach here twice, from the dialog that did it and from the
    // team update. The exchange lets the first call through and stops the next, which would
    // otherwise open a second dialog.
    if (std::exchange(_isReopening, true)) {
        return;
    }
    Close();
    WrapErrors(Display());
}

void TeamDialog::OnNewTeamCreated(const std::string& teamName) {
    // May do nothing if the team update has already reopened the dialog; the sound and the splash
    // still play.
    Reopen();
    ServiceLocator::Sound->PlayClip("LevelComplete");
    WrapErrors(FlyUpText::PlayGeneric(Loc::alize("guild_create_splash", {{"guildName", teamName}}), {}, true));
}

void TeamDialog::OnNewTeamJoined(const TeamSummary& team) {
    Reopen();
    ServiceLocator::Sound->PlayClip("LevelComplete");
    WrapErrors(FlyUpText::PlayGeneric(Loc::alize("guild_join_splash", {{"guildName", team.TeamNameWithoutSuffix()}}),
                                      {}, true));
}

void TeamDialog::OnTeamUpdated() {
    Reopen();
}

void TeamDialog::OnTeamLeft() {
    Close();
}

void TeamDialog::CreateTeamClicked() {
    WrapErrors(CreateEditTeamDialog::Display(this, nullptr));
}

void TeamDialog::OnInfoClicked() {
    if (const TeamPtr team = MyTeam()) {
        WrapErrors(TeamInfoDialog::Display(team, this));
    }
}

void TeamDialog::OnCoinsClick() {
    WrapErrors(ShopDialog::Display(ShoppingContext::PremiumCurrency, "team_dialog", false));
}

void TeamDialog::SyncCoinsNow() {
    // Takes the player's actual amount, replacing whatever the landing coins have added to the
    // counter.
    _CoinSyncAmount = GameState::Player->GetCoins(GameTime::Now());
    CoinCount->SetText(TeamViews::N0(_CoinSyncAmount));
}

void TeamDialog::OnResourceChanged(const game::ResourceChangedModelEvent& event) {
    if (IsClosed()) {
        return;
    }
    // The event names its resource by id in text form, hence the conversion on this side.
    if (event.resource_changed() == std::to_string(KnownETs::Coins)) {
        SyncCoinsNow();
    }
    // My row shows my score as I hold it, and may move up the roster with it.
    const Ref<TabButton> active = TabButtons->ActiveTab();
    // Redrawn when the roster is the active tab; otherwise the next visit to it reads the new
    // score.
    if (event.resource_changed() == std::to_string(KnownETs::ScoreCurrency) && active &&
        active->TabName == TabNameMyTeam) {
        WrapErrors(BeginRenderMyTeam());
    }
}

Task<> TeamDialog::SpawnCoinDoober(Ref<GameObject> sourceComponent, int indexInSeq) {
    // Staggers a row of coins by their index: index 0 starts without delay, index 3 after 0.3
    // seconds.
    co_await DelaySeconds(0.1 * indexInSeq);
    // Checked after the delay, during which the dialog or the target may have gone.
    if (IsClosed() || !CoinDooberTarget) {
        co_return;
    }
    co_await Doober::Spawn(sourceComponent.Get(), *CoinDooberTarget, KnownETs::Coins);
    // Counted once the flight has ended, so the number rises as the coin lands.
    ReceiveCoinSingleDoober();
}

void TeamDialog::ReceiveCoinSingleDoober() {
    if (IsClosed()) {
        return;
    }
    // Coins can land 0.1 seconds apart, sooner than one pulse ends, so the running scale is
    // stopped before the next begins and the two do not fight over the section's size.
    _CoinCurrencySectionTweener.Kill();
    // The amount rises at once, but the label is written when the growth completes, showing the
    // total reached by then. From 50, two quick landings can take the label straight to 52.
    ++_CoinSyncAmount;
    _CoinCurrencySectionTweener = Tweens::Scale(*CoinCurrencySection, 1.2f, 0.15f).OnComplete(Guarded(this, [this] {
        _CoinCurrencySectionTweener = Tweens::Scale(*CoinCurrencySection, 1.0f, 0.1f);
        CoinCount->SetText(TeamViews::N0(_CoinSyncAmount));
    }));
}

} // namespace glimmer
