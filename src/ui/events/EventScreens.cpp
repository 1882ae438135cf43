/*
 * Runs the two solo score event screens, from fetching the board to playing and collecting the
 * prize. OnShowing starts Render, which fetches the leaderboard and then shows either the prize
 * bands or, once the player has a score, the standings that BuildResults lays out. The shared
 * screen knows no event kind: ScoreEventScreenView gets its manager, player states and commands
 * from a Kind struct. When the base class's clock finds the event over, it calls ClaimAsync, which
 * collects and then renders again. Much of this runs in coroutines, so state such as
 * _eventInstance can change across an await.
 */
#include "ui/events/EventScreens.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/events/ScoreEventCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "game/events/ScoreEventManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SkipItSpending.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AdReward.h"
#include "ui/events/EventViews.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/shop/TicketPurchaseDialog.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {
namespace {

// Matches the three podium cell types below; a higher value would give further places the
// third-place row.
constexpr int LastPodiumPlace = 3;
constexpr auto EventsTab = "events";

// Looks at max_rank alone, so 0 or a negative rank passes too; BuildResults rejects those before
// it indexes the members.
bool IsPodium(const game::BaseEventReward& reward) {
    return reward.max_rank() <= LastPodiumPlace;
}

// Meant for bands that passed IsPodium: whatever is not first or second becomes third.
int PodiumCellType(const game::BaseEventReward& reward) {
    using Type = BaseEventScreenView::CellType;
    return reward.max_rank() == 1   ? Type::LeaderboardPlayerFirst
           : reward.max_rank() == 2 ? Type::LeaderboardPlayerSecond
                                    : Type::LeaderboardPlayerThird;
}

} // namespace

GLIMMER_SCRIPT(EventHighScoreResultHeaderCellView);
GLIMMER_SCRIPT(EventHighScoreResultLeaderboardCellView);
GLIMMER_SCRIPT(EventTotalScoreResultHeaderCellView);
GLIMMER_SCRIPT(EventTotalScoreResultLeaderboardCellView);

// The standings

BaseEventScreenView::Results BaseEventScreenView::BuildResults(const std::vector<game::BaseEventReward>& rewards,
                                                               const std::vector<EventLeaderboardMember>& members,
                                                               const std::shared_ptr<EventInstance>& event,
                                                               int64_t myId,
                                                               const std::function<float(int type)>& rowSize) {
    // Walks the bands in the order given and turns them into rows. With bands 1, 2, 3 and 4 to 10
    // and a board of 12, it yields three podium rows, a header, places 4 to 10, a header without a
    // reward, and places 11 and 12: 14 rows. With a board of 5 it stops after place 5 and yields 6
    // rows.
    const int count = static_cast<int>(members.size());
    Results results;
    float totalHeight = 0;
    std::optional<float> heightAtMe;
    const Ref<ProfileManager> profiles = ServiceLocator::Social ? ServiceLocator::Social->Profiles() : nullptr;

    // My offset is taken before my own row's height is added, so it marks the top of that row.
    // With ten rows of height 100 and mine the fourth, it is 300 of 1000, and ScrollTo becomes
    // 0.3. Heights come from rowSize, so a type not yet measured would shift the result.
    const auto addRow = [&](std::shared_ptr<BaseScrollerCellData> row, const EventLeaderboardMember* member) {
        if (member && member->PlayerId == myId && !heightAtMe) {
            heightAtMe = totalHeight;
        }
        totalHeight += rowSize(row->Type);
        results.Rows.push_back(std::move(row));
    };
    // Places count from 1 and members from 0, hence place - 1. The callers keep place within the
    // board, as at() throws outside it.
    const auto memberRow = [&](int place, int type, std::optional<game::BaseEventReward> reward) {
        auto row = std::make_shared<EventHighScoreResultLeaderboardCellData>();
        row->Type = type;
        row->Reward = std::move(reward);
        row->LeaderboardCellData = std::make_shared<EventLeaderboardCellData>();
        row->LeaderboardCellData->Record = members.at(place - 1);
        // A profile that is not cached stays null here; RefreshLeaderboardScroller loads the
        // missing ones before it builds the rows.
        row->LeaderboardCellData->LoadedProfile =
            profiles ? profiles->GetCachedProfile(members.at(place - 1).PlayerId) : nullptr;
        row->LeaderboardCellData->Event = event;
        addRow(row, &members.at(place - 1));
    };
    const auto header = [&](std::optional<game::BaseEventReward> reward) {
        auto row = std::make_shared<EventHighScoreResultHeaderCellData>();
        row->Type = CellType::RewardTierHeader;
        row->Reward = std::move(reward);
        addRow(row, nullptr);
    };

    // Every place of the board is listed, the last one too, which may be mine.
    int lastListed = -1;
    for (const game::BaseEventReward& reward : rewards) {
        if (IsPodium(reward)) {
            // Leaves the loop rather than skipping the band, which relies on bands sorted from
            // first place down: once one starts beyond the board, so do those after it.
            if (reward.max_rank() > count || reward.max_rank() < 1) {
                break;
            }
            memberRow(reward.max_rank(), PodiumCellType(reward), reward);
            continue;
        }
        if (reward.min_rank() > count || reward.min_rank() < 1) {
            break;
        }
        header(reward);
        // A band may reach past the end of the board: for 4 to 10 with 6 members, it lists 4, 5
        // and 6.
        for (int place = reward.min_rank(); place <= reward.max_rank() && place <= count; ++place) {
            memberRow(place, CellType::LeaderboardPlayer, std::nullopt);
            lastListed = place;
        }
    }
    // Places remain below the last range, so they follow under a header without a reward, which
    // the header cell shows as its label for the others.
    if (lastListed >= 1 && lastListed < count) {
        header(std::nullopt);
        for (int place = lastListed + 1; place <= count; ++place) {
            memberRow(place, CellType::LeaderboardPlayer, std::nullopt);
        }
    }
    // An empty list has no height to divide: it starts at the top.
    results.ScrollTo = heightAtMe && totalHeight > 0 ? *heightAtMe / totalHeight : 0;
    return results;
}

