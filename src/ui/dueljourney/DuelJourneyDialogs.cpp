#include "ui/dueljourney/DuelJourneyDialogs.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/dueljourney/DuelJourneyCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/animation/Animator.h"
#include "engine/core/ScopeGuard.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SkipItSpending.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dueljourney/DuelJourneyView.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/shop/ShopDialog.h"
#include "ui/widgets/profile/DuelJourneyBoss.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {
namespace {

constexpr char OutOfLivesSource[] = "duel_journey_out_of_lives";

DuelJourneyManager& Journey() {
    return *ServiceLocator::DuelJourney;
}

/// A copy of the heart template beside it for each life, full while the life is left.
std::vector<Ref<GameObject>> MakeHearts(GameObject& heartTemplate, const Prefab& prefab, int total, int left) {
    std::vector<Ref<GameObject>> hearts;
    GameObject& parent = *heartTemplate.Parent();
    for (int i = 0; i < total; ++i) {
        const Ref<GameObject> heart = prefab.Instantiate(parent);
        if (!heart) {
            continue;
        }
        SetHeart(*heart, i < left);
        heart->SetActive(true);
        hearts.push_back(heart);
    }
    heartTemplate.SetActive(false);
    return hearts;
}

} // namespace

GLIMMER_SCRIPT(DuelJourneyConceedMatchDialog);
GLIMMER_SCRIPT(DuelJourneyOutOfLivesDialog);
GLIMMER_SCRIPT(DuelJourneyReminderDialog);
GLIMMER_SCRIPT(DuelJourneyTutorialDialog);
GLIMMER_SCRIPT(DuelJourneyFtueDialog);

// Conceding

Task<bool> DuelJourneyConceedMatchDialog::Display() {
    return Open({"UI/DuelJourney/DuelJourneyConceedMatchDialog"});
}

void DuelJourneyConceedMatchDialog::Show() {
    if (!LifeHeartTemplate || !_heartPrefab) {
        return;
    }
    const game::DuelJourneyLocalState state = Journey().GetState();
    const std::vector<Ref<GameObject>> hearts =
        MakeHearts(*LifeHeartTemplate, _heartPrefab, state.lives_total(), state.lives_left());
    for (int i = 0; i < static_cast<int>(hearts.size()); ++i) {
        // Only the heart that is about to break beats.
        if (const Ref<Animator> beat = hearts[i]->GetComponentInChildren<Animator>()) {
            if (i == state.lives_left() - 1) {
                beat->Play();
            } else {
                beat->Stop();
            }
        }
    }
}

void DuelJourneyConceedMatchDialog::OnEscapePressed() {
    OnCloseClicked();
}

void DuelJourneyConceedMatchDialog::OnResumeClicked() {
    if (!_isBusy) {
        CloseWith(false);
    }
}

Task<> DuelJourneyConceedMatchDialog::OnConceedClicked() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    co_await Journey().HandleMatchComplete(/*playerWon=*/false, /*draw=*/false);
    CloseWith(true);
}

// Out of lives

Task<bool> DuelJourneyOutOfLivesDialog::Display() {
    return Open({"UI/DuelJourney/DuelJourneyOutOfLivesDialog"});
}

void DuelJourneyOutOfLivesDialog::Show() {
    CoinWidget->Init(KnownETs::Coins);
    const std::string cost = FormatGrouped(Journey().GetReviveCost());
    for (TextLabel* label : CoinCostLabel) {
        label->SetText(cost);
    }
    MakeHearts(*HeartTemplate, _heartPrefab, Journey().GetTotalLives(), 0);
    const bool offersVideo = ServiceLocator::Ads && ServiceLocator::Ads->IsRewardedVideoAvailable() &&
                             GameState::Player->GetTotalLifetimeSpendCents() < 1;
    RvButtonContainer->SetActive(offersVideo);
    PlayButtonContainer->SetActive(!offersVideo);
}

