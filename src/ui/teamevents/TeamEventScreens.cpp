/*
 * Runs the screens of two team events, one ranked by best score and one that fills a treasure bar.
 * Setup keeps the event and its template, OnShowing starts Render, and Render fetches the boards,
 * sets the play button, starts the rows and then the clock. Each refresh of rows takes a number in
 * BeginRows, waits for boards, profiles or team summaries, and hands its rows with that number to
 * ShowRows. Loaded boards, score updates and tab changes come in through the subscriptions and
 * lead to the same refresh. The waits are coroutines, so code after a co_await reads state that
 * may have changed meanwhile.
 */
#include "ui/teamevents/TeamEventScreens.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/teamevents/TeamEventCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "game/ZorbickGameManager.h"
#include "game/events/GameEventManager.h"
#include "game/rules/MatchState.h"
#include "game/teamevents/TeamEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SkipItSpending.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventManager.h"
#include "services/social/teams/TeamEmblems.h"
#include "services/social/teams/TeamManager.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AdReward.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/GameObjectExtensions.h"
#include "ui/helpers/UIUtils.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/shop/TicketPurchaseDialog.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/resources/ResourceWidget.h"
#include "ui/widgets/tabs/TabButton.h"
#include "ui/widgets/tabs/TabContainer.h"

