/*
 * Brings the high score and total score events into the lobby: it picks which one the carousel
 * shows, finds and hands out prizes of ended events, and drives the lobby cell and carousel card
 * that open the event screens. Prizes are handled in two steps, since FindEndedScoreEventPrizes
 * only gathers them and CollectScoreEventPrizes then runs their reward sequences. Both views look
 * up the running event during Setup and keep it for later taps. The carousel card also counts down
 * to the event's end.
 */
#include "ui/events/EventLobbyItems.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "common/ProtoContainers.h"
#include "engine/core/Clock.h"
#include "game/events/ScoreEventManager.h"
#include "player/Player.h"
#include "services/social/SocialManager.h"
#include "ui/MainScene.h"
#include "ui/events/EventScreens.h"
#include "ui/events/EventViews.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/carousel/LobbyCarouselView.h"

namespace glimmer {

GLIMMER_SCRIPT(LobbyEventCellView);
GLIMMER_SCRIPT(EventCarouselView);

// A null event opens nothing, so the click handlers can pass on whatever Setup found, including no
// running event.
void ShowScoreEventScreen(const char* screenId, std::shared_ptr<EventInstance> event) {
    if (event) {
        ServiceLocator::UI->ActiveScene->ShowScreen(screenId, BaseEventScreenView::Args{.EventInstance = event});
    }
}

std::optional<CarouselItemType> ScoreEventCarouselItem() {
    // The parameter is generic because the two managers have different types. An absent manager, a
    // locked feature and no running event all come out as null, so the choice below has one case
    // to test.
    const auto running = [](auto& manager) -> std::shared_ptr<EventInstance> {
        return manager && manager->IsFeatureUnlocked() ? manager->HasActiveLeaderboard() : nullptr;
    };
    const std::shared_ptr<EventInstance> highScore = running(ServiceLocator::HighScoreEventManager);
    const std::shared_ptr<EventInstance> totalScore = running(ServiceLocator::TotalScoreEventManager);
    if (highScore && totalScore) {
        // With both running, the one that ends sooner wins: high score ending in 2 hours beats
        // total score ending in 5. Equal end times go to total score.
        return highScore->EndsOn < totalScore->EndsOn ? CarouselItemType::HighScoreEvent
                                                      : CarouselItemType::TotalScoreEvent;
    }
    if (highScore) {
        return CarouselItemType::HighScoreEvent;
    }
    if (totalScore) {
        return CarouselItemType::TotalScoreEvent;
    }
    return std::nullopt;
}

bool HasFreeEventPlay() {
    return (ServiceLocator::HighScoreEventManager && ServiceLocator::HighScoreEventManager->HasFreePlay()) ||
           (ServiceLocator::TotalScoreEventManager && ServiceLocator::TotalScoreEventManager->HasFreePlay());
}

namespace {

ScoreEventManager* ManagerOf(bool isHighScore) {
    // The cast gives both branches the base pointer type, which the conditional needs because the
    // managers' own types differ. The result is null while that manager does not exist.
    return isHighScore ? static_cast<ScoreEventManager*>(ServiceLocator::HighScoreEventManager.Get())
                       : ServiceLocator::TotalScoreEventManager.Get();
}

/// The ended events of one kind that I played and whose prize I have not collected, their boards fetched.
Task<std::vector<ScoreEventPrize>> FindPrizes(bool isHighScore, std::vector<int64_t> eventIds) {
    std::vector<ScoreEventPrize> prizes;
    for (const int64_t eventId : eventIds) {
        const std::shared_ptr<EventInstance> event = EventViews::FindEvent(eventId);
        // The order of the tests matters: a board is fetched only for an event that is known and
        // over. A failed fetch skips that event and the search goes on.
        if (!event || !event->HasEnded() || !co_await EventViews::FetchLeaderboard(event)) {
            continue;
        }
        // Looked up after the wait and used before the next one, so the raw pointer is not held
        // while the coroutine is suspended. If the manager is gone, the prizes found so far are
        // still returned.
        const ScoreEventManager* const manager = ManagerOf(isHighScore);
        if (!manager) {
            break;
        }
        if (const ScoreEventReward reward = manager->GetRewardForEvent(*event); reward.RewardTier) {
            prizes.push_back({event, reward.RewardedRank, *reward.RewardTier, isHighScore});
        }
    }
    co_return prizes;
}

} // namespace

Task<std::vector<ScoreEventPrize>> FindEndedScoreEventPrizes() {
    const game::Player& record = GameState::Player->Record();
    // Both lists of ids are copied before the first wait, so the searches do not depend on the
    // player's record staying unchanged while boards are fetched.
    const std::vector<int64_t> highScoreEvents = SortedKeys(record.event_high_score_states());
    const std::vector<int64_t> totalScoreEvents = SortedKeys(record.event_total_score_states());
    std::vector<ScoreEventPrize> prizes = co_await FindPrizes(/*isHighScore=*/true, highScoreEvents);
    std::ranges::move(co_await FindPrizes(/*isHighScore=*/false, totalScoreEvents), std::back_inserter(prizes));
    co_return prizes;
}

Task<> CollectScoreEventPrizes(std::vector<ScoreEventPrize> prizes) {
    // Sequences run one after another, each starting when the one before has finished. The manager
    // is looked up again for each prize, and a prize whose manager is absent is passed over.
    for (const ScoreEventPrize& prize : prizes) {
        if (ScoreEventManager* const manager = ManagerOf(prize.IsHighScore)) {
            co_await manager->TriggerRewardSequence(prize.Event, prize.Rank, prize.Reward);
        }
    }
}

void LobbyEventCellView::Setup(std::shared_ptr<BaseScrollerCellData> row) {
    BaseScrollerCellView::Setup(std::move(row));
    // The base class sets Data from the row. Without it there is no kind to choose by, so the look
    // and the event stay as they were.
    if (!Data) {
        return;
    }
    if (Data->Kind() == LobbyCellType::TotalScoreEvent) {
        StateSwitch.Set(EventCardLook::TotalScore);
        _eventInstance = ServiceLocator::TotalScoreEventManager->HasActiveLeaderboard();
    } else if (Data->Kind() == LobbyCellType::HighScoreEvent) {
        StateSwitch.Set(EventCardLook::HighScore);
        _eventInstance = ServiceLocator::HighScoreEventManager->HasActiveLeaderboard();
    }
}

void LobbyEventCellView::OnPlayHighScoreClicked() {
    ShowScoreEventScreen(MainScene::HighScoreEventScreenViewId, _eventInstance);
}

void LobbyEventCellView::OnPlayTotalScoreClicked() {
    ShowScoreEventScreen(MainScene::TotalScoreEventScreenViewId, _eventInstance);
}

void EventCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> item) {
    CarouselScrollerItem::Setup(std::move(item));
    if (!Data) {
        return;
    }
    const auto kind = static_cast<CarouselItemType>(Data->Type);
    if (kind == CarouselItemType::TotalScoreEvent) {
        StateSwitch.Set(EventCardLook::TotalScore);
        _eventInstance = ServiceLocator::TotalScoreEventManager->HasActiveLeaderboard();
    } else if (kind == CarouselItemType::HighScoreEvent) {
        StateSwitch.Set(EventCardLook::HighScore);
        _eventInstance = ServiceLocator::HighScoreEventManager->HasActiveLeaderboard();
    }
    // Forgetting the last text makes the labels due again for the new event. Update still keeps to
    // its tick, so on a reused card the new time may appear at the next tick instead of at once.
    _timerText.Forget();
    Update();
}