// The screen

Task<> BaseEventScreenView::Setup(std::any args) {
    // The pointer form of any_cast gives null for arguments of another type instead of throwing.
    // The copy is taken before args is moved on to the base class.
    const Args* const given = std::any_cast<Args>(&args);
    _screenArgs = given ? std::optional(*given) : std::nullopt;
    co_await ScreenView::Setup(std::move(args));
}

// Hides the bands first, because Render waits for the board before it fills them, and bands from
// an earlier showing would stay visible meanwhile.
void BaseEventScreenView::OnShowing(bool /*back*/) {
    for (BaseEventRewardTier* band : RewardBandScrollItem) {
        band->SetActive(false);
    }
    WrapErrors(Render());
}

std::string BaseEventScreenView::LobbyTab() const {
    return EventsTab;
}

Task<> BaseEventScreenView::Render() {
    // Released on every way out, so that a failed request never leaves the screen blocked.
    LoadingOverlay overlay;
    co_await overlay.Shown();
    TicketResourceWidget->Init(KnownETs::ResourceEventTicket);
    // Reset on each render, since the screen can be shown again with another event: _isShowing
    // lets the clock tick, and clearing _isOver lets it notice the end anew.
    _isShowing = true;
    _eventInstance = _screenArgs ? _screenArgs->EventInstance : nullptr;
    _isOver = false;
    if (_eventInstance) {
        co_await EventViews::FetchLeaderboard(_eventInstance);
    }
    const std::shared_ptr<EventLeaderboard> board = _eventInstance ? _eventInstance->Leaderboard() : nullptr;
    // A board entry with a score of 0 does not count, so such a player still sees the prize bands.
    const bool hasScore = board && board->Me && board->Me->Score > 0;
    StateSwitch.Set(hasScore ? Screen::Results : Screen::Rewards);
    if (TitleLabel && _eventInstance) {
        TitleLabel->SetText(EventViews::FullName(*_eventInstance));
    }
    for (TextLabel* label : TicketCostLabel) {
        label->SetText(FormatGrouped(GetTicketCost()));
    }
    RenderPlayButton(hasScore);

    const std::vector<game::BaseEventReward> rewards = GetEventRewards();
    if (hasScore) {
        ResultsScroller->SetSource(this);
        for (const int type :
             {CellType::RewardTierHeader, CellType::LeaderboardPlayer, CellType::LeaderboardPlayerFirst,
              CellType::LeaderboardPlayerSecond, CellType::LeaderboardPlayerThird}) {
            // Must come before the scroller is refreshed, as RowSize gives 0 for a type that has
            // not been measured.
            InitTemplate(type);
        }
        // Not awaited, so loading the players' profiles does not hold up the clock or the removal
        // of the overlay.
        WrapErrors(RefreshLeaderboardScroller(rewards));
    } else {
        // Bands beyond the number of rewards are hidden: with 8 bands and 5 rewards, indexes 0 to
        // 4 are filled and 5 to 7 switched off.
        for (int index = 0; BaseEventRewardTier * band : RewardBandScrollItem) {
            band->SetActive(index < std::ssize(rewards));
            if (index < std::ssize(rewards)) {
                band->Setup(rewards[index]);
            }
            ++index;
        }
    }
    // Comes after RenderPlayButton, because for an event that is over it sets the button to Ended
    // and starts the claim.
    RestartClock();
    co_await overlay.Hide();
}