void DuelJourneyOutOfLivesDialog::OnEscapePressed() {
    OnCloseClicked();
}

void DuelJourneyOutOfLivesDialog::OnCloseClicked() {
    if (!_isBusy) {
        CloseWith(false);
    }
}

void DuelJourneyOutOfLivesDialog::OnResumeClicked(bool rv) {
    if (_isBusy) {
        return;
    }
    const int cost = rv ? 0 : Journey().GetReviveCost();
    if (GameState::Player->GetResourceValue(KnownETs::Coins, GameTime::Now()) < cost) {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "dj_out_of_lives", false));
        return;
    }
    // A free refill is paid with a video, or a Skip-It in its place. With neither, the tap is told so and tries none:
    // the video that the dialog offered may have gone since it opened, and the dialog stays for another choice.
    if (cost <= 0 && !SpawnRewardedVideo::WouldSpendSkipIt() && !IsVideoReadyElseSaySo()) {
        return;
    }
    WrapErrors(Revive(cost));
}

Task<> DuelJourneyOutOfLivesDialog::Revive(int cost) {
    const ScopeGuard busy = HoldFlag(_isBusy);
    if (cost <= 0) {
        const VideoAdDisplayResult video =
            co_await SpawnRewardedVideo::Spawn({true, OutOfLivesSource}, OutOfLivesSource, std::nullopt,
                                               SpawnRewardedVideo::NoAmount, /*tryUseSkipIts=*/true);
        if (!video.ShouldReward) {
            co_return;
        }
    } else {
        co_await Enqueue(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::Coins, .Amount = -cost, .Source = OutOfLivesSource}));
    }
    // Saved at once: the video has been watched or the gems taken, and a crash before the next save would lose the
    // hearts that they paid for.
    co_await EnqueueAndSave(DuelJourneyReviveCommand::Create(Journey().GetEventInstanceId()));
    Result() = true;
    Journey().LogDuelJourneyViewPayToContinue(true);
    Close();
}

Task<> DuelJourneyOutOfLivesDialog::OnGiveUpClicked() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    // Saved at once, as a revive is: the start over is reported as chosen, and a crash before the next save would
    // bring the player back to the same question.
    co_await EnqueueAndSave(ResetDuelJourneyStateCommand::Create(Journey().GetEventInstanceId()));
    Result() = false;
    Journey().LogDuelJourneyViewPayToContinue(false);
    Close();
}

// The reminder

Task<> DuelJourneyReminderDialog::Display() {
    return Open({"UI/Dialogs/DJReminderDialog"});
}

void DuelJourneyReminderDialog::Show() {
    const DuelJourneyManager::Character& boss = Journey().GetBossCharacter();
    for (const Ref<GameObject>& child : BossContainer->Children()) {
        child->Destroy();
    }
    if (const Ref<GameObject> icon = ServiceLocator::AssetManager->CreateAsset(boss.view_icon(), *BossContainer)) {
        icon->StretchOverParent();
        if (const Ref<DuelJourneyBoss> portrait = icon->GetComponent<DuelJourneyBoss>()) {
            portrait->Setup(false, false);
        }
    }
    _curEventInstance = Journey().GetCurDuelJourneyEvent();
    BodyText->SetText(
        Loc::alize("duel_journey_inprogress",
                   {{"name", DuelJourneyManager::BossName(boss, DuelJourneyManager::BossPlace::Subject)}}));
}

void DuelJourneyReminderDialog::OnGoClicked() {
    Close();
    DuelJourneyView::StatsSource = "pop_up";
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DuelJourneyScreenViewId);
}

// Help and introduction

void DuelJourneyTutorialDialog::Display() {
    WrapErrors(Open({"UI/DuelJourney/DuelJourneyTutorialDialog"}));
}

Task<> DuelJourneyFtueDialog::Display() {
    return Open({"UI/DuelJourney/DuelJourneyFtueDialog"});
}

} // namespace glimmer