namespace glimmer {
namespace {

constexpr Logger Log{"BaseTeamEventScreenView"};

// The lobby's tab and the tab of the teams board share the same text but are separate names: this
// one is handed to the lobby, while the two below are compared with the TabName of this screen's
// own tab buttons.
constexpr auto TeamsTab = "teams";
constexpr auto YourTeamTabName = "your_team";
constexpr auto TeamsTabName = "teams";
/// A played game of the best-score event costs one ticket.
constexpr int TicketCost = 1;

// Null while there is no event system, so each caller tests the answer before using it.
EventManager* EventService() {
    return ServiceLocator::Events ? ServiceLocator::Events->Service() : nullptr;
}

// Takes the event by value, so the coroutine holds its own pointer while it waits. Without a
// service or an event it finishes at once and the boards stay as they are.
Task<> FetchBoards(EventInstancePtr event) {
    if (EventManager* service = EventService(); service && event) {
        co_await service->GetLeaderboardForEvent(std::move(event));
    }
}

// Keeps a refresh from fetching a board that is still fresh. A loaded board makes the screen
// refresh its rows through FollowBoard; if each of those refreshes fetched again, loading and
// refreshing would chase each other without end.
bool NeedsFetch(const EventLeaderboard& board) {
    return board.IsDirty || board.IsStale();
}

// The type picks the cell's prefab through TemplateOf. A player row comes with a profile and a
// null team, a team row the other way round; either may also be null when its data could not be
// had.
std::shared_ptr<BaseScrollerCellData> Row(int type, const EventLeaderboardMember& member, EventInstancePtr event,
                                          PlayerProfilePtr profile, TeamSummaryPtr team) {
    auto row = std::make_shared<EventLeaderboardCellData>();
    row->Type = type;
    row->Record = member;
    row->Event = std::move(event);
    row->LoadedProfile = std::move(profile);
    row->LoadedTeamProfile = std::move(team);
    return row;
}

/// What each member of a team at this 0-based place wins: the first prize whose places hold it, as the claim pays.
std::optional<game::BaseEventReward> PrizeOfPlace(const game::EntityTemplate& eventConfig, int rank) {
    // A negative rank has no place, and so no prize.
    if (rank < 0) {
        return std::nullopt;
    }
    // Ranks count from 0 but the prizes' places count from 1, both ends included. Rank 2 is place
    // 3, which a prize for places 2 to 5 holds; rank 5 is place 6, which it does not.
    const int place = rank + 1;
    for (const game::BaseEventReward& reward : eventConfig.components().team_event().per_player_rewards()) {
        if (reward.min_rank() <= place && place <= reward.max_rank()) {
            return reward;
        }
    }
    return std::nullopt;
}

} // namespace

GLIMMER_SCRIPT(TeamEventRewardTier);
GLIMMER_SCRIPT(TeamEventHighScoreScreenView);
GLIMMER_SCRIPT(TeamEventTreasureScreenView);

// The base

Task<> BaseTeamEventScreenView::Setup(std::any args) {
    // The pointer form of any_cast gives null for an empty or differently typed argument instead
    // of throwing, which lets the screen fail with a message of its own.
    const Args* const given = std::any_cast<Args>(&args);
    if (!given) {
        throw std::invalid_argument("A team event's screen needs its event and template");
    }
    // The pointer looks into args, so everything needed is copied out before args is moved to the
    // base below.
    _screenArgs = *given;
    _eventInstance = given->EventInstance;
    _eventConfigEt = given->EventConfigEt;
    co_await ScreenView::Setup(std::move(args));
}

// Render is started but not awaited: the overrides that call this carry on before the boards have
// been fetched, and see whatever board the event already holds.
void BaseTeamEventScreenView::OnShowing(bool /*back*/) {
    ResultsScroller->SetSource(this);
    InitTemplate(CellType::LeaderboardTeam);
    InitTemplate(CellType::LeaderboardPlayer);
    WrapErrors(Render());
}

void BaseTeamEventScreenView::Subscribe() {
    EventScreenBase::Subscribe();
    if (EventManager* service = EventService()) {
        service->OnLeaderboardLoaded.Subscribe(this, &BaseTeamEventScreenView::OnLeaderboardLoaded);
    }
}

// Mirrors Subscribe. The service is looked up again, and a service that is gone by then is
// skipped.
void BaseTeamEventScreenView::Unsubscribe() {
    EventScreenBase::Unsubscribe();
    if (EventManager* service = EventService()) {
        service->OnLeaderboardLoaded.Unsubscribe(this, &BaseTeamEventScreenView::OnLeaderboardLoaded);
    }
}

// The service reports the boards of all events it loads, so those of other events are dropped
// here.
void BaseTeamEventScreenView::OnLeaderboardLoaded(int64_t eventId, bool isTeamLeaderboard) {
    if (_eventInstance && eventId == _eventInstance->UniqueId) {
        FollowBoard(isTeamLeaderboard);
    }
}

std::string BaseTeamEventScreenView::LobbyTab() const {
    return TeamsTab;
}

bool BaseTeamEventScreenView::PlaysForTheEvent() const {
    return ServiceLocator::Teams && ServiceLocator::Teams->MyTeam();
}

// Refreshes the team first and then judges by the same test as the play button. Without a team
// service the answer rests on the team known so far.
Task<bool> BaseTeamEventScreenView::StillPlaysForTheEvent() {
    if (TeamManager* const service = ServiceLocator::Teams ? ServiceLocator::Teams->Service() : nullptr) {
        co_await service->RefreshMyTeam();
    }
    if (PlaysForTheEvent()) {
        co_return true;
    }
    // Drawn again before answering, so the play button already reflects the lost team when the
    // caller stops.
    co_await Render();
    co_return false;
}

// Null when the player has no state for this event, which the callers read as nothing played or
// nothing to claim. Look it up again after a wait rather than keep the pointer, since it points
// into the player's record.
const game::TeamEventState* BaseTeamEventScreenView::MyState() const {
    return _eventInstance ? FindOrNull(GameState::Player->Record().team_event_states(), _eventInstance->UniqueId)
                          : nullptr;
}

Task<> BaseTeamEventScreenView::Render() {
    // Released on every way out, so that a failed request never leaves the screen blocked.
    LoadingOverlay overlay;
    co_await overlay.Shown();
    // The best-score event's claim reads this flag after its waits to decide whether it may still
    // leave the screen.
    _isShowing = true;
    TicketResourceWidget->Init(KnownETs::ResourceEventTicket);
    TicketCostLabel->SetText(FormatGrouped(TicketCost));
    _isOver = false;
    co_await FetchBoards(_eventInstance);
    // Read after the fetch, so that the score comes from the board as it is now. A missing board,
    // or one without an entry of mine, counts as no score.
    const std::shared_ptr<EventLeaderboard> board = _eventInstance ? _eventInstance->Leaderboard() : nullptr;
    const bool hasScore = board && board->Me && board->Me->Score > 0;
    RenderPlayButton(hasScore);
    // With a score of 0 the best-score screen loads no rows here and stays with its prizes, while
    // the treasure screen lists its team as soon as there is a board.
    if (hasScore || (board && ListsBeforeMyScore())) {
        WrapErrors(RefreshLeaderboardScroller());
    }
    RestartClock();
    co_await overlay.Hide();
}

// Every call must be followed by ShowRows with the number returned, even for an empty list, or the
// loading look stays on.
int BaseTeamEventScreenView::BeginRows() {
    LeaderboardLoadingState->SetActive(true);
    LeaderboardEmptyState->SetActive(false);
    return ++_refreshes;
}

void BaseTeamEventScreenView::ShowRows(int refresh, Rows rows) {
    // If refresh 4 is still waiting when 5 begins, 4 comes back to find the counter at 5 and
    // leaves the rows and the loading look to 5. The same test stops a refresh that outlived its
    // screen.
    if (refresh != _refreshes || IsDestroyed()) {
        return;
    }
    // Replaced before the reload, because the scroller has this screen as its source and asks it
    // for the rows.
    _cellData = std::move(rows);
    LeaderboardLoadingState->SetActive(false);
    ResultsScroller->ReloadData(0);
    LeaderboardEmptyState->SetActive(_cellData.empty());
}

Task<BaseTeamEventScreenView::Rows> BaseTeamEventScreenView::LoadYourTeamLeaderboard() {
    Rows rows;
    // A copy of its own, so that the event outlives the waits below whatever happens to the
    // screen's pointer.
    const EventInstancePtr event = _eventInstance;
    std::shared_ptr<EventLeaderboard> board = event ? event->Leaderboard() : nullptr;
    if (!board) {
        co_return rows;
    }
    if (NeedsFetch(*board)) {
        co_await FetchBoards(event);
    }
    std::vector<int64_t> playerIds;
    for (const EventLeaderboardMember& member : board->Members) {
        playerIds.push_back(member.PlayerId);
    }
    const Ref<ProfileManager> profiles = ServiceLocator::Social ? ServiceLocator::Social->Profiles() : nullptr;
    // All profiles are asked for in one request. Without a profile manager the map is empty and
    // the rows are still built, with null profiles.
    const ProfileMap loaded = profiles ? co_await profiles->LoadPlayerProfiles(playerIds) : ProfileMap{};
    const int64_t me = GameState::Player->Id();
    for (const EventLeaderboardMember& member : board->Members) {
        // My own row takes the profile the manager holds for me, not the one loaded by id. A
        // member whose profile did not come keeps a row with a null profile, so the list has as
        // many rows as the board has members.
        PlayerProfilePtr profile =
            member.PlayerId == me && profiles ? profiles->Me() : ValueOr(loaded, member.PlayerId, PlayerProfilePtr());
        rows.push_back(Row(CellType::LeaderboardPlayer, member, event, std::move(profile), nullptr));
    }
    co_return rows;
}

Task<BaseTeamEventScreenView::Rows> BaseTeamEventScreenView::LoadTeamsLeaderboard() {
    Rows rows;
    const EventInstancePtr event = _eventInstance;
    std::shared_ptr<EventLeaderboard> board = event ? event->TeamLeaderboard() : nullptr;
    if (!board) {
        co_return rows;
    }
    if (NeedsFetch(*board)) {
        co_await FetchBoards(event);
    }
    std::vector<int64_t> teamIds;
    for (const EventLeaderboardMember& member : board->Members) {
        // On the board of teams, a member's PlayerId holds the id of a team.
        teamIds.push_back(member.PlayerId);
    }
    std::map<int64_t, TeamSummaryPtr> summaries;
    if (ServiceLocator::Teams) {
        for (TeamSummaryPtr& summary : co_await ServiceLocator::Teams->GetTeamSummaries(teamIds)) {
            // Null entries are skipped, and a team without a summary still gets its row below.
            // Keying by id also means the summaries may come in any order.
            if (summary) {
                const int64_t id = summary->TeamId;
                summaries[id] = std::move(summary);
            }
        }
    }
    for (const EventLeaderboardMember& member : board->Members) {
        std::shared_ptr<BaseScrollerCellData> row = Row(CellType::LeaderboardTeam, member, event, nullptr,
                                                        ValueOr(summaries, member.PlayerId, TeamSummaryPtr()));
        // Team rows carry the prize of their place, taken from the event's template; a place
        // outside all prizes leaves it unset.
        static_cast<EventLeaderboardCellData&>(*row).EventReward = PrizeOfPlace(_eventConfigEt, member.Rank);
        rows.push_back(std::move(row));
    }
    co_return rows;
}

// Has to know each type passed to InitTemplate and Row; a type it does not know gets no prefab.
const Prefab* BaseTeamEventScreenView::TemplateOf(int type) const {
    switch (type) {
    case CellType::LeaderboardTeam:
        return &LeaderboardTeamCellTemplate;
    case CellType::LeaderboardPlayer:
        return &LeaderboardPlayerCellTemplate;
    default:
        return nullptr;
    }
}

// Both screens replace this. A new kind of screen that forgets to do so logs an error and pays
// nothing.
Task<> BaseTeamEventScreenView::ClaimAsync() {
    Log.Error("base team event claim");
    co_return;
}

// The best-score event

void TeamEventHighScoreScreenView::Subscribe() {
    BaseTeamEventScreenView::Subscribe();
    // The event belongs to the class, not to an object, so it outlives this screen, and
    // Unsubscribe has to take the handler off again.
    TeamEventManager::OnScoreUpdatedForEvent.Subscribe(
        this, &TeamEventHighScoreScreenView::TeamEventManagerOnOnScoreUpdatedForEvent);
    LeaderboardTabContainer->OnActiveTabChanged.Subscribe(this, &TeamEventHighScoreScreenView::OnActiveTabChanged);
}

void TeamEventHighScoreScreenView::Unsubscribe() {
    BaseTeamEventScreenView::Unsubscribe();
    TeamEventManager::OnScoreUpdatedForEvent.Unsubscribe(
        this, &TeamEventHighScoreScreenView::TeamEventManagerOnOnScoreUpdatedForEvent);
    // The tab container is tested here because it may be gone already when the screen is taken
    // down.
    if (LeaderboardTabContainer) {
        LeaderboardTabContainer->OnActiveTabChanged.Unsubscribe(this,
                                                                &TeamEventHighScoreScreenView::OnActiveTabChanged);
    }
}

void TeamEventHighScoreScreenView::OnShowing(bool /*back*/) {
    // Opening the default tab is no change of tab: nothing loads before the screen knows whether I have scored.
    LeaderboardRewardSwitch.Set(Board::Rewards);
    LeaderboardTabContainer->Init();
    BaseTeamEventScreenView::OnShowing(false);
    Stats::Count(StatsAction::team_high_score_event_view);
    const auto& rewards = EventConfig().components().team_event().per_player_rewards();
    // Walks the prize views of the layout, not the prizes. With 5 views and 3 prizes, views 0 to 2
    // are filled and 3 and 4 are hidden; prizes beyond the last view are not shown.
    for (int index = 0; BaseEventRewardTier * tier : EventRewardTiers) {
        tier->SetActive(index < rewards.size());
        if (index < rewards.size()) {
            tier->Setup(rewards.Get(index));
        }
        ++index;
    }
    // Uses the board held at this moment, without waiting for the fetch begun above. A first score
    // that comes later switches the look in the score handler.
    const std::shared_ptr<EventLeaderboard> board = Event() ? Event()->Leaderboard() : nullptr;
    LeaderboardRewardSwitch.Set(board && board->Me && board->Me->Score >= 1 ? Board::Leaderboard : Board::Rewards);
}

/// The prizes show until my own score comes, which says so itself; the boards follow the tab that shows.
void TeamEventHighScoreScreenView::FollowBoard(bool isTeamLeaderboard) {
    const Ref<TabButton> active = LeaderboardTabContainer->ActiveTab();
    const std::string tab = active ? active->TabName : "";
    if (!LeaderboardRewardSwitch.Is(Board::Rewards) && tab == (isTeamLeaderboard ? TeamsTabName : YourTeamTabName)) {
        WrapErrors(RefreshLeaderboardScroller());
    }
}

// The tab passed in is not needed, since the refresh reads the active tab itself.
void TeamEventHighScoreScreenView::OnActiveTabChanged(Ref<TabButton> /*tab*/) {
    if (!LeaderboardRewardSwitch.Is(Board::Rewards)) {
        WrapErrors(RefreshLeaderboardScroller());
    }
}

void TeamEventHighScoreScreenView::TeamEventManagerOnOnScoreUpdatedForEvent(int64_t eventId) {
    if (Event() && eventId == Event()->UniqueId) {
        // Switched before the refresh: from here on FollowBoard and tab changes, which do nothing
        // while the prizes show, load rows too.
        LeaderboardRewardSwitch.Set(Board::Leaderboard);
        WrapErrors(RefreshLeaderboardScroller());
    }
}

// Leads to the lobby with its teams tab open, wherever the player came from. The tab is set first
// so that the lobby finds it when it shows.
void TeamEventHighScoreScreenView::Back(TransitionType /*transitionType*/) {
    LobbyScreenView::SetAutoOpenTab(TeamsTab);
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::LobbyScreenViewId, {}, {.Back = true});
}