// Takes the rewards by value: Render does not wait for this coroutine, so a reference to its local
// vector could dangle after the await.
Task<> BaseEventScreenView::RefreshLeaderboardScroller(std::vector<game::BaseEventReward> eventRewards) {
    _cellData.clear();
    std::shared_ptr<EventLeaderboard> board = _eventInstance ? _eventInstance->Leaderboard() : nullptr;
    if (!board) {
        co_return;
    }
    std::vector<int64_t> missing;
    const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
    for (const EventLeaderboardMember& member : board->Members) {
        if (!profiles->HasPlayerProfileCached(member.PlayerId)) {
            missing.push_back(member.PlayerId);
        }
    }
    // Asks for the missing profiles in one request, and skips the wait when the cache has them
    // all.
    if (!missing.empty()) {
        co_await profiles->LoadPlayerProfiles(missing);
    }
    // Read again, since the event, its board or the scroller may have changed or gone while the
    // profiles were loading.
    board = _eventInstance ? _eventInstance->Leaderboard() : nullptr;
    if (!board || !ResultsScroller) {
        co_return;
    }
    Results results = BuildResults(eventRewards, board->Members, _eventInstance, GameState::Player->Id(),
                                   [this](int type) { return RowSize(type); });
    // The rows must be in place before ReloadData, because the list gets its count, sizes and
    // cells from _cellData through this screen.
    _cellData = std::move(results.Rows);
    ResultsScroller->ReloadData(results.ScrollTo);
}

// A template has no size until there is a copy of it.
const Prefab* BaseEventScreenView::TemplateOf(int type) const {
    // The pointers refer to members of this screen and are valid as long as it is. A null result
    // makes GetCellView log an error and return no cell.
    switch (type) {
    case CellType::RewardTierHeader:
        return &ResultHeaderTemplate;
    case CellType::LeaderboardPlayer:
        return &LeaderboardCellTemplate;
    case CellType::LeaderboardPlayerFirst:
        return &Leaderboard1CellTemplate;
    case CellType::LeaderboardPlayerSecond:
        return &Leaderboard2CellTemplate;
    case CellType::LeaderboardPlayerThird:
        return &Leaderboard3CellTemplate;
    default:
        return nullptr;
    }
}

// The two kinds

struct HighScoreEventKind {
    static constexpr ScoreEventKind Traits{
        .LocalMatchId = "high_score_event",
        .ViewAction = StatsAction::high_score_event_view,
        .PlayAction = StatsAction::high_score_event_play,
        .VideoPlacement = "high_score_event",
    };
    static HighScoreEventManager& Manager() { return *ServiceLocator::HighScoreEventManager; }
    static const auto& States() { return GameState::Player->Record().event_high_score_states(); }
    static Task<> Play(std::string source, int64_t eventId, bool isRv) {
        return Manager().PlayHighScoreEvent(std::move(source), eventId, isRv);
    }
    static game::PlayerCommand Collect(int64_t eventId, int rank) {
        return EventHighScoreCollectCommand::Create({.EventId = eventId, .Rank = rank});
    }
};

// Offers the same member names as HighScoreEventKind, because ScoreEventScreenView calls them by
// name on its Kind. A member that the template comes to need has to be added to both structs.
struct TotalScoreEventKind {
    static constexpr ScoreEventKind Traits{
        .LocalMatchId = "total_score_event",
        .ViewAction = StatsAction::total_score_event_view,
        .PlayAction = StatsAction::total_score_event_play,
        .VideoPlacement = "total_score_event",
    };
    static TotalScoreEventManager& Manager() { return *ServiceLocator::TotalScoreEventManager; }
    static const auto& States() { return GameState::Player->Record().event_total_score_states(); }
    static Task<> Play(std::string source, int64_t eventId, bool isRv) {
        return Manager().PlayTotalScoreEvent(std::move(source), eventId, isRv);
    }
    static game::PlayerCommand Collect(int64_t eventId, int rank) {
        return EventTotalScoreCollectCommand::Create({.EventId = eventId, .Rank = rank});
    }
};

template <class Kind>
void ScoreEventScreenView<Kind>::OnShowing(bool /*back*/) {
    BaseEventScreenView::OnShowing(false);
    Stats::Count(Kind::Traits.ViewAction);
}

template <class Kind>
int ScoreEventScreenView<Kind>::GetTicketCost() const {
    return Kind::Manager().TicketCost();
}

