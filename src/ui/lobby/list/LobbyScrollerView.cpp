/*
 * Fills the lobby's list with rows and decides when they must be built again. Match events,
 * processed commands, a pull on the list and the checks in Update lead to Refresh, which starts
 * ReloadData unless one is running. That coroutine fetches the matches if asked, has BuildRows put
 * the rows together, waits for player profiles and hands the rows to ShowRows. The scroller then
 * reads `_rows` back through the cell methods at the end. A request that arrives during a rebuild
 * is lost unless it left a dirty flag, which Update picks up later.
 */
#include "ui/lobby/list/LobbyScrollerView.h"

#include "base/AssetManager.h"
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "events/ModelEventBus.h"
#include "game/lobby/LobbyMatches.h"
#include "game/matches/GameMatchManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/MatchManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/lobby/list/LobbyListOffers.h"

namespace glimmer {
namespace {

/// Unlike the one that covers the screen, it blocks nothing.
class ListLoadingScreen final : public LoadingScreen {};

// The scroll position turns negative when the list is pulled past its top, so it is compared with
// the negated distance: -160 starts a refresh, -100 does not.
constexpr float PullToRefreshDistance = 150;
/// Seconds between the asks of a list that the service left without a match.
constexpr double AskAgainAfterAFailedFetch = 15;
// Awaited together with the profiles: if they take 100 ms the rows still wait for 300 ms, and if
// they take 900 ms this adds nothing.
constexpr Seconds ShortestRebuild = 300ms;

void Append(LobbyRows& rows, LobbyCellType type) {
    rows.push_back(std::make_shared<LobbyCellData>(type));
}

// Rows of these kinds do not keep the empty state away, as they are no matches with another
// player.
bool IsSoloMode(LobbyCellType type) {
    return type == LobbyCellType::DailyChallenge || type == LobbyCellType::Quibbo || type == LobbyCellType::Carousel;
}

void AppendMatches(LobbyRows& rows, const std::vector<MatchPtr>& matches, LobbyMatchStatus status) {
    for (const MatchPtr& match : matches) {
        rows.push_back(std::make_shared<LobbyMatchCellData>(match, status));
    }
}

void AppendWaitingAndCompleted(LobbyRows& rows, const LobbyMatches::MatchLists& matches) {
    if (!matches.OpponentTurn.empty()) {
        rows.push_back(
            std::make_shared<LobbyHeaderCellData>(LobbyCellType::Header, Loc::alize("lobby_header_opponent_turn")));
        AppendMatches(rows, matches.OpponentTurn, LobbyMatchStatus::OpponentTurn);
    }
    if (!matches.Completed.empty()) {
        rows.push_back(std::make_shared<LobbyHeaderCellData>(LobbyCellType::CompletedHeader,
                                                             Loc::alize("lobby_header_completed")));
        AppendMatches(rows, matches.Completed, LobbyMatchStatus::Completed);
    }
}

void Append(LobbyRows& rows, LobbyRows more) {
    std::ranges::move(more, std::back_inserter(rows));
}

// Both arguments are taken by value because the coroutine outlives the call: its frame keeps its
// own row pointers while the caller moves its rows on. The bots of suggested matches are added
// here, since the match lists are made before any suggestion is.
Task<> LoadProfiles(std::vector<std::int64_t> playerIds, LobbyRows rows) {
    for (const auto& row : rows) {
        if (const auto* suggested = dynamic_cast<const LobbySuggestedMatchCellData*>(row.get())) {
            playerIds.push_back(suggested->Suggestion.BotId);
        }
    }
    if (!playerIds.empty()) {
        co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(std::move(playerIds));
    }
}

} // namespace

GLIMMER_SCRIPT(ListLoadingScreen);
GLIMMER_SCRIPT(LobbyScrollerView);

void LobbyScrollerView::Awake() {
    Scroller->SetSource(this);
    Scroller->Scrolled.Subscribe(this, &LobbyScrollerView::OnScrollValueChanged);
}

void LobbyScrollerView::Init() {
    Subscribe();
    // If the list is not yet active, this only leaves the flag set, and Update starts the rebuild
    // once it runs.
    SetMatchesDirty();
}

void LobbyScrollerView::Subscribe() {
    GameMatchManager& matches = *ServiceLocator::Matches;
    // Init comes again with each showing, so every subscription is removed before it is made.
    // Otherwise one event would call the handler once for each showing so far.
    matches.OnMatchUpdated.Unsubscribe(this);
    matches.OnMatchUpdated.Subscribe(this, &LobbyScrollerView::OnMatchUpdated);
    matches.Service().OnMatchDataRefreshed.Unsubscribe(this);
    matches.Service().OnMatchDataRefreshed.Subscribe(this, &LobbyScrollerView::SetMatchesDirty);
    GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(this);
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this,
                                                                            &LobbyScrollerView::FollowOfferedRows);
}

