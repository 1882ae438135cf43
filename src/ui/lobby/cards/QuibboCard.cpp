#include "ui/lobby/cards/QuibboCard.h"

#include "app/ServiceLocator.h"
#include "app/localization/Loc.h"
#include "common/Culture.h"
#include "common/GameTime.h"
#include "common/TimeFormat.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

constexpr char VideoSource[] = "quibbo_play_again";

Task<std::optional<QuibboOffer>> LoadOffer(QuibboCard::Place /*place*/) {
    // TODO(quibbo): the playable board's word, if it is a valid time-limited one. Without such a board the carousel
    // takes the easy one. In the list, the leaderboard variant sets OpensLeaderboard and needs no video.
    co_return std::nullopt;
}

Task<bool> WatchVideo() {
    if (!ServiceLocator::Ads->IsRewardedVideoAvailable()) {
        WrapErrors(AlertDialog::Display(Loc::alize("ad_failed_title"), Loc::alize("ad_failed_body"), {}, true));
        co_return false;
    }
    const AdPromptResult prompt{true, VideoSource};
    const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(prompt, VideoSource);
    co_return video.FinishedSuccessfully&& video.ShouldReward;
}

} // namespace

GLIMMER_SCRIPT(QuibboCard);

Task<bool> QuibboCard::HasFreeBoard() {
    // TODO(quibbo): whether the feature is unlocked and GetPlayableBoard gives a board without require_rv
    co_return false;
}

Task<> QuibboCard::UpdateUI(Place place) {
    SetActive(false);
    if (const std::optional<QuibboOffer> offer = co_await LoadOffer(place)) {
        Show(*offer);
    }
}

void QuibboCard::Show(const QuibboOffer& offer) {
    _offer = offer;
    SetActive(true);
    StreakContainer->SetActive(offer.Streak > 0);
    StreakText->SetText(FormatGrouped(offer.Streak));
    HardMode->SetActive(offer.IsHardMode);
    RvButtonSwitch->SetState(offer.NeedsVideo ? "rv" : "not");
    UnlockedStateSwitch->SetState(offer.Finished ? "waiting" : "playable");
    WaitingStateSwitch->SetState(offer.FinishedCorrectly ? "win" : "lose");
    RenderTimer();
}

void QuibboCard::Update() {
    if (_ticker.Tick()) {
        RenderTimer();
    }
}

void QuibboCard::RenderTimer() {
    if (const TimeSpan left = _offer.EndTime - GameTime::Now(); left > TimeSpan::Zero()) {
        TimerText->SetText(StringUtils::FormatTime(left, 2));
    }
}

Task<> QuibboCard::OnClicked() {
    if (_isClicking) {
        co_return;
    }
    const ScopeGuard clicking = HoldFlag(_isClicking);
    const QuibboOffer offer = _offer;
    if (offer.OpensLeaderboard) {
        co_await ServiceLocator::UI->ActiveScene->BeginShowScreenAsync(MainScene::QuibboLeaderboardViewId);
        co_return;
    }
    if (offer.NeedsVideo) {
        if (!co_await WatchVideo()) {
            co_return;
        }
    }
    // TODO(quibbo): await BeginQuibboGame(offer.BoardEtid, "lobby")
}

} // namespace glimmer
