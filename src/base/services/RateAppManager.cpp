#include "base/services/RateAppManager.h"

#include "base/Environment.h"
#include "base/GameState.h"
#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "commands/account/InterstitialCommands.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "platform/StoreReview.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"RateAppManager"};

Task<> RunReviewFlow() {
    const ReviewRequest request = co_await StoreReview::Current().RequestReviewFlow();
    if (!request.Error.empty()) {
        Log.Error("Android Review Flow failed, error={}", request.Error);
        co_return;
    }
    co_await StoreReview::Current().LaunchReviewFlow(request.ReviewInfo);
}

} // namespace

Task<RateAppResult> BaseRateAppManager::PromptForRating() {
    const int version = Environment::Current->RateAppVersion();
    if (GameState::Player->GetFlag(Player::Flag_RateApp, -1) > version) {
        co_return RateAppResult::DidNotPrompt;
    }
    // Saved as it is shown, so that a crash while it shows does not bring it back at once.
    WrapErrors(EnqueueAndSave(RecordForcedInterstitialViewedCommand::Create(
        {.PlacementId = "RateApp", .EntityTemplateId = KnownETs::FeatureRateApp})));
    if (!co_await ServiceLocator::Presenter->AskForRating()) {
        co_return RateAppResult::SoftSkip;
    }
    // Saved before the store's review opens, so that a crash a moment later does not ask the player again.
    co_await EnqueueAndSave(
        SetFlagCommand::Create({.FlagName = Player::Flag_RateApp, .FlagValue = WrappingAdd(version, 1)}));
    NativePromptForRating();
    co_return RateAppResult::SoftAccept;
}

void AndroidRateAppManager::NativePromptForRating() {
    WrapErrors(RunReviewFlow());
}

void EditorRateAppManager::NativePromptForRating() {
    WrapErrors(ServiceLocator::Presenter->Alert("Editor Rate App", "Native Prompt!"));
}

} // namespace glimmer