void LobbyScrollerView::FollowOfferedRows() {
    // A command processed while the list is hidden marks nothing, but a mark set earlier is kept.
    // The next Init rebuilds the list in any case.
    _rowsDirty = _rowsDirty || ActiveInHierarchy();
    RebuildIfRowsDirty();
}

void LobbyScrollerView::RebuildIfRowsDirty() {
    // Only while the list shows, and only if the rows last built (perhaps by a reload that ran meanwhile) do not
    // already hold what is offered: a game open over the lobby is left alone. The matches are as they were: the rows
    // are built again from them, without asking the service.
    if (!_rowsDirty || _isReloading || !ActiveInHierarchy()) {
        return;
    }
    _rowsDirty = false;
    if (WhichAreOffered(LobbyListOffers) != _offeredRows) {
        Refresh(true, false);
    }
}

void LobbyScrollerView::OnMatchUpdated(const MatchPtr& match) {
    // An update without a deserialized state is passed over, as it gives the list nothing new to
    // sort the match by.
    if (match && match->DeserializedGameState) {
        SetMatchesDirty();
    }
}

void LobbyScrollerView::SetMatchesDirty() {
    _matchesDirty = true;
    if (ActiveInHierarchy()) {
        Refresh(false, false);
    }
}

void LobbyScrollerView::OnScrollValueChanged(float position) {
    // The reload check comes before the spinner is shown, because Refresh would drop the request
    // and the spinner would then announce nothing.
    if (!_isReloading && position <= -PullToRefreshDistance) {
        SpinnerPullDown->SetActive(true);
        Refresh(true, true);
    }
}

void LobbyScrollerView::Refresh(bool force, bool refreshAllMatches) {
    if ((_matchesDirty || force) && !_isReloading) {
        // Dirty matches force a fetch even if the caller asked for none. Only a forced call with
        // clean matches, as from RebuildIfRowsDirty, builds from the matches already held. The
        // flag is read here, before ReloadData clears it.
        WrapErrors(ReloadData(refreshAllMatches || _matchesDirty));
    }
}

Task<> LobbyScrollerView::ReloadData(bool refreshAllMatches) {
    // The guards run however the coroutine ends, by an early return or an exception too, so a
    // failed fetch cannot block later rebuilds. They run in reverse order: the spinner and cover
    // go first, then the flag is released.
    const ScopeGuard reloading = HoldFlag(_isReloading);
    // Cleared before the first await, so that a fetch that throws does not leave Update starting
    // another one on the next frame.
    _matchesDirty = false;
    const ScopeGuard uncover([this] {
        SpinnerPullDown->SetActive(false);
        ScrollerLoadingScreen->HideInstanceImmediate();
    });
    if (refreshAllMatches) {
        co_await ScrollerLoadingScreen->DisplayInstance();
        // The view can be destroyed during an await, so this is asked again after the waits before
        // its members are used.
        if (IsDestroyed()) {
            co_return;
        }
        const bool fetched = co_await ServiceLocator::Matches->Service().RefreshMatches(false);
        if (IsDestroyed()) {
            co_return;
        }
        _askAgainAt.reset();
        // A failed fetch with matches still known sets no timer, and those matches are shown. With
        // none known, a failure at 100 seconds is asked again at 115.
        if (!fetched && ServiceLocator::Matches->Service().AllMatches().empty()) {
            _askAgainAt = Clock::Realtime() + AskAgainAfterAFailedFetch;
        }
    }
    // The refresh reports a change itself, which these rows cover. A later one needs another rebuild.
    _matchesDirty = false;
    // Nothing is awaited between clearing the flag and taking the lists, so a change is either in
    // these lists or sets the flag again.
    LobbyMatches::MatchLists matches = LobbyMatches::GetMatchLists();
    LobbyRows rows = co_await BuildRows(matches);
    // BuildRows got its own copy of the lists, so the profile ids can be moved out here. The rows
    // are copied, as they are still to be shown.
    const std::vector<AnyTask> waits{LoadProfiles(std::move(matches.ProfilesToLoad), rows), Delay(ShortestRebuild)};
    co_await WhenAll(waits);
    if (IsDestroyed()) {
        co_return;
    }
    ShowRows(std::move(rows));
    SpinnerPullDown->SetActive(false);
    if (refreshAllMatches) {
        // The rebuild flag is still held while the cover goes away, so a pull in that time is
        // ignored.
        co_await ScrollerLoadingScreen->HideInstance();
    }
}