std::string TeamEventHighScoreScreenView::GetEventLocalMatchId() const {
    return LocalMatchIds::TeamHighScoreEvent;
}

// Either a score or a counted try ends the free game, so a player who tried once and scored 0 does
// not get a second one.
bool TeamEventHighScoreScreenView::IsFreePlay(bool hasScore) const {
    if (hasScore) {
        return false;
    }
    const game::TeamEventState* state = MyState();
    return !state || state->num_tries() < 1;
}

// Offered while no video game is counted for the event: num_rv of 0, or no state at all, gives
// true, and 1 gives false. The free game goes first.
bool TeamEventHighScoreScreenView::IsRvPlay(bool freePlay) const {
    if (freePlay) {
        return false;
    }
    const game::TeamEventState* state = MyState();
    return !state || state->num_rv() == 0;
}

Task<> TeamEventHighScoreScreenView::RefreshLeaderboardScroller() {
    // The number is taken before the tab is read and before any wait. A tap on the other tab
    // midway starts a higher number, so rows of the old tab cannot land under the new one.
    const int refresh = BeginRows();
    const Ref<TabButton> active = LeaderboardTabContainer->ActiveTab();
    const std::string tab = active ? active->TabName : "";
    Rows rows;
    if (tab == YourTeamTabName) {
        rows = co_await LoadYourTeamLeaderboard();
    } else if (tab == TeamsTabName) {
        rows = co_await LoadTeamsLeaderboard();
    }
    ShowRows(refresh, std::move(rows));
}

