/*
 * Fills the daily and weekly leaderboard tabs, their cells and the dialog around them. Showing a
 * tab renders it: the cycle index picks the type's texts, the board or its tiers become the cell
 * list, and the scroller reads that list back through index callbacks. About once a second the
 * dialog has both tabs refresh their timers; a board found to have ended there goes to the claim,
 * which renders the tab again. Renders suspend while boards and profiles load, and check that the
 * tab still exists before they draw with what came back.
 */
#include "ui/leaderboards/DailyLeaderboardViews.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "engine/animation/Tween.h"
#include "engine/core/Clock.h"
#include "game/ZorbickGameManager.h"
#include "game/events/GameEventManager.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventManager.h"

namespace glimmer {
namespace {

// Seconds of real time that must pass between two timer refreshes.
constexpr double TickRate = 1.0;
constexpr float FadeSeconds = 0.25f;
/// The neighbours of the player asked for on a weekly board, and how many of its top are kept.
constexpr int Neighbours = 25;
constexpr std::size_t TopMembers = 100;

DailyLeaderboardManager& Manager() {
    return *ServiceLocator::DailyLeaderboardManager;
}

// Null while the record holds no leaderboard state, so that callers can tell this from a state
// with default values. The pointer looks into the player's record and owns nothing; a player must
// be loaded.
const game::DailyLeaderboardState* State() {
    const game::Player& record = GameState::Player->Record();
    return record.has_daily_leaderboard_state() ? &record.daily_leaderboard_state() : nullptr;
}

// Null without an event service: the daily tab then lists its tiers, and an unlocked weekly tab
// shows its invalid look.
EventManager* Events() {
    return ServiceLocator::Events ? ServiceLocator::Events->Service() : nullptr;
}

// The schema's name of the value without its prefix: DailyLeaderboardType_Wins gives "Wins". Text
// keys and score keys are built from it, so a value renamed in the schema changes both. Expects a
// value that the schema knows, as others have no name to cut.
std::string TypeName(game::DailyLeaderboardType type) {
    return game::DailyLeaderboardType_Name(type).substr(std::string_view("DailyLeaderboardType_").size());
}

} // namespace

GLIMMER_SCRIPT(DailyLeaderboardCellView);
GLIMMER_SCRIPT(DailyLeaderboardHeaderCellView);
GLIMMER_SCRIPT(DailyLeaderboardDialogTabContent);
GLIMMER_SCRIPT(DailyLeaderboardDialog);

std::string DailyLeaderboardPoints(int score, game::DailyLeaderboardType type) {
    // For Wins the key is DailyLeaderboardType_Wins_points, with _single added when the language
    // takes the singular for this score.
    const std::string key =
        fmt::format("DailyLeaderboardType_{}_points{}", TypeName(type), Loc::TakesSingular(score) ? "_single" : "");
    return fmt::format("{} {}", FormatGrouped(score), Loc::alize(key));
}

std::string RankRange(const game::BaseEventReward& tier) {
    // A max_rank of -1 marks a tier open at its lower end. It has to be tested first, since -1 is
    // also below min_rank and would otherwise read as a single place.
    if (tier.max_rank() == -1) {
        return fmt::format("#{}+", FormatGrouped(tier.min_rank()));
    }
    // A tier of one place, as from 1 to 1, and also one whose max_rank was left at 0.
    if (tier.max_rank() <= tier.min_rank()) {
        return fmt::format("#{}", FormatGrouped(tier.min_rank()));
    }
    return fmt::format("#{}–{}", FormatGrouped(tier.min_rank()), FormatGrouped(tier.max_rank()));
}

void DailyLeaderboardCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    if (!Data) {
        return;
    }
    const int rank = Data->Record.Rank;
    // Ranks count from 0, so 0, 1 and 2 earn the medals. The -1 of an unknown place falls through
    // to the normal badge.
    BadgeSwitch.Set(rank == 0 ? Badge::Gold : rank == 1 ? Badge::Silver : rank == 2 ? Badge::Bronze : Badge::Normal);
    // Rank 0 reads "1"; a negative rank is an unknown place and shows a dash.
    RankLabel->SetText(rank >= 0 ? FormatGrouped(rank + 1) : "–");
    ScoreLabel->SetText(DailyLeaderboardPoints(Data->Record.Score, Data->DailyLeaderboardType));
    Profile->Setup(Data->LoadedProfile);
    MeBackground->SetActive(GameState::Player && Data->Record.PlayerId == GameState::Player->Id());
    // A row shows its tier's first grant only; a row without a tier, or with a tier that grants
    // nothing, passes null.
    RewardItem->Render(Data->Reward && !Data->Reward->grants().empty() ? &Data->Reward->grants(0) : nullptr);
}

void DailyLeaderboardHeaderCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    if (!Data) {
        return;
    }
    RanksLabel->SetText(RankRange(Data->Reward));
    RewardItem->Render(Data->Reward.grants().empty() ? nullptr : &Data->Reward.grants(0));
}

void DailyLeaderboardDialogTabContent::Init(TabButton& button) {
    TabContent::Init(button);
    // From here on the scroller asks this tab for its cells, so _cellData decides what the list
    // shows.
    ResultsScroller->SetSource(this);
    StateSwitch.Clear();
}

// Each showing starts afresh. With _isOver and _endedBoard forgotten, a board that has ended but
// is still the active one is noticed again by the next RenderTimer, and its claim is tried once
// more.
void DailyLeaderboardDialogTabContent::Display() {
    TabContent::Display();
    _myPosition = -1;
    _isOver = false;
    _endedBoard = nullptr;
    FadeScrollerCg(true);
    // Only a showing asks for the display stat; renders after a claim or at a new period pass
    // false, so they do not count as views.
    WrapErrors(Render(true));
}

void DailyLeaderboardDialogTabContent::Hide() {
    TabContent::Hide();
    FadeScrollerCg(false);
}

void DailyLeaderboardDialogTabContent::FadeScrollerCg(bool on) {
    if (on) {
        // A fade in starts from transparent, while a fade out starts from whatever alpha the list
        // has reached.
        ScrollerCG->SetAlpha(0);
    }
    _scrollerCGTween.Kill();
    _scrollerCGTween = Tweens::Fade(*ScrollerCG, on ? 1.0f : 0.0f, FadeSeconds);
}

// The dialog calls this for both tabs, whichever is in front, so a board's end is also noticed on
// the other one. _isOver makes the end count once: while it is set, the labels keep their text and
// no second claim starts.
void DailyLeaderboardDialogTabContent::RenderTimer() {
    const auto& active = IsDaily() ? Manager().ActiveDailyLeaderboard : Manager().ActiveWeeklyLeaderboard;
    const EventInstancePtr instance = active ? active->EventInstance : nullptr;
    if (_isOver) {
        // A dialog left open as its period ends goes on to the next period once it runs.
        if (!instance || instance == _endedBoard || instance->HasEnded()) {
            return;
        }
        // No return after the reset: the new period's remaining time is written in this same tick.
        _isOver = false;
        _endedBoard = nullptr;
        WrapErrors(Render(false));
    }
    // Stays empty without an active board, which clears the labels.
    std::string text;
    if (instance) {
        const DateTime now = GameTime::Now();
        if (instance->EndsOn > now) {
            text = StringUtils::FormatTime(instance->EndsOn - now, 2);
        } else {
            _isOver = true;
            // Remembered because the manager may go on holding this board for a while; it must not
            // pass for the next period.
            _endedBoard = instance;
            WrapErrors(ClaimAsync(instance));
            text = Loc::alize("event_ended");
        }
    }
    for (const Ref<TextLabel>& label : TimerLabel) {
        label->SetText(text);
    }
}

