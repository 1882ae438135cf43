/*
 * Builds the list of running and finished events, keeps it current, and draws the rows of score
 * events with their countdown and claim button. Render gathers rows in _building across waits for
 * the service, then sorts them, adds headers and moves them to _cellData, which the scroller reads
 * by index. WhatTheRowsFollow sums up the state behind the rows as numbers; a ticker and processed
 * commands compare it with the copy taken by the last Render and ask for a rebuild when they
 * differ. The Kind structs let the same templates serve both sorts of score event.
 */
#include "ui/events/EventsTab.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Containers.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "game/events/ScoreEventManager.h"
#include "player/Player.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/events/EventScreens.h"
#include "ui/events/EventViews.h"
#include "ui/events/EventsTutorialDialog.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/teamevents/TeamEventLobbyItems.h"
#include "ui/widgets/resources/ResourceExplained.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {
namespace {

std::shared_ptr<EventsTabCellData> HeaderRow(std::string_view key) {
    auto row = std::make_shared<EventsTabCellData>();
    row->Type = static_cast<int>(EventsTabCellType::Header);
    row->HeaderText = Loc::alize(key);
    return row;
}

std::shared_ptr<EventsTabCellData> EventRow(EventsTabCellType type, int64_t eventId, bool isActive) {
    auto row = std::make_shared<EventsTabCellData>();
    row->Type = static_cast<int>(type);
    row->EventInstanceId = eventId;
    row->IsActive = isActive;
    return row;
}

} // namespace

// What the templates below need to know of high score events: row type, screen, manager and the
// player's saved states. Manager() dereferences the locator, so IsAvailable() must have been true
// first; rows of this kind are built only after that check.
struct HighScoreEventTabKind {
    static constexpr auto RowType = EventsTabCellType::HighScoreEvent;
    static constexpr auto ScreenId = MainScene::HighScoreEventScreenViewId;
    static bool IsAvailable() {
        return ServiceLocator::HighScoreEventManager && ServiceLocator::HighScoreEventManager->IsFeatureUnlocked();
    }
    static HighScoreEventManager& Manager() { return *ServiceLocator::HighScoreEventManager; }
    static const auto& States() { return GameState::Player->Record().event_high_score_states(); }
};

// The same set of members for total score events. The names must match those of
// HighScoreEventTabKind, as the templates use them through Kind.
struct TotalScoreEventTabKind {
    static constexpr auto RowType = EventsTabCellType::TotalScoreEvent;
    static constexpr auto ScreenId = MainScene::TotalScoreEventScreenViewId;
    static bool IsAvailable() {
        return ServiceLocator::TotalScoreEventManager && ServiceLocator::TotalScoreEventManager->IsFeatureUnlocked();
    }
    static TotalScoreEventManager& Manager() { return *ServiceLocator::TotalScoreEventManager; }
    static const auto& States() { return GameState::Player->Record().event_total_score_states(); }
};

namespace {

/// What the rows of a kind of score event list: its running event (0 for none, -1 while the kind is locked), and the
/// events that I played, which a prize collected elsewhere takes away.
template <class Kind>
void FollowScoreEvents(std::vector<int64_t>& followed) {
    if (!Kind::IsAvailable()) {
        followed.push_back(-1);
        return;
    }
    const EventInstancePtr running = Kind::Manager().HasActiveLeaderboard();
    followed.push_back(running ? running->UniqueId : 0);
    // Sorted, because an unordered map could list the same keys in another order and make two
    // equal states look different.
    const std::vector<int64_t> played = SortedKeys(Kind::States());
    // The count marks where this kind's ids end, as both kinds are written into one flat list.
    // With event 5 running and events 3 and 5 played, the entries are 5, 2, 3, 5.
    followed.push_back(static_cast<int64_t>(played.size()));
    followed.insert(followed.end(), played.begin(), played.end());
}

} // namespace

GLIMMER_SCRIPT(EventsTabContent);
GLIMMER_SCRIPT(EventsTabHeaderItem);

// The list

bool EventsTabContent::SortEvents(const EventsTabCellData& a, const EventsTabCellData& b) {
    // False sorts before true, so negating IsActive puts running events first. Within each group
    // the order follows the numbers of the row types.
    return std::pair(!a.IsActive, a.Type) < std::pair(!b.IsActive, b.Type);
}

// Expects rows already sorted by SortEvents. A running row A and an ended row B become: active
// header, A, complete header, B. Without a single ended row there is no complete header.
void EventsTabContent::AddHeaders(std::vector<std::shared_ptr<EventsTabCellData>>& rows, bool anyActiveEvent) {
    if (rows.empty()) {
        rows.push_back(HeaderRow("events_tab_none"));
        return;
    }
    if (anyActiveEvent) {
        rows.insert(rows.begin(), HeaderRow("events_tab_active"));
    }
    // Searched after the first insertion, because inserting into the vector invalidates iterators.
    // Headers are skipped so that the one just added is not taken for a finished event.
    const auto firstDone = std::ranges::find_if(
        rows, [](const auto& row) { return row->Kind() != EventsTabCellType::Header && !row->IsActive; });
    if (firstDone != rows.end()) {
        rows.insert(firstDone, HeaderRow("events_tab_complete"));
    }
}