void TeamEventHighScoreScreenView::OnPlayHighScoreEvent() {
    if (Event()) {
        Stats::Count(StatsAction::team_high_score_event_play, StatsProp::entry, "free");
        WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayEventMatch("TeamHighScoreEvent", "event_screen",
                                                                           Event()->UniqueId, false));
    }
}

void TeamEventHighScoreScreenView::OnPlayHighScoreEventTicket() {
    if (!Event()) {
        return;
    }
    // Too few tickets opens the purchase dialog and ends here: no game starts or is counted, and
    // the player has to tap again after buying. This only checks the balance; it does not take the
    // ticket.
    if (GameState::Player->GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now(), true) < TicketCost) {
        WrapErrors(TicketPurchaseDialog::Display());
        return;
    }
    Stats::Count(StatsAction::team_high_score_event_play, StatsProp::entry, "ticket");
    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayEventMatch("TeamHighScoreEvent", "team_event_screen_ticket",
                                                                       Event()->UniqueId, false));
}

Task<> TeamEventHighScoreScreenView::OnPlayHighScoreRvAsync() {
    // As on the score events' screens: a Skip-It that the button shows pays without a video; with neither, it says so.
    if (!SpawnRewardedVideo::WouldSpendSkipIt() && !IsVideoReadyElseSaySo()) {
        co_return;
    }
    // Held before the video, which may run for a while, so that the game counts for the event
    // whose button was tapped.
    const EventInstancePtr event = Event();
    const VideoAdDisplayResult video =
        co_await SpawnRewardedVideo::Spawn({true, "team_high_score_event"}, "team_high_score_event", std::nullopt,
                                           SpawnRewardedVideo::NoAmount, /*tryUseSkipIts=*/true);
    // A video that earned no reward starts no game, and the play is not counted either.
    if (video.ShouldReward && event) {
        Stats::Count(StatsAction::team_high_score_event_play, StatsProp::entry, "RV");
        co_await ServiceLocator::ZorbickGameManager->BeginPlayEventMatch("TeamHighScoreEvent", "team_event_screen",
                                                                         event->UniqueId, true);
    }
}

