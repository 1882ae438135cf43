/*
 * Maps the text of an achievement's action to the code that carries it out. The dispatcher
 * compares the text with the known actions and awaits the chosen one, except for Quibbo, which it
 * starts and leaves running. Tab changes finish at once, and do nothing if no lobby is active. Two
 * queries help the screens decide whether to show a button and whether to close before the action
 * runs.
 */
#include "ui/achievements/AchievementActions.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "game/ZorbickGameManager.h"
#include "game/daily/DailyChallengeManager.h"
#include "game/quibbo/QuibboManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"

#include <array>

namespace glimmer::AchievementActions {
namespace {

// Matches and the daily challenge report this source; Quibbo and the videos report the one below.
constexpr char ActionSource[] = "achievement_action";
constexpr char ViewSource[] = "achievements_view";

void OpenLobbyTab(const char* tab) {
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OpenTab(tab);
    }
}

void GoToHomeTab() {
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OnHomeButtonClicked();
    }
}

Task<> PlayMatch() {
    // The match is against a bot and not a duel, whatever the player last chose.
    co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, ActionSource,
                                                                   /*forceDuelMatch=*/false);
}

Task<> PlayDaily() {
    // Variant 0 starts the challenge directly. From variant 1 on, the calendar screen opens
    // instead, and the player starts from there.
    if (GameState::Player->GetExperimentVariant("daily_challenge_meta") < 1) {
        co_await ServiceLocator::DailyChallengeManager->PlayDailyChallenge(ActionSource);
    } else if (ServiceLocator::UI->ActiveScene) {
        ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DailyChallengeCalendarScreenViewId);
    }
}

Task<> HandleActionQuibbo() {
    // Asked again at the tap, because the button was built earlier and the word may have run out
    // or been finished since.
    if (co_await IsQuibboPlayable()) {
        co_await ServiceLocator::QuibboManager->BeginQuibboGame(ServiceLocator::QuibboManager->EasyBoardEtid(),
                                                                ViewSource);
    }
}

Task<> BeginWatchRv(std::function<void()> onVideoRewarded) {
    const VideoAdDisplayResult video =
        co_await SpawnRewardedVideo::Spawn({.ShouldShow = true, .Reason = ViewSource}, ViewSource);
    // A video that earned no reward ends the action here: no gems, no callback and no celebration.
    if (!video.ShouldReward) {
        co_return;
    }
    // The gems are paid before the callback, so a caller that refreshes its display from it
    // already sees the new balance.
    const int gems = co_await PayVideoGems(ViewSource);
    if (onVideoRewarded) {
        onVideoRewarded();
    }
    co_await IAPCelebrationDialog::Display(KnownETs::Coins, gems);
}

} // namespace

Task<bool> IsQuibboPlayable() {
    QuibboManager& quibbo = *ServiceLocator::QuibboManager;
    const std::optional<QuibboActiveBoardWord> word = co_await quibbo.GetActiveWord(quibbo.EasyBoardEtid());
    if (!word || !word->IsTimeLimited() || !word->IsValid()) {
        co_return false;
    }
    // A word without a recorded state has not been started and counts as playable. A started one
    // stays playable until it is finished.
    const game::QuibboBoardWordState* played = quibbo.TryGetBoardWordState(*word);
    co_return !played || !played->finished();
}

bool LeadsAway(const std::string& clickAction) {
    // Must be kept in step with the branches of `Run`. The achievement cells also use this list to
    // recognise an action: one that is missing here gets no general button. The video is left out
    // because it pays on the spot.
    static constexpr std::array Away{"play_match", "play_daily", "quibbo", "tiles_tab", "events_tab", "home_tab"};
    return std::ranges::find(Away, clickAction) != Away.end();
}

Task<> Run(std::string clickAction, std::function<void()> onVideoRewarded) {
    if (clickAction == "play_match") {
        co_await PlayMatch();
    } else if (clickAction == "play_daily") {
        co_await PlayDaily();
    } else if (clickAction == "watch_rv") {
        co_await BeginWatchRv(std::move(onVideoRewarded));
    } else if (clickAction == "quibbo") {
        WrapErrors(HandleActionQuibbo()); // not awaited: the next action may start at once
    } else if (clickAction == "tiles_tab") {
        OpenLobbyTab("cosmetics");
    } else if (clickAction == "events_tab") {
        OpenLobbyTab("events");
    } else if (clickAction == "home_tab") {
        GoToHomeTab();
    }
}

} // namespace glimmer::AchievementActions