void EventsTabContent::Init(TabButton& button) {
    BaseHomeTabContent::Init(button);
    Scroller->SetSource(this);
    TicketsWidget->Init(KnownETs::ResourceEventTicket);
    TicketsNote->SetText(ResourceExplained(ET::Require(KnownETs::ResourceEventTicket)));
}

void EventsTabContent::Display() {
    // Not awaited: the tab opens at once, and the rows arrive when the boards have been fetched.
    WrapErrors(Render());
    BaseHomeTabContent::Display();
    Stats::Count(StatsAction::events_tab_viewed);
    if (EventsTutorialDialog::ShouldDisplay()) {
        EventsTutorialDialog::Display();
    }
    // Starts the day during which UpdateEventsBadge keeps the badge off.
    WrapErrors(Enqueue(SetTimerCommand::Create({.TimerName = EventsTabBadgeTimerFlag, .TimerValue = GameTime::Now()})));
    ServiceLocator::ViewEvents->Raise(game::EventsTabShownViewEvent());
}

// Appends this kind's rows to _building and answers whether one of its events is running. It also
// answers false when a newer render has taken over, so the caller must compare the render number
// itself before going on.
template <class Kind>
Task<bool> EventsTabContent::AddScoreEventRows(int render) {
    if (!Kind::IsAvailable()) {
        co_return false;
    }
    const std::shared_ptr<EventInstance> running = Kind::Manager().HasActiveLeaderboard();
    bool runningHasRow = false;
    // The map's order differs from run to run; the rows are sorted afterwards anyway.
    for (const int64_t eventId : SortedKeys(Kind::States())) {
        // The running event gets its row without a board being fetched, so its row does not depend
        // on the service's answer.
        if (running && eventId == running->UniqueId) {
            _building.push_back(EventRow(Kind::RowType, eventId, /*isActive=*/true));
            runningHasRow = true;
            continue;
        }
        const std::shared_ptr<EventInstance> past = EventViews::FindEvent(eventId);
        if (!past) {
            continue;
        }
        const auto board = co_await EventViews::FetchLeaderboard(past);
        // While this waited, a newer Render may have cleared _building and begun to fill it.
        // Adding to it now would put rows into the other render's list.
        if (render != _renders) {
            co_return false;
        }
        // A past event whose board cannot be had is left out of the list.
        if (board) {
            _building.push_back(EventRow(Kind::RowType, eventId, /*isActive=*/false));
        }
    }
    // A running event that the player has not played yet has no saved state, so the loop above did
    // not meet it.
    if (running && !runningHasRow) {
        _building.push_back(EventRow(Kind::RowType, running->UniqueId, /*isActive=*/true));
    }
    co_return running != nullptr;
}

Task<> EventsTabContent::Render() {
    // Each call takes a new number, and an older one gives up when it resumes. If render 1 is
    // waiting for a board when render 2 starts, render 1 finds 2 in _renders and stops without
    // touching the rows.
    const int render = ++_renders;
    // Taken before the first wait, so a change that happens during the fetches still differs from
    // this copy and leads to another rebuild.
    _followed = WhatTheRowsFollow();
    _building.clear();
    bool anyActiveEvent = AddDuelJourneyRow();
    // My team's running events are listed, but do not make a section of running events by themselves.
    const RunningTeamEvents team = FindRunningTeamEvents();
    for (const auto& [type, event] : {std::pair{EventsTabCellType::TeamTreasureEvent, team.Treasure},
                                      std::pair{EventsTabCellType::TeamHighScoreEvent, team.HighScore}}) {
        if (event) {
            auto row = EventRow(type, event->UniqueId, /*isActive=*/true);
            row->TeamEventInstance = event;
            _building.push_back(std::move(row));
        }
    }
    anyActiveEvent |= co_await AddScoreEventRows<HighScoreEventTabKind>(render);
    if (render != _renders) {
        co_return;
    }
    anyActiveEvent |= co_await AddScoreEventRows<TotalScoreEventTabKind>(render);
    // The scroller may be gone after the wait, so it is checked along with the render number.
    if (render != _renders || !Scroller) {
        co_return;
    }
    std::vector<std::shared_ptr<EventsTabCellData>> rows = std::move(_building);
    _building.clear();
    // Stable, so rows with equal keys keep the order in which they were built: past events of one
    // kind stay in ascending order of id.
    std::ranges::stable_sort(rows, [](const auto& a, const auto& b) { return SortEvents(*a, *b); });
    AddHeaders(rows, anyActiveEvent);
    // The old rows stay in place until this point, so the scroller never reads a half-built list.
    // It must reload right after, as its indexes refer to the new rows from here on.
    _cellData = std::move(rows);
    Scroller->ReloadData();
}