Task<> TeamEventHighScoreScreenView::ClaimAsync() {
    // The local pointer keeps the event through both waits. Without a state of mine there is
    // nothing to claim.
    const EventInstancePtr event = Event();
    if (!event || !MyState() || !ServiceLocator::TeamEventManager) {
        co_return;
    }
    co_await DelaySeconds(1);
    co_await ServiceLocator::TeamEventManager->ClaimRewardsForEvent(EventConfig().entity_template_id(),
                                                                    event->UniqueId);
    // A player who left the screen while the claim was on its way, for a game maybe, stays where they went.
    if (_isShowing) {
        Back();
    }
}

// The treasure event

TreasureProgress MeasureTreasure(const google::protobuf::RepeatedPtrField<game::BaseEventReward>& tiers,
                                 const std::vector<double>& fillAmounts, int teamTotal, int lastRewardedThreshold) {
    TreasureProgress progress;
    // A chest without a fill amount sits at the end of the bar. The callers below pass no negative
    // index.
    const auto fillAt = [&](int index) {
        return index < std::ssize(fillAmounts) ? static_cast<float>(fillAmounts.at(index)) : 1.0f;
    };
    // The last chest reached, or claimed, which counts as reached below its threshold too.
    int reachedIndex = -1;
    for (int index = 0; index < tiers.size(); ++index) {
        // Despite its name, lastRewardedThreshold is used as a number of chests counted from the
        // first, not as a score: 2 means that chests 0 and 1 are claimed.
        const bool claimed = index < lastRewardedThreshold;
        const bool reached = teamTotal >= tiers.Get(index).min_score_threshold();
        progress.Tiers.push_back({.Claimed = claimed, .Claimable = reached && !claimed});
        if (claimed || reached) {
            // The last match wins, which relies on the tiers standing in rising order of
            // threshold.
            reachedIndex = index;
        }
    }
    const float reachedFill = reachedIndex < 0 ? 0.0f : fillAt(reachedIndex);
    // Once every chest is reached nothing is left to fill towards: the bar stands where the last chest sits.
    const int nextIndex = reachedIndex + 1;
    // With no tiers at all this also holds, as 0 >= 0, and the bar stays empty.
    if (nextIndex >= tiers.size()) {
        progress.Fill = reachedFill;
        return progress;
    }
    // Between two chests the bar moves from the mark of the one reached to the mark of the next, as far as the
    // team's total has gone between their thresholds, so that it meets a chest's mark just as the chest opens.
    const float reachedThreshold =
        reachedIndex < 0 ? 0.0f : static_cast<float>(tiers.Get(reachedIndex).min_score_threshold());
    const float span = static_cast<float>(tiers.Get(nextIndex).min_score_threshold()) - reachedThreshold;
    // The clamp matters for a chest claimed above the present total: claimed at 30 with a total of
    // 25 and the next at 60, the way would be negative, so the bar rests at the claimed chest's
    // mark. Equal thresholds give a span of 0, which must not be divided by.
    const float way = span > 0 ? std::clamp((static_cast<float>(teamTotal) - reachedThreshold) / span, 0.0f, 1.0f) : 0;
    // Take thresholds 10, 30 and 60 at marks 0.2, 0.5 and 1.0, and a total of 20. Chest 0 is
    // reached, the way is (20 - 10) / 20 = 0.5, and the fill is 0.2 + 0.3 * 0.5 = 0.35.
    progress.Fill = reachedFill + (fillAt(nextIndex) - reachedFill) * way;
    return progress;
}

