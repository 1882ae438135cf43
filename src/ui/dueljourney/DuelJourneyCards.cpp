/*
 * Draws the duel journey card for the events tab, the lobby list and the carousel, sharing one
 * template over their different base classes. Render asks the journey manager for the state and
 * picks the claim, active or ended look, keeping at most one event instance, the current or the
 * next. Update follows that instance: it refreshes the timer label and calls Render again when the
 * event ends or the next one starts. A claim runs as a task, after which OnClaimed lets each kind
 * of card refresh in its own way. Two free functions tell whether a journey is open and whether to
 * feature it.
 */
#include "ui/dueljourney/DuelJourneyCards.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "engine/core/ScopeGuard.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/MainScene.h"
#include "ui/dueljourney/DuelJourneyView.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/lobby/list/LobbyScrollerView.h"
#include "ui/widgets/profile/DuelJourneyBoss.h"

namespace glimmer {

template <class Base>
void DuelJourneyCard<Base>::Render() {
    const DuelJourneyManager* journey = ServiceLocator::DuelJourney.Get();
    if (!journey) {
        return;
    }
    // Cleared up front because the claim and active looks return early, and an instance from an
    // earlier Render would otherwise be left behind.
    _nextEventInstance = nullptr;
    SetBossIcon();
    _curEventInstance = journey->GetCurDuelJourneyEvent();
    const std::string name =
        DuelJourneyManager::BossName(journey->GetBossCharacter(), DuelJourneyManager::BossPlace::Subject);
    const bool complete = journey->IsCurDuelJourneyComplete();
    // Tested first, so waiting rewards take precedence over both a running and an ended event.
    if (journey->CanClaimRewards()) {
        StateSwitch.Set(DuelJourneyCardLook::Claim);
        SafeSetText(BodyText, Loc::alize("duel_journey_completed"));
        return;
    }
    if (!complete && _curEventInstance && !_curEventInstance->HasEnded()) {
        StateSwitch.Set(DuelJourneyCardLook::Active);
        SafeSetText(BodyText, Loc::alize("duel_journey_inprogress", {{"name", name}}));
        UpdateCurEventTimerLabel();
        return;
    }
    // Also reached when the journey is complete with nothing to claim while its event still runs;
    // the body text at the end tells the two cases apart.
    StateSwitch.Set(DuelJourneyCardLook::Ended);
    _nextEventInstance = journey->GetNextDuelJourneyEvent();
    // Update looks at the current event first, so it has to be dropped for the countdown to the
    // next one to run.
    _curEventInstance = nullptr;
    UpdateNextEventTimerLabel();
    SafeSetText(BodyText, Loc::alize(complete ? "duel_journey_completed" : "duel_journey_ended"));
}

template <class Base>
void DuelJourneyCard<Base>::Update() {
    // Update does its work at most once per TickSeconds() of real time, however often it is
    // called.
    if (Clock::Realtime() < _lastTick + TickSeconds()) {
        return;
    }
    _lastTick = Clock::Realtime();
    if (_curEventInstance) {
        if (_curEventInstance->HasEnded()) {
            // The event ended while the card was showing, so a new label is not enough: Render has
            // to choose the look again.
            Render();
        } else {
            UpdateCurEventTimerLabel();
        }
    } else if (_nextEventInstance) {
        if (_nextEventInstance->HasStarted()) {
            Render();
        } else {
            UpdateNextEventTimerLabel();
        }
    }
}

template <class Base>
void DuelJourneyCard<Base>::UpdateCurEventTimerLabel() {
    if (_curEventInstance) {
        SafeSetText(CurTimeLabel,
                    Loc::alize("duel_journey_time_left",
                               {{"time", StringUtils::FormatTime(_curEventInstance->TimeRemainingToEnd(), 2)}}));
    }
}

template <class Base>
void DuelJourneyCard<Base>::UpdateNextEventTimerLabel() {
    // Without a next journey there is no start to count down to: the label stays empty.
    SafeSetText(NextTimeLabel,
                _nextEventInstance
                    ? Loc::alize("dj_next_journey",
                                 {{"time", StringUtils::FormatTime(_nextEventInstance->TimeRemainingToStart(), 2)}})
                    : std::string());
}

template <class Base>
void DuelJourneyCard<Base>::SetBossIcon() {
    // Render can run many times on the same card; without this the portraits would pile up in the
    // container.
    for (const Ref<GameObject>& child : BossContainer->Children()) {
        child->Destroy();
    }
    // The manager is used without a test here because Render, the caller, returns early when there
    // is none.
    const std::string icon = ServiceLocator::DuelJourney->GetBossCharacter().view_icon();
    if (const Ref<GameObject> portrait = ServiceLocator::AssetManager->CreateAsset(icon, *BossContainer)) {
        portrait->StretchOverParent();
        if (const Ref<DuelJourneyBoss> boss = portrait->GetComponent<DuelJourneyBoss>()) {
            boss->Setup(false, false);
        }
    }
}

template <class Base>
void DuelJourneyCard<Base>::OnGoClicked() {
    // Set before the screen is shown, so the source is already in place when the screen opens.
    DuelJourneyView::StatsSource = StatsSource();
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DuelJourneyScreenViewId);
}