void EventsTabContent::Update() {
    // Catches changes that come with time and not with a command, such as an event running out.
    if (_followTicker.Tick()) {
        RebuildIfChanged();
    }
}

void EventsTabContent::Subscribe() {
    BaseHomeTabContent::Subscribe();
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this, &EventsTabContent::RebuildIfChanged);
}

void EventsTabContent::Unsubscribe() {
    BaseHomeTabContent::Unsubscribe();
    // The player may already be gone when the tab unsubscribes.
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(this);
    }
}

void EventsTabContent::RebuildIfChanged() {
    // _followed is not updated here; the next Render does that.
    if (WhatTheRowsFollow() != _followed) {
        NeedsRebuild();
    }
}

// A flat list whose equality means that the rows need no rebuild. Whatever decides which rows
// exist, or which section they are in, has to be included, or the list goes stale.
std::vector<int64_t> EventsTabContent::WhatTheRowsFollow() {
    std::vector<int64_t> followed = RunningTeamEventIds();
    FollowScoreEvents<HighScoreEventTabKind>(followed);
    FollowScoreEvents<TotalScoreEventTabKind>(followed);
    const DuelJourneyManager* journey = ServiceLocator::DuelJourney.Get();
    const EventInstancePtr current = journey && journey->IsUnlocked() ? journey->GetCurDuelJourneyEvent() : nullptr;
    // The journey adds three numbers: unlocked, event id and still running. A running journey of
    // event 9 gives 1, 9, 1, and completing it gives 1, 9, 0, which triggers a rebuild. A locked
    // one gives three zeros.
    followed.push_back(journey && journey->IsUnlocked());
    followed.push_back(current ? current->UniqueId : 0);
    followed.push_back(current && !current->HasEnded() && !journey->IsCurDuelJourneyComplete());
    return followed;
}

bool EventsTabContent::AddDuelJourneyRow() {
    const DuelJourneyManager* journey = ServiceLocator::DuelJourney.Get();
    if (!journey || !journey->IsUnlocked()) {
        return false;
    }
    const EventInstancePtr current = journey->GetCurDuelJourneyEvent();
    // Without a current event the row still needs an id, so the manager's own is used and the row
    // counts as finished. The running test matches the one in WhatTheRowsFollow and has to stay
    // the same.
    auto row = EventRow(EventsTabCellType::DuelJourney, current ? current->UniqueId : journey->GetEventInstanceId(),
                        current && !current->HasEnded() && !journey->IsCurDuelJourneyComplete());
    row->ContainingView = this;
    _building.push_back(std::move(row));
    // A listed journey makes the section of running events, whichever section it is in.
    return true;
}

// Null for a type without a template. SizeOf then answers 0 and GetCellView gives no cell.
const Prefab* EventsTabContent::TemplateOf(EventsTabCellType type) const {
    switch (type) {
    case EventsTabCellType::DuelJourney:
        return &DuelJourneyEventItemTemplate;
    case EventsTabCellType::HighScoreEvent:
        return &HighScoreEventItemTemplate;
    case EventsTabCellType::TotalScoreEvent:
        return &TotalScoreEventItemTemplate;
    case EventsTabCellType::Header:
        return &HeaderItemTemplate;
    case EventsTabCellType::TeamHighScoreEvent:
    case EventsTabCellType::TeamTreasureEvent:
        return &TeamEventItemTemplate;
    default:
        return nullptr;
    }
}

// A template has no size until there is a copy of it.
float EventsTabContent::SizeOf(EventsTabCellType type) {
    // Measuring makes and destroys a copy of the template, so it is done once for each type and
    // the result is kept, a size of 0 included.
    if (const float* const known = FindOrNull(_templateSizes, type)) {
        return *known;
    }
    const Prefab* const cell = TemplateOf(type);
    const Ref<GameObject> sample = cell ? cell->Instantiate(*Scroller) : nullptr;
    const float size = sample ? sample->Size().Y : 0;
    if (sample) {
        sample->DestroyImmediate();
    }
    return _templateSizes[type] = size;
}

float EventsTabContent::GetCellViewSize(int dataIndex) {
    return SizeOf(_cellData.at(dataIndex)->Kind());
}

Ref<ListCell> EventsTabContent::GetCellView(RecyclingList& list, int dataIndex) {
    const Prefab* const cell = TemplateOf(_cellData.at(dataIndex)->Kind());
    if (!cell) {
        return nullptr;
    }
    // The list may hand back a cell that showed another row, so Setup has to replace everything
    // the earlier row left.
    const Ref<IScrollerCellView> view = list.GetCellView<IScrollerCellView>(*cell);
    view->Setup(_cellData.at(dataIndex));
    return view;
}

void EventsTabHeaderItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(cellData);
    // Catches cell data of another type, which leaves Data empty.
    if (!Data) {
        throw std::invalid_argument("A header of the events tab needs an EventsTabCellData");
    }
    Label->SetText(Data->HeaderText);
}

// The rows of score events

template <class Kind>
void ScoreEventTabItem<Kind>::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView<EventsTabCellData>::Setup(std::move(cellData));
    Render();
}

// Draws the row from scratch. The claim state is cleared before anything else, so a reused cell
// cannot offer the reward of the row it showed before.
template <class Kind>
void ScoreEventTabItem<Kind>::Render() {
    _eventInstance = Data ? EventViews::FindEvent(Data->EventInstanceId) : nullptr;
    _rewards.reset();
    _rewardedRank = -1;
    _isClaiming = false;
    if (!_eventInstance) {
        return;
    }
    SafeSetText(NameLabel, EventViews::FullName(*_eventInstance));
    if (Data->IsActive) {
        StateSwitch.Set(ScoreEventTabLook::Active);
    } else {
        const ScoreEventReward reward = Kind::Manager().GetRewardForEvent(*_eventInstance);
        _rewards = reward.RewardTier;
        _rewardedRank = reward.RewardedRank;
        // An ended event offers a claim when its manager names a reward tier for it, and otherwise
        // shows as ended.
        StateSwitch.Set(_rewards ? ScoreEventTabLook::Claim : ScoreEventTabLook::Ended);
    }
    SetActive(true);
    // The lowest possible time makes the test in Update pass at once, so the remaining time is
    // written now and not a tick later.
    _lastTick = std::numeric_limits<double>::lowest();
    Update();
}

template <class Kind>
void ScoreEventTabItem<Kind>::Update() {
    // Rows of ended events do no work here. For running ones the text is renewed once more than
    // TickSeconds have passed.
    if (Data && Data->IsActive && _eventInstance && Clock::Realtime() > _lastTick + TickSeconds) {
        _lastTick = Clock::Realtime();
        UpdateTime();
    }
}

// An event that ends while it shows is "ended" until the tab, which follows its events, builds its rows again and
// offers the prize.
template <class Kind>
void ScoreEventTabItem<Kind>::UpdateTime() {
    const DateTime now = GameTime::Now();
    if (_eventInstance->EndsOn > now) {
        TimeLabel->SetText(StringUtils::FormatTime(_eventInstance->EndsOn - now, 2));
        return;
    }
    StateSwitch.Set(ScoreEventTabLook::Ended);
    const ScoreEventReward reward = Kind::Manager().GetRewardForEvent(*_eventInstance);
    _rewards = reward.RewardTier;
    _rewardedRank = reward.RewardedRank;
    // Stops Update from ticking this row any further.
    Data->IsActive = false;
}

template <class Kind>
void ScoreEventTabItem<Kind>::OnClick() {
    if (_eventInstance) {
        ServiceLocator::UI->ActiveScene->ShowScreen(Kind::ScreenId,
                                                    BaseEventScreenView::Args{.EventInstance = _eventInstance});
    }
}

template <class Kind>
void ScoreEventTabItem<Kind>::OnClaimClicked() {
    // Sets the mark and tests its old value in one step, so a second click during a claim does
    // nothing.
    if (!std::exchange(_isClaiming, true)) {
        WrapErrors(ClaimAsync());
    }
}

// A claim that fails keeps the button still until the row is drawn again, as the prize may have been paid.
template <class Kind>
Task<> ScoreEventTabItem<Kind>::ClaimAsync() {
    if (!_eventInstance || !_rewards) {
        // There was nothing to claim, so the button is released again.
        _isClaiming = false;
        co_return;
    }
    // A local copy, because the cell may be drawn for another event during the wait. The screen
    // then still opens for the event whose prize was claimed.
    const std::shared_ptr<EventInstance> event = _eventInstance;
    co_await Kind::Manager().TriggerRewardSequence(event, _rewardedRank, _rewards);
    ServiceLocator::UI->ActiveScene->ShowScreen(Kind::ScreenId, BaseEventScreenView::Args{.EventInstance = event});
    _isClaiming = false;
}

// The template bodies are in this source file, so both kinds are instantiated here for the code
// that uses them elsewhere.
template class ScoreEventTabItem<HighScoreEventTabKind>;
template class ScoreEventTabItem<TotalScoreEventTabKind>;

GLIMMER_SCRIPT(HighScoreEventTabItem);
GLIMMER_SCRIPT(TotalScoreEventTabItem);

} // namespace glimmer