void TeamEventTreasureScreenView::Subscribe() {
    BaseTeamEventScreenView::Subscribe();
    TeamEventManager::OnScoreUpdatedForEvent.Subscribe(
        this, &TeamEventTreasureScreenView::TeamEventManagerOnOnScoreUpdatedForEvent);
}

void TeamEventTreasureScreenView::Unsubscribe() {
    BaseTeamEventScreenView::Unsubscribe();
    TeamEventManager::OnScoreUpdatedForEvent.Unsubscribe(
        this, &TeamEventTreasureScreenView::TeamEventManagerOnOnScoreUpdatedForEvent);
}

void TeamEventTreasureScreenView::OnShowing(bool /*back*/) {
    BaseTeamEventScreenView::OnShowing(false);
    _isClaiming = false;
    Stats::Count(StatsAction::team_treasure_event_view);
    RenderTeam();
    const std::shared_ptr<EventLeaderboard> board = Event() ? Event()->Leaderboard() : nullptr;
    // With a score of mine, Render starts the list after its fetch, so the chests and total are
    // drawn here from what is held. Without one the list starts at once; if it is still waiting
    // when Render begins its own refresh, the later number wins.
    if (!board || (board->Me && board->Me->Score != 0)) {
        LeaderboardEmptyState->SetActive(true);
        LeaderboardLoadingState->SetActive(false);
        RenderRewardsAndScore();
    } else {
        WrapErrors(RefreshLeaderboardScroller());
    }
}