// The instance is taken by value, so it outlives the waits even if the manager has moved on to
// another board.
Task<> DailyLeaderboardDialogTabContent::ClaimAsync(EventInstancePtr eventInstance) {
    const game::DailyLeaderboardState* state = State();
    // The entry under the event's id says that a result is still to be settled. Without it there
    // is neither a claim nor a new render.
    if (!state || !(IsDaily() ? state->daily_leaderboard_event_states() : state->weekly_leaderboard_event_states())
                       .contains(eventInstance->UniqueId)) {
        co_return;
    }
    const DailyLeaderboardReward reward = Manager().GetRewardForEvent(*eventInstance, IsDaily());
    // A board that brought no reward tier skips the sequence and goes straight to the new render.
    if (reward.RewardTier) {
        co_await Manager().TriggerRewardSequence(eventInstance, reward.RewardedRank, *reward.RewardTier, IsDaily(),
                                                 reward.Score);
        // The dialog may have closed during the reward sequence, and Render would read the tab's
        // members.
        if (IsDestroyed()) {
            co_return;
        }
    }
    WrapErrors(Render(false));
}

Task<> DailyLeaderboardDialogTabContent::Render(bool fireDisplayStat) {
    if (IsDaily()) {
        co_await RenderDailyTab();
    } else {
        co_await RenderWeeklyTab();
    }
    // Counted after the rows are built, since _myPosition is set while they are placed; earlier,
    // the stat would carry the -1 that Display set.
    if (fireDisplayStat) {
        Stats::Count(StatsAction::view_ranking_popup,
                     {{StatsProp::tab_name, IsDaily() ? "daily" : "weekly"},
                      {StatsProp::trigger, _parentDialog ? _parentDialog->StatSource() : std::string()},
                      {StatsProp::position, _myPosition}});
    }
}

// The index of the type to name, 0 while no end time is stored. With a stored index of 4 it gives
// 4 while the end lies ahead and 5 from the very moment of the end, as an end equal to now counts
// as over.
int DailyLeaderboardDialogTabContent::CycleIndex(bool isWeekly) const {
    const game::DailyLeaderboardState* state = State();
    if (!state || !(isWeekly ? state->has_weekly_leaderboard_end_time() : state->has_daily_leaderboard_end_time())) {
        return 0;
    }
    const DateTime end =
        ToDateTime(isWeekly ? state->weekly_leaderboard_end_time() : state->daily_leaderboard_end_time());
    const int stored = isWeekly ? state->weekly_leaderboard_cycle_index() : state->daily_leaderboard_cycle_index();
    // Once the stored period is over the tab already names the next, before the manager has rolled over.
    return end > GameTime::Now() ? stored : stored + 1;
}

void DailyLeaderboardDialogTabContent::SetTypeLabels(int cycleIndex) {
    const bool isWeekly = !IsDaily();
    const std::string name = Manager().GetNameForDailyLeaderboardType(cycleIndex, isWeekly);
    const std::string description = Manager().GetDescForDailyLeaderboardType(cycleIndex, isWeekly);
    const std::string locked = Manager().GetLockedDescForDailyLeaderboardType(cycleIndex, isWeekly);
    // Name, description and locked text are all set whichever look is showing, so a switch of the
    // look needs no new texts.
    for (const Ref<TextLabel>& label : LeaderboardTypeLabel) {
        label->SetText(name);
    }
    for (const Ref<TextLabel>& label : LederboardTypeDescLabel) {
        label->SetText(description);
    }
    for (const Ref<TextLabel>& label : LederboardTypeLockedLabel) {
        label->SetText(locked);
    }
}

// Replaces the rows with one cell for each tier, in the order of the tuning, and puts the list at
// its top. Each cell holds its own copy of the tier.
void DailyLeaderboardDialogTabContent::ShowTiers(
    const google::protobuf::RepeatedPtrField<game::BaseEventReward>& tiers) {
    _cellData.clear();
    for (const game::BaseEventReward& tier : tiers) {
        auto header = std::make_shared<DailyLeaderboardResultHeaderCellData>();
        header->Type = static_cast<int>(DailyLeaderboardCellType::RewardTier);
        header->Reward = tier;
        header->IsWeekly = !IsDaily();
        _cellData.push_back(std::move(header));
    }
    Reload(0);
}

