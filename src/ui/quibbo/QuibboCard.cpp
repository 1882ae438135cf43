/*
 * Shows the current word of the word game on a lobby card, in the list or in the carousel, and
 * starts it at a tap. LoadOffer gathers the state of the word into a QuibboOffer, Show draws it
 * and keeps it in _offer, and both the countdown and the tap work from that kept copy. Once the
 * word's end time has passed, Update loads the next one. The flags _isLoading and _isClicking are
 * held across the awaits, so that Update and the taps do not start the same work twice.
 */
#include "ui/quibbo/QuibboCard.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "game/quibbo/QuibboManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AdReward.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/carousel/CarouselScroller.h"
#include "ui/lobby/list/LobbyRows.h"

namespace glimmer {
namespace {

constexpr char VideoSource[] = "quibbo_play_again";

// Nullopt means that the card has nothing to show and hides. The list needs a playable board,
// whereas the carousel falls back to the easy board when there is none.
Task<std::optional<QuibboOffer>> LoadOffer(QuibboCard::Place place) {
    const auto quibbo = ServiceLocator::QuibboManager.Shared();
    const bool isInList = place == QuibboCard::Place::List;
    const auto board = co_await quibbo->GetPlayableBoard();
    if (!board && isInList) {
        co_return std::nullopt;
    }
    const int boardEtid = board ? quibbo->GetGameBoardEtid(*board) : quibbo->EasyBoardEtid();
    const auto word = co_await quibbo->GetActiveWord(boardEtid);
    // The card counts down to the end of the word's period, so a word without a time limit has no
    // place on it.
    if (!word || !word->IsTimeLimited() || !word->IsValid()) {
        co_return std::nullopt;
    }
    // May be null when nothing is recorded for the word, which is why the fields below test it
    // before each read.
    const game::QuibboBoardWordState* state = quibbo->TryGetBoardWordState(*word);
    const int streak = GameState::Player->Record().quibbo_streak_state().current_streak();
    // The row that leads to the leaderboard plays nothing itself, so it asks for no video either.
    const bool opensLeaderboard = isInList && quibbo->IsLeaderboardVariant();
    // A video is asked for only while the board requires one and the word has no start time yet: a
    // word that was already started opens again without a video. The carousel's fallback to the
    // easy board has no board record and so never asks. With streaks turned off the streak is 0,
    // which makes Show hide its container.
    co_return QuibboOffer{
        .BoardEtid = boardEtid,
        .EndTime = word->period->endTime,
        .IsHardMode = quibbo->IsHardMode(boardEtid),
        .NeedsVideo = !opensLeaderboard && board && board->require_rv() && !(state && state->has_last_start_time()),
        .Finished = state && state->finished(),
        .FinishedCorrectly = state && state->finishedcorrectly(),
        .Streak = quibbo->IsStreakEnabled() ? streak : 0,
        .OpensLeaderboard = opensLeaderboard,
    };
}

// True only when the video ran to its end and also earns the reward. When no video is ready, the
// check itself tells the player, so the caller can simply stop.
Task<bool> WatchVideo() {
    if (!IsVideoReadyElseSaySo()) {
        co_return false;
    }
    const AdPromptResult prompt{true, VideoSource};
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(prompt, VideoSource);
    AlertIfVideoBrokeOff(video);
    co_return video.FinishedSuccessfully&& video.ShouldReward;
}

/// The card's row of the lobby's list.
class LobbyQuibboCellView final : public BaseScrollerCellView<LobbyCellData> {
    void Setup(std::shared_ptr<BaseScrollerCellData> row) override {
        BaseScrollerCellView::Setup(std::move(row));
        // Not awaited: the row is set up at once and its card appears when the offer has loaded.
        WrapErrors(Card->UpdateUI(QuibboCard::Place::List));
    }

    Element<QuibboCard> Card{this, "card"};
};

/// The card's item of the lobby's carousel.
class QuibboCarouselView final : public CarouselScrollerItem {
    void Setup(std::shared_ptr<BaseScrollerCellData> item) override {
        CarouselScrollerItem::Setup(std::move(item));
        WrapErrors(Card->UpdateUI(QuibboCard::Place::Carousel));
    }