void TeamEventTreasureScreenView::TeamEventManagerOnOnScoreUpdatedForEvent(int64_t eventId) {
    if (Event() && eventId == Event()->UniqueId) {
        WrapErrors(RefreshLeaderboardScroller());
    }
}

void TeamEventTreasureScreenView::FollowBoard(bool isTeamLeaderboard) {
    if (!isTeamLeaderboard) {
        WrapErrors(RefreshLeaderboardScroller());
    }
}

// A player who is no longer in the team sees no team's name or emblem, nor the frame of one.
void TeamEventTreasureScreenView::RenderTeam() {
    const TeamPtr team = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
    TeamRow->SetActive(team != nullptr);
    TeamName->SetText(team ? team->TeamNameWithoutSuffix() : "");
    LoadEmblem();
}

// The emblem's name comes from the team service, so it is shown only as one of the packaged emblems.
void TeamEventTreasureScreenView::LoadEmblem() {
    const TeamPtr team = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
    // Without a team the previous emblem may stay in place, as RenderTeam has hidden the row
    // around it.
    if (!TeamEmblem || !team) {
        return;
    }
    // Cleared first, since the team is drawn on each showing and emblems would otherwise pile up.
    DestroyAllChildren(*TeamEmblem);
    if (const Ref<GameObject> emblem =
            ServiceLocator::AssetManager->CreateAsset(TeamEmblems::AssetPath(team->Emblem), *TeamEmblem)) {
        UIUtils::SetParent(*emblem, *TeamEmblem, /*setOffsets=*/true);
    }
}

Task<> TeamEventTreasureScreenView::RefreshLeaderboardScroller() {
    const int refresh = BeginRows();
    ShowRows(refresh, co_await LoadYourTeamLeaderboard());
    // The screen may have gone during the wait. The chests are drawn even if a later refresh
    // overtook this one, because they are computed from the present board and state, not from the
    // rows.
    if (!IsDestroyed()) {
        RenderRewardsAndScore();
    }
}