Task<> DailyLeaderboardDialogTabContent::RenderDailyTab() {
    // The invalid look stays until the board has been fetched; the tiers are listed under it too.
    StateSwitch.Set(Look::Invalid);
    const int cycleIndex = CycleIndex(/*isWeekly=*/false);
    SetTypeLabels(cycleIndex);
    const game::DailyLeaderboardType type = Manager().TypeAt(cycleIndex, /*isWeekly=*/false);
    const auto& active = Manager().ActiveDailyLeaderboard;
    const EventInstancePtr instance = active ? active->EventInstance : nullptr;
    const std::shared_ptr<EventLeaderboard> board = instance ? instance->Leaderboard() : nullptr;
    // Without an event, a board, the player's own entry or the service there are no places to
    // show, so the tiers stand in for the rows.
    if (!instance || !board || !board->Me || !Events()) {
        ShowTiers(Manager().Tuning().daily_rewards());
        co_return;
    }
    // Awaited without reading its result: the rows come from GetLeaderboardWithBots below.
    co_await Events()->GetLeaderboardForEvent(instance);
    if (IsDestroyed()) {
        co_return; // closed, or gone with a restart, while the board was asked for
    }
    StateSwitch.Set(Look::Leaderboard);
    std::vector<EventLeaderboardMember> members;
    int myRank = -1;
    Manager().GetLeaderboardWithBots(
        members, *instance,
        DailyLeaderboardManager::GetLeaderboardTypeForEventAction(instance->Configuration.Scope.Type), myRank);
    // The walk over a global board only moves this index up, so a value left by an earlier render
    // would give the first rows a lower tier's reward.
    _curRewardsIndex = 0;
    const auto& rewards = Manager().Tuning().daily_rewards();
    // The tiers are copied into a vector that the coroutine owns, so they stay valid over its
    // waits.
    co_await RefreshLeaderboardScroller({rewards.begin(), rewards.end()}, instance, std::move(members), type);
}

// Settles the look in order: too few wins, then no board, then the ranked rows. A locked tab
// returns before it asks the service for anything.
Task<> DailyLeaderboardDialogTabContent::RenderWeeklyTab() {
    const int cycleIndex = CycleIndex(/*isWeekly=*/true);
    SetTypeLabels(cycleIndex);
    const game::DailyLeaderboardType type = Manager().TypeAt(cycleIndex, /*isWeekly=*/true);
    const game::DailyLeaderboardState* state = State();
    const bool weekRuns = state && state->has_weekly_leaderboard_end_time() &&
                          ToDateTime(state->weekly_leaderboard_end_time()) >= GameTime::Now();
    // Wins stored for a week that is over no longer count, so a new week starts from 0 even before
    // the stored state is replaced.
    const int wins = weekRuns ? state->num_weekly_wins() : 0;
    const int unlock = Manager().Tuning().weekly_wins_unlock();
    // With an unlock at 5, 3 wins leave 2 to announce, and the fifth win opens the board.
    if (wins < unlock) {
        StateSwitch.Set(Look::Wins);
        WeeklyWinsLockedLabel->SetText(
            Loc::Count("weekly_wins_locked", unlock - wins, {{"num", FormatGrouped(unlock - wins)}}));
        co_return;
    }
    const auto& active = Manager().ActiveWeeklyLeaderboard;
    const EventInstancePtr instance = active ? active->EventInstance : nullptr;
    std::shared_ptr<EventLeaderboard> board;
    if (instance && Events()) {
        board = co_await Events()->GetLeaderboardForEvent(instance);
        if (IsDestroyed()) {
            co_return;
        }
    }
    if (!instance || !board) {
        StateSwitch.Set(Look::Invalid);
        co_return;
    }
    std::vector<EventLeaderboardMember> members;
    // A board that carries the player's own entry is taken as it is; otherwise its top is joined
    // with a separate query around the player.
    if (board->Me) {
        members = board->Members;
    } else {
        // The top of the board, and the player's neighbourhood below it.
        members.assign(board->Members.begin(), board->Members.begin() + std::min(TopMembers, board->Members.size()));
        const int position = board->GetMyPosition();
        int neighbourRank = position - Neighbours;
        const std::optional<LeaderboardResults> around =
            co_await ServiceLocator::Social->Leaderboards()->QueryNeighborhood("", instance->ScoreboardName(),
                                                                               Neighbours, std::nullopt);
        // This second wait can outlast the tab as well.
        if (IsDestroyed()) {
            co_return;
        }
        if (around && !around->Records.empty()) {
            std::vector<LeaderboardRecord> records = around->Records;
            std::ranges::sort(records, SortLeaderboardRecord);
            for (auto record = records.rbegin(); record != records.rend(); ++record) {
                // Without a known position the rows get rank -1, which the cell shows as a dash.
                members.push_back({.PlayerId = record->PlayerId,
                                   .Rank = position != -1 ? neighbourRank : -1,
                                   .Score = static_cast<int>(record->Score)});
                ++neighbourRank;
            }
        }
    }
    StateSwitch.Set(Look::Leaderboard);
    _curRewardsIndex = 0;
    const auto& rewards = Manager().Tuning().weekly_rewards();
    co_await RefreshLeaderboardScroller({rewards.begin(), rewards.end()}, instance, std::move(members), type);
}