void LobbyScrollerView::Update() {
    // A due retry waits while a rebuild runs. The time is cleared before asking, so one deadline
    // gives one request, and ReloadData sets a new one if that fails too.
    if (_askAgainAt && Clock::Realtime() >= *_askAgainAt && !_isReloading) {
        _askAgainAt.reset();
        Refresh(true, true);
    }
    Refresh(false, false);
    // The ticker is asked first, so the offers are compared on its ticks and not on each frame.
    if (_followTicker.Tick() && !_isReloading && WhatOffersFollow() != _followedRows) {
        Refresh(true, false);
    }
    RebuildIfRowsDirty();
}

// An offer that follows nothing still adds an empty entry, which keeps the others in position.
// With one offer following {7}, one following nothing, and two open events of which the first has
// a free game, the result is {{7}, {}, {1, 0}}.
std::vector<std::vector<int64_t>> LobbyScrollerView::WhatOffersFollow() {
    std::vector<std::vector<int64_t>> followed;
    for (const LobbyListRows* offer : LobbyListOffers.InOrder()) {
        followed.push_back(offer->Follows ? offer->Follows() : std::vector<int64_t>());
    }
    // The events that top up a short list end, or use up their free game, with neither a command nor a match.
    std::vector<int64_t> open;
    for (const LobbyOpenEvent* event : LobbyOpenEvents.InOrder()) {
        open.push_back(event->HasFreePlay() ? 1 : 0);
    }
    followed.push_back(std::move(open));
    return followed;
}

// The first layout loaded for a kind stays for the life of the view. A different layout named
// later for the same kind is ignored.
void LobbyScrollerView::KeepLayout(LobbyCellType type, const std::string& layout) {
    // Once for each kind: the list recycles its cells by the layout that they were made from.
    if (!_rowLayouts.contains(type)) {
        _rowLayouts[type] = ServiceLocator::AssetManager->LoadAsset(layout);
    }
}

// More than a question: a positive answer also keeps the event's layout. Without it BuildRows
// would find no template for the event's row and drop it.
bool LobbyScrollerView::HasOpenEvent(std::string_view place, LobbyCellType type) {
    const LobbyOpenEvent* event = LobbyOpenEvents.Find(place);
    if (!event || !event->HasFreePlay()) {
        return false;
    }
    KeepLayout(type, event->Layout);
    return true;
}

void LobbyScrollerView::AppendSuggestionsAndEvents(LobbyRows& rows, int numActiveItems) {
    const OpenEvents events{
        .DuelJourney = HasOpenEvent("DuelJourney", LobbyCellType::DuelJourneyEvent),
        .HighScore = HasOpenEvent("HighScore", LobbyCellType::HighScoreEvent),
        .TotalScore = HasOpenEvent("TotalScore", LobbyCellType::TotalScoreEvent),
    };
    const auto suggestions = ServiceLocator::SuggestedMatchManager->GetSuggestedMatches(numActiveItems);
    std::ranges::move(FillOpenSlots(numActiveItems, suggestions, events), std::back_inserter(rows));
}

Task<LobbyRows> LobbyScrollerView::OfferedRows(std::string place) {
    const LobbyListRows* offered = LobbyListOffers.Find(place);
    if (!offered) {
        co_return LobbyRows();
    }
    LobbyRows rows = co_await offered->Rows();
    // Each kind among the rows gets the offer's one layout, before BuildRows looks for templates.
    for (const auto& row : rows) {
        KeepLayout(row->Kind(), offered->Layout);
    }
    co_return rows;
}

Task<LobbyRows> LobbyScrollerView::SoloRows() {
    LobbyRows rows = co_await OfferedRows("DailyChallenge");
    Append(rows, co_await OfferedRows("Quibbo"));
    co_return rows;
}