void TeamEventTreasureScreenView::RenderRewardsAndScore() {
    const auto& tiers = EventConfig().components().team_event().per_player_rewards();
    const int teamTotal = Event() ? TeamEventManager::TeamTotal(*Event()) : 0;
    const game::TeamEventState* state = MyState();
    int paid = state ? state->last_rewarded_threshold() : 0;
    // With thresholds 10, 30 and 60 and a total of 40, the count stops at 2: the first two chests
    // show open and the third closed. Left at 0, the first two would offer a claim again.
    if (!state && Event() && Event()->HasEnded()) {
        // An ended event's state goes once its reached chests are paid; none of them is claimable any more.
        while (paid < tiers.size() && tiers.Get(paid).min_score_threshold() <= teamTotal) {
            ++paid;
        }
    }
    const TreasureProgress progress =
        MeasureTreasure(tiers, Settings<double>("rewardTierFillAmounts"), teamTotal, paid);
    // The template sets the number of tiers and the layout the number of views, so each list of
    // views is checked by itself. MeasureTreasure returns one entry per tier, which keeps
    // at(index) in range.
    for (int index = 0; index < tiers.size(); ++index) {
        const game::BaseEventReward& tier = tiers.Get(index);
        const TreasureProgress::Tier& shown = progress.Tiers.at(index);
        if (index < std::ssize(RewardTierChestSwitch)) {
            // The layout needs two states for each chest type, the plain name and the one ending
            // in _open. A chest that is reached but not claimed still looks closed; its button
            // tells the difference.
            RewardTierChestSwitch[index]->SetState(shown.Claimed ? tier.chest_type() + "_open" : tier.chest_type());
        }
        if (index < std::ssize(RewardTierAmountLabels)) {
            RewardTierAmountLabels[index]->SetText(FormatGrouped(tier.min_score_threshold()));
        }
        if (index < std::ssize(RewardTierClaimButtons)) {
            RewardTierClaimButtons[index]->SetActive(shown.Claimable);
        }
    }
    RewardProgressFill->SetProgressBarFill(progress.Fill);
    // The goal is the last tier's threshold, so a total of 40 with a last chest at 60 reads 40/60.
    // An empty list has no last element to read and gives 0.
    const int top = tiers.empty() ? 0 : tiers.rbegin()->min_score_threshold();
    TotalScoreLabel->SetText(FormatGrouped(teamTotal) + "/" + FormatGrouped(top));
}

void TeamEventTreasureScreenView::OnPlayEvent() {
    WrapErrors(PlayEventAsync());
}

Task<> TeamEventTreasureScreenView::PlayEventAsync() {
    if (!co_await StillPlaysForTheEvent()) {
        // Render does not draw the team's row, so it is brought up to date here.
        RenderTeam();
        co_return;
    }
    Stats::Count(StatsAction::team_treasure_event_play);
    co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(true, "team_event_play", false);
}

Task<> TeamEventTreasureScreenView::ClaimRewardAsync(int rewardIndex) {
    // Shares its flag with ClaimAsync, so a tapped chest and the claim at the event's end cannot
    // run at once. A tap during a claim is dropped, not queued.
    if (_isClaiming || !Event() || !ServiceLocator::TeamEventManager) {
        co_return;
    }
    // Released on every way out, so that a failed claim leaves the chests tappable.
    const ScopeGuard claiming = HoldFlag(_isClaiming);
    co_await ServiceLocator::TeamEventManager->ClaimTeamTreasureRewards(Event(), EventConfig(), rewardIndex);
    // The chests are drawn anew from the state after the claim, without another fetch.
    RenderRewardsAndScore();
}

Task<> TeamEventTreasureScreenView::ClaimAsync() {
    const EventInstancePtr event = Event();
    if (_isClaiming || !event || !MyState() || !ServiceLocator::TeamEventManager) {
        co_return;
    }
    // Each render of an ended event asks for its claim: one at a time, and none once it is paid and cleaned up.
    const ScopeGuard claiming = HoldFlag(_isClaiming);
    co_await DelaySeconds(1);
    co_await ServiceLocator::TeamEventManager->ClaimRewardsForEvent(EventConfig().entity_template_id(),
                                                                    event->UniqueId);
    // Unlike the best-score screen, this one stays open and shows the paid chests. Render is not
    // awaited, so the claiming flag is let go without waiting for it to finish.
    WrapErrors(Render());
}

} // namespace glimmer