// For equal scores at places 3 and 4 the sort puts 4 before 3, and the reversed walk then yields
// 3, 4. Two records equal in both fields compare false either way, as std::ranges::sort requires.
bool DailyLeaderboardDialogTabContent::SortLeaderboardRecord(const LeaderboardRecord& a, const LeaderboardRecord& b) {
    // Lowest first, as the rows are taken from the last: ties end up in the service's order of its places.
    return a.Score != b.Score ? a.Score < b.Score : a.Position > b.Position;
}

// Takes the reward from the tier at _curRewardsIndex, so the caller has to move the index to the
// member's tier first. The profile comes from the cache alone, which is why missing ones are
// loaded before rows are built.
std::shared_ptr<DailyLeaderboardCellData>
DailyLeaderboardDialogTabContent::RowFor(const EventLeaderboardMember& member, const EventInstancePtr& instance,
                                         const std::vector<game::BaseEventReward>& rewards,
                                         game::DailyLeaderboardType type) const {
    auto row = std::make_shared<DailyLeaderboardCellData>();
    row->Type = static_cast<int>(DailyLeaderboardCellType::Row);
    row->Record = member;
    row->LoadedProfile = ServiceLocator::Social->Profiles()->GetCachedProfile(member.PlayerId);
    row->Event = instance;
    // Without tiers the row's reward stays empty.
    if (_curRewardsIndex < static_cast<int>(rewards.size())) {
        row->Reward = rewards[_curRewardsIndex];
    }
    row->DailyLeaderboardType = type;
    row->IsWeekly = !IsDaily();
    return row;
}