    Element<QuibboCard> Card{this, "card"};
};

} // namespace

GLIMMER_SCRIPT(LobbyQuibboCellView);
GLIMMER_SCRIPT(QuibboCarouselView);

GLIMMER_SCRIPT(QuibboCard);

// The place is kept for later reloads, which have to follow the same list or carousel rules. The
// card hides first, so that an earlier word does not stay in view while the new one loads.
Task<> QuibboCard::UpdateUI(Place place) {
    _place = place;
    SetActive(false);
    co_await ShowCurrentWord();
}

Task<> QuibboCard::ShowCurrentWord() {
    // Held until the coroutine ends, also across the await. Meanwhile Update starts no second load
    // and a tap does nothing.
    const ScopeGuard loading = HoldFlag(_isLoading);
    if (const std::optional<QuibboOffer> offer = co_await LoadOffer(_place)) {
        Show(*offer);
    } else {
        // _offer keeps its last value here; only Show replaces it.
        SetActive(false);
    }
}

void QuibboCard::Show(const QuibboOffer& offer) {
    _offer = offer;
    // Has to come before RenderTimer below, so that the new word's time is written whatever the
    // timer showed for the last word.
    _timerText.Forget();
    SetActive(true);
    StreakContainer->SetActive(offer.Streak > 0);
    StreakText->SetText(FormatGrouped(offer.Streak));
    HardMode->SetActive(offer.IsHardMode);
    RvButtonSwitch.Set(offer.NeedsVideo ? Price::Video : Price::Free);
    UnlockedStateSwitch.Set(offer.Finished ? Today::Waiting : Today::Playable);
    // An unplayed word counts as Lost here, which does not matter as long as the switch above
    // stands on Playable.
    WaitingStateSwitch.Set(offer.FinishedCorrectly ? Outcome::Won : Outcome::Lost);
    RenderTimer();
}

void QuibboCard::Update() {
    if (!_ticker.Tick()) {
        return;
    }
    // The word that it showed has ended: the card goes on to the next word, or goes, rather than count down no more.
    if (_offer.BoardEtid != 0 && !_isLoading && GameTime::Now() >= _offer.EndTime && _reloadedAt != _offer.EndTime) {
        // Remembers the end time that caused the reload, so each end causes one only. If the same
        // word comes back, or nothing does, the card does not load again on every tick; a word
        // with a later end reloads in its turn.
        _reloadedAt = _offer.EndTime;
        WrapErrors(ShowCurrentWord());
        return;
    }
    RenderTimer();
}

// Once the end has passed the label keeps its last text, so it never shows a negative time.
void QuibboCard::RenderTimer() {
    if (const TimeSpan left = _offer.EndTime - GameTime::Now(); left > TimeSpan::Zero() && _timerText.IsDue(left)) {
        TimerText->SetText(StringUtils::FormatTime(left, 2));
    }
}

// A second tap while the first is still at work, for example during the video, is dropped.
Task<> QuibboCard::OnClicked() {
    if (_isClicking) {
        co_return;
    }
    const ScopeGuard clicking = HoldFlag(_isClicking);
    // Asked at the tap: a word that has ended leads to nothing, neither its price nor its board; the card shows the
    // next word, which the next tap plays at its own price.
    if (_isLoading || GameTime::Now() >= _offer.EndTime) {
        // With a load already running there is nothing to start, and the tap is simply used up.
        if (!_isLoading) {
            co_await ShowCurrentWord();
        }
        co_return;
    }
    // A copy, because Update may load the next word into _offer while the video plays. The tap
    // then still starts the board that it was made for.
    const QuibboOffer offer = _offer;
    if (offer.OpensLeaderboard) {
        co_await ServiceLocator::UI->ActiveScene->BeginShowScreenAsync(MainScene::QuibboLeaderboardViewId);
        co_return;
    }
    if (offer.NeedsVideo) {
        // A video that was not ready, broke off or earned nothing ends the tap here, before the
        // word is started.
        if (!co_await WatchVideo()) {
            co_return;
        }
        co_await ServiceLocator::QuibboManager->StartPaidWord(offer.BoardEtid);
    }
    co_await ServiceLocator::QuibboManager->BeginQuibboGame(offer.BoardEtid, "lobby");
}

} // namespace glimmer