// Free while the player has no score and has used fewer tries than the manager allows; a missing
// state counts as 0 tries. With one free try, 0 tries is free and 1 is not. A score ends the free
// tries even if some are left.
template <class Kind>
bool ScoreEventScreenView<Kind>::IsFreePlay(bool hasScore) const {
    if (hasScore || !Event()) {
        return false;
    }
    const auto* const state = FindOrNull(Kind::States(), Event()->UniqueId);
    return (state ? state->num_tries() : 0) < Kind::Manager().NumFreeTries();
}

// One video game per event: a missing state or a num_rv of 0 allows it. While a free game is
// available the video is not offered, so the free one is used first.
template <class Kind>
bool ScoreEventScreenView<Kind>::IsRvPlay(bool freePlay) const {
    if (freePlay || !Event()) {
        return false;
    }
    const auto* const state = FindOrNull(Kind::States(), Event()->UniqueId);
    return !state || state->num_rv() == 0;
}

template <class Kind>
std::vector<game::BaseEventReward> ScoreEventScreenView<Kind>::GetEventRewards() const {
    const auto& rewards = Kind::Manager().Rewards();
    return {rewards.begin(), rewards.end()};
}

template <class Kind>
void ScoreEventScreenView<Kind>::OnPlayFree() {
    if (Event()) {
        Stats::Count(Kind::Traits.PlayAction, StatsProp::entry, "free");
        WrapErrors(Kind::Play("event_screen", Event()->UniqueId, false));
    }
}

// Holding exactly the cost is enough: at a cost of 5, 5 tickets play and 4 open the purchase
// dialog. After the dialog the player has to tap again, as this returns without playing. No
// tickets are deducted here.
template <class Kind>
void ScoreEventScreenView<Kind>::OnPlayTicket() {
    if (!Event()) {
        return;
    }
    const int tickets = GameState::Player->GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now(), true);
    if (tickets < GetTicketCost()) {
        WrapErrors(TicketPurchaseDialog::Display());
        return;
    }
    Stats::Count(Kind::Traits.PlayAction, StatsProp::entry, "ticket");
    WrapErrors(Kind::Play("event_screen_ticket", Event()->UniqueId, false));
}

template <class Kind>
Task<> ScoreEventScreenView<Kind>::PlayRvAsync() {
    // The button shows whether or not a video is ready. A Skip-It that it shows pays without one; with neither, it
    // says so rather than do nothing.
    if (!SpawnRewardedVideo::WouldSpendSkipIt() && !IsVideoReadyElseSaySo()) {
        co_return;
    }
    // Held in a local so that the game started after the video is for the event that was tapped,
    // even if the screen has since been rendered with another.
    const std::shared_ptr<EventInstance> event = Event();
    const VideoAdDisplayResult video =
        co_await SpawnRewardedVideo::Spawn({true, Kind::Traits.VideoPlacement}, Kind::Traits.VideoPlacement,
                                           std::nullopt, SpawnRewardedVideo::NoAmount, /*tryUseSkipIts=*/true);
    // A video that earns no reward starts no game and is not counted as a play.
    if (video.ShouldReward && event) {
        Stats::Count(Kind::Traits.PlayAction, StatsProp::entry, "RV");
        co_await Kind::Play("event_screen", event->UniqueId, true);
    }
}

template <class Kind>
Task<> ScoreEventScreenView<Kind>::ClaimAsync() {
    const std::shared_ptr<EventInstance> event = Event();
    // Without a state there is nothing to collect. This return also ends the cycle with Render,
    // whose RestartClock calls ClaimAsync again for an event that is over.
    if (!event || !Kind::States().contains(event->UniqueId)) {
        co_return;
    }
    const ScoreEventReward reward = Kind::Manager().GetRewardForEvent(*event);
    // With a prize, the manager runs the reward sequence. Without one, the collect command is
    // still sent, with rank -1 in place of a real place.
    if (reward.RewardTier) {
        co_await Kind::Manager().TriggerRewardSequence(event, reward.RewardedRank, reward.RewardTier);
    } else {
        co_await Enqueue(Kind::Collect(event->UniqueId, -1));
    }
    WrapErrors(Render());
}

// The template's bodies are in this source file, so both kinds are instantiated explicitly here,
// after the Kind structs are complete. A further kind needs its own line.
template class ScoreEventScreenView<HighScoreEventKind>;
template class ScoreEventScreenView<TotalScoreEventKind>;

GLIMMER_SCRIPT(HighScoreEventScreenView);
GLIMMER_SCRIPT(TotalScoreEventScreenView);

} // namespace glimmer