// Builds the rows in one of two ways. A global board is walked member by member while the tier
// index follows; any other is walked tier by tier, picking members by place. Both add up the cell
// heights, so that the list can open at the player's row. Callers reset _curRewardsIndex before
// the call.
Task<> DailyLeaderboardDialogTabContent::RefreshLeaderboardScroller(
    std::vector<game::BaseEventReward> eventRewards, EventInstancePtr eventInstance,
    std::vector<EventLeaderboardMember> leaderboardMembers, game::DailyLeaderboardType dailyLeaderboardType) {
    _cellData.clear();
    float totalHeight = 0;
    float heightAtMe = 0;
    std::vector<int64_t> missing;
    // The missing profiles are gathered first and loaded in one call, rather than with a wait for
    // each row.
    for (const EventLeaderboardMember& member : leaderboardMembers) {
        if (!ServiceLocator::Social->Profiles()->HasPlayerProfileCached(member.PlayerId)) {
            missing.push_back(member.PlayerId);
        }
    }
    if (!missing.empty()) {
        co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(std::move(missing));
        if (IsDestroyed()) {
            co_return;
        }
    }
    const int64_t me = GameState::Player->Id();
    const auto breakCell = [&] {
        auto cell = std::make_shared<DailyLeaderboardCellData>();
        cell->Type = static_cast<int>(DailyLeaderboardCellType::Break);
        _cellData.push_back(cell);
        // GetCellViewSize looks the cell up in _cellData, so it must be added before it is
        // measured, at size minus 1. Breaks count as well, or the player's offset would come out
        // too small.
        totalHeight += GetCellViewSize(static_cast<int>(_cellData.size()) - 1);
    };
    const auto addRow = [&](std::shared_ptr<DailyLeaderboardCellData> row) {
        _cellData.push_back(std::move(row));
        totalHeight += GetCellViewSize(static_cast<int>(_cellData.size()) - 1);
    };
    const int tiers = static_cast<int>(eventRewards.size());
    if (eventInstance->Configuration.Scope.IsGlobal()) {
        int last = -1;
        bool found = false;
        for (std::size_t i = 0; i < leaderboardMembers.size(); ++i) {
            const EventLeaderboardMember& member = leaderboardMembers[i];
            // Ranks 99 and 120 get a break between them, 99 and 100 do not. The starting -1 keeps
            // a break from opening the list.
            if (last != -1 && member.Rank - last >= 2) {
                breakCell();
            }
            last = member.Rank;
            // Ranks count from 0 and tiers from 1. Without tiers the rows have no reward.
            while (_curRewardsIndex < tiers - 1 && eventRewards[_curRewardsIndex].max_rank() != -1 &&
                   eventRewards[_curRewardsIndex].max_rank() < member.Rank + 1) {
                // With tiers ending at places 1, 3 and 10, rank 3 is place 4: it passes the first
                // two and stops at the third. The index halts at the last tier at the latest, so
                // it stays in range.
                ++_curRewardsIndex;
            }
            if (member.PlayerId == me) {
                _myPosition = static_cast<int>(i);
                // Read before the row is added, so it is the height of everything above the
                // player.
                heightAtMe = totalHeight;
                found = true;
            }
            addRow(RowFor(member, eventInstance, eventRewards, dailyLeaderboardType));
        }
        const EventState* myState =
            Events() && Events()->Me() ? Events()->Me()->GetEventState(eventInstance->UniqueId) : nullptr;
        // Scores are kept under "Daily" and the type's name, as in "DailyWins", for the weekly
        // board too. The default iterator is not compared, since myState is tested before it.
        const auto myScore = myState ? myState->Scores.find("Daily" + TypeName(dailyLeaderboardType))
                                     : std::map<std::string, int>::const_iterator();
        // A player who has a score but is not among the members still gets a row, set off by a
        // break at the end of the list.
        if (!found && myState && myScore != myState->Scores.end()) {
            breakCell();
            heightAtMe = totalHeight;
            const std::shared_ptr<EventLeaderboard> board = eventInstance->Leaderboard();
            auto row = RowFor({.PlayerId = me, .Rank = board ? board->GetMyPosition() : -1, .Score = myScore->second},
                              eventInstance, eventRewards, dailyLeaderboardType);
            row->LoadedProfile = ServiceLocator::Social->Profiles()->Me();
            addRow(std::move(row));
        }
    } else {
        const int count = static_cast<int>(leaderboardMembers.size());
        for (int tier = 0; tier < tiers; ++tier) {
            const game::BaseEventReward& reward = eventRewards[tier];
            // Tiers are expected in ascending order: the first one that begins past the last
            // member ends the walk.
            if (reward.min_rank() > count) {
                break;
            }
            _curRewardsIndex = tier;
            // Tier places count from 1 and the vector from 0, hence rank - 1. With 8 members, a
            // tier of 4 to 10 fills places 4 to 8; the cut at count keeps at() in range.
            for (int rank = reward.min_rank(); rank <= std::min(reward.max_rank(), count); ++rank) {
                const EventLeaderboardMember& member = leaderboardMembers.at(rank - 1);
                if (member.PlayerId == me) {
                    _myPosition = rank;
                    heightAtMe = totalHeight;
                }
                addRow(RowFor(member, eventInstance, eventRewards, dailyLeaderboardType));
            }
        }
    }
    // The share of the list above the player: 300 of 1200 opens it at 0.25. Without the player's
    // row it is 0, the top, and an empty list avoids a division by zero.
    Reload(totalHeight > 0 ? heightAtMe / totalHeight : 0);
}