void EventCarouselView::Update() {
    // A negative _lastTick means no tick has happened yet, so the first call refreshes
    // immediately.
    if (_lastTick < 0 || Clock::Realtime() > _lastTick + TickSeconds) {
        _lastTick = Clock::Realtime();
        RefreshTimer();
    }
}

void EventCarouselView::RefreshTimer() {
    const TimeSpan left = _eventInstance ? _eventInstance->EndsOn - GameTime::Now() : TimeSpan::Zero();
    // Without an event the labels are emptied, and the remembered text is dropped so that a later
    // event writes its time afresh. With one, the labels are left alone until their text is due.
    if (!_eventInstance) {
        _timerText.Forget();
    } else if (!_timerText.IsDue(left)) {
        return;
    }
    const std::string text = _eventInstance ? StringUtils::FormatTime(left, 2) : std::string();
    for (TextLabel* label : TimerText) {
        label->SetText(text);
    }
}

void EventCarouselView::OnPlayHighScoreClicked() {
    ShowScoreEventScreen(MainScene::HighScoreEventScreenViewId, _eventInstance);
}

void EventCarouselView::OnPlayTotalScoreClicked() {
    ShowScoreEventScreen(MainScene::TotalScoreEventScreenViewId, _eventInstance);
}

} // namespace glimmer