Task<LobbyRows> LobbyScrollerView::BuildRows(LobbyMatches::MatchLists matches) {
    // Both are noted before anything is awaited. If an offer changes while the rows are being
    // built, the later comparison still finds a difference and rebuilds.
    _offeredRows = WhichAreOffered(LobbyListOffers);
    _followedRows = WhatOffersFollow();
    const bool hasCarousel = Feature::IsUnlocked(KnownETs::FeatureLobbyCarousel);
    LobbyRows rows;
    if (!hasCarousel) {
        rows = co_await SoloRows();
    }
    // Counted before the carousel and the friends row are added, so these take no slot from the
    // suggestions. Two solo rows and three matches on the player's turn give 5; with the carousel,
    // the same matches give 3.
    const int numActiveItems = static_cast<int>(rows.size() + matches.PlayerTurn.size());
    if (hasCarousel) {
        Append(rows, LobbyCellType::Carousel);
        Append(rows, co_await OfferedRows("ConnectFriends"));
    }
    AppendMatches(rows, matches.PlayerTurn, LobbyMatchStatus::PlayerTurn);
    if (!hasCarousel || GameState::Player->GetExperimentVariant(ExperimentNames::LobbyThingsToDo) > 0) {
        AppendSuggestionsAndEvents(rows, numActiveItems);
    }
    Append(rows, co_await OfferedRows("TeamEvents"));
    AppendWaitingAndCompleted(rows, matches);
    // Must follow all the offers, since they load layouts as they are asked. A row left without a
    // template could be neither measured nor drawn.
    std::erase_if(rows, [this](const auto& row) { return !GetCellViewTemplate(row->Kind()); });
    co_return rows;
}

void LobbyScrollerView::ShowRows(LobbyRows rows) {
    _rows = std::move(rows);
    // Also true of an empty list. A daily challenge alone leaves the empty state on, while a
    // single header or suggested match turns it off.
    EmptyState->SetActive(std::ranges::all_of(_rows, IsSoloMode, &LobbyCellData::Kind));
    Set("unreached", _askAgainAt.has_value());
    // The rows must be in place first, because the scroller asks this object for their count,
    // sizes and cells. The content length is read only after that.
    Scroller->ReloadData();
    // The empty state's mascot stands below the rows only where they leave it room.
    Set("rowsLength", static_cast<double>(Scroller->ContentLength()));
}

Prefab LobbyScrollerView::GetCellViewTemplate(LobbyCellType type) const {
    using enum LobbyCellType;
    switch (type) {
    case Header:
        return _headerTemplate;
    case CompletedHeader:
        return _completedHeaderTemplate;
    case Match:
        return _matchTemplate;
    case SuggestedMatch:
        return _suggestedMatchTemplate;
    case Carousel:
        return _carouselTemplate;
    default:
        break;
    }
    // A feature's row, from the layout that its feature offers with it.
    const auto offered = _rowLayouts.find(type);
    return offered == _rowLayouts.end() ? Prefab() : offered->second;
}

float LobbyScrollerView::GetCellViewSize(int dataIndex) {
    const LobbyCellType type = _rows.at(dataIndex)->Kind();
    // A kind is measured once, on a sample cell that is destroyed straight away, so all rows of a
    // kind share one height.
    if (!_cellSizes.contains(type)) {
        const auto sample = GetCellViewTemplate(type).Instantiate<IScrollerCellView>(*this);
        _cellSizes[type] = sample->GetSize();
        sample->DestroyImmediate();
    }
    return _cellSizes[type];
}

Ref<ListCell> LobbyScrollerView::GetCellView(RecyclingList& list, int dataIndex) {
    const auto& row = _rows.at(dataIndex);
    const auto cell = list.GetCellView<IScrollerCellView>(GetCellViewTemplate(row->Kind()));
    // Needed on every request, as a recycled cell still holds the row it showed before.
    cell->Setup(row);
    return cell;
}

Ref<ListCell> LobbyScrollerView::GetCellViewForType(LobbyCellType type) const {
    const auto row = std::ranges::find(_rows, type, &LobbyCellData::Kind);
    return row == _rows.end() ? nullptr : Scroller->GetCellViewAtDataIndex(static_cast<int>(row - _rows.begin()));
}

} // namespace glimmer