void DailyLeaderboardDialogTabContent::Reload(float position) {
    if (ResultsScroller) {
        ResultsScroller->ReloadData(position);
    }
}

// An index past the list throws through at(); a type outside the enum falls past the switch to an
// empty prefab.
Prefab DailyLeaderboardDialogTabContent::GetCellViewTemplate(int dataIndex) const {
    switch (static_cast<DailyLeaderboardCellType>(_cellData.at(dataIndex)->Type)) {
    case DailyLeaderboardCellType::Break:
        return LeaderboardBreakTemplate;
    case DailyLeaderboardCellType::Row:
        return LeaderboardCellTemplate;
    case DailyLeaderboardCellType::RewardTier:
        return LeaderboardRewardTemplate;
    }
    return {};
}

float DailyLeaderboardDialogTabContent::GetCellViewSize(int dataIndex) {
    const int type = _cellData.at(dataIndex)->Type;
    // Sizes are kept by cell type: the first cell of a type is instantiated as a sample, measured
    // and destroyed at once. Cells of one type must therefore share one height.
    if (!_cellSizes.contains(type)) {
        const auto sample = GetCellViewTemplate(dataIndex).Instantiate<IScrollerCellView>(*this);
        _cellSizes[type] = sample->GetSize();
        sample->DestroyImmediate();
    }
    return _cellSizes[type];
}

Ref<ListCell> DailyLeaderboardDialogTabContent::GetCellView(RecyclingList& list, int dataIndex) {
    const auto cell = list.GetCellView<IScrollerCellView>(GetCellViewTemplate(dataIndex));
    // The list may hand back a cell that showed another row, so it is set up on every request.
    cell->Setup(_cellData.at(dataIndex));
    return cell;
}

// The source ends up as the trigger in the tabs' display stat, by way of StatSource.
Task<bool> DailyLeaderboardDialog::Display(std::string source, bool defaultDailyTab) {
    return Open({"SceneElements/MainScene/DailyLeaderboardDialog"}, {std::move(source), defaultDailyTab}, true);
}

void DailyLeaderboardDialog::Show() {
    // The tabs need their dialog before a page is displayed, since the display stat reads the
    // source from it; without one it would be empty.
    DailyTab->SetParentDialog(*this);
    WeeklyTab->SetParentDialog(*this);
    DailyTab->SetActive(false);
    WeeklyTab->SetActive(false);
    TabContainer->Init();
    // Runs after Init and goes through the button's own click, as a tap would.
    if (!Parameters().DefaultDailyTab) {
        WeeklyTabButton->OnClicked();
    }
    // Lets the next Update refresh the timers at once, whatever lastTick holds.
    _hasTicked = false;
}

void DailyLeaderboardDialog::Update() {
    const double now = Clock::Realtime();
    // After a tick at 10.0, 11.0 still waits and 11.2 ticks.
    if (_hasTicked && now - lastTick <= TickRate) {
        return;
    }
    _hasTicked = true;
    lastTick = now;
    DailyTab->RenderTimer();
    WeeklyTab->RenderTimer();
}

void DailyLeaderboardDialog::OnPlayClicked() {
    // The dialog closes first; the call that follows uses none of its members, so the start of the
    // match does not depend on it.
    Close();
    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, "daily_leaderboard",
                                                                     /*forceDuelMatch=*/false));
}

} // namespace glimmer