template <class Base>
void DuelJourneyCard<Base>::OnClaimClicked() {
    // Further taps are ignored while a claim is running.
    if (!_isClaiming) {
        WrapErrors(BeginClaim());
    }
}

template <class Base>
Task<> DuelJourneyCard<Base>::BeginClaim() {
    // The flag is released on every way out, so a claim that throws can be tried again.
    const ScopeGuard busy = HoldFlag(_isClaiming);
    co_await ServiceLocator::DuelJourney->ClaimRewards(false);
    // The card may have been destroyed while the claim was awaited. The explicit this-> is needed
    // because the base class is a template parameter.
    if (!this->IsDestroyed()) {
        OnClaimed();
    }
}

GLIMMER_SCRIPT(DuelJourneyEventTabItem);
GLIMMER_SCRIPT(LobbyDuelJourneyView);
GLIMMER_SCRIPT(DuelJourneyCarouselView);

void DuelJourneyEventTabItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    Render();
}

void DuelJourneyEventTabItem::OnClaimed() {
    // A containing view is asked to rebuild as a whole; a card without one just redraws itself.
    if (Data && Data->ContainingView) {
        Data->ContainingView->NeedsRebuild();
    } else {
        Render();
    }
}

void LobbyDuelJourneyView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    Render();
}

void LobbyDuelJourneyView::OnClaimed() {
    // The card may also sit outside a lobby list, in which case it redraws only itself.
    if (const Ref<LobbyScrollerView> list = GetComponentInParent<LobbyScrollerView>()) {
        list->Refresh(/*force=*/true, /*refreshAllMatches=*/false);
    } else {
        Render();
    }
}

void DuelJourneyCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    CarouselScrollerItem::Setup(std::move(cellData));
    Render();
}

// An ended journey does not count as open, even if its rewards are still unclaimed.
bool HasOpenDuelJourney() {
    const DuelJourneyManager* journey = ServiceLocator::DuelJourney.Get();
    if (!journey || !journey->IsUnlocked()) {
        return false;
    }
    const EventInstancePtr current = journey->GetCurDuelJourneyEvent();
    // There may be no current event at all, so the pointer is tested before it is used.
    return current && !current->HasEnded() && !journey->IsCurDuelJourneyComplete();
}

bool ShouldFeatureDuelJourney() {
    // Players in variant 0 are not shown the feature, whatever the state of the journey.
    return GameState::Player->GetExperimentVariant(ExperimentNames::DuelJourneyAdoption) > 0 && HasOpenDuelJourney();
}

} // namespace glimmer

namespace glimmer {
// The template's member functions are defined in this .cpp, so each base class has to be
// instantiated here. A card on a further base needs its own line, or its members will be missing
// at link time.
template class DuelJourneyCard<BaseScrollerCellView<EventsTabCellData>>;
template class DuelJourneyCard<BaseScrollerCellView<LobbyCellData>>;
template class DuelJourneyCard<CarouselScrollerItem>;
} // namespace glimmer
