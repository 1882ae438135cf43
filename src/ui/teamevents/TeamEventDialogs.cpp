/*
 * Drives two team event dialogs, a prompt that leads to a running event's screen and a display of
 * rewards. Display hands the parameters to Open, and the other methods read them back through
 * Parameters(). In the prompt, Show looks up the event and its template, and Update and the play
 * button then work from those two members. In the reward dialog, Show holds back the ad banner and
 * starts Render, which fills the reward lines a frame later, while Close does nothing as long as
 * the chest animator plays.
 */
#include "ui/teamevents/TeamEventDialogs.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "game/teamevents/TeamEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "services/social/teams/TeamEmblems.h"
#include "ui/MainScene.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/GameObjectExtensions.h"
#include "ui/helpers/UIUtils.h"
#include "ui/teamevents/TeamEventScreens.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TeamEventDialogs"};

using Scope = EventScopeConfiguration::EventType;

} // namespace

GLIMMER_SCRIPT(TeamEventPromptDialog);
GLIMMER_SCRIPT(TeamEventRewardDialog);

// The prompt

std::string TeamEventPromptDialog::AssetName(int teamEventConfigEtid) {
    // Any id but the treasure one gets the high score layout, an unknown id included; it is Show
    // that turns an unknown id away.
    return teamEventConfigEtid == KnownETs::TeamEventTreasure ? "UI/Dialogs/TeamsJoinTreasureDialog"
                                                              : "UI/Dialogs/TeamsJoinHighScoreDialog";
}

Task<bool> TeamEventPromptDialog::Display(int teamEventConfigEtid) {
    return Open({AssetName(teamEventConfigEtid)}, {.TeamEventConfigEtid = teamEventConfigEtid}, true);
}

void TeamEventPromptDialog::Show() {
    const int etid = Parameters().TeamEventConfigEtid;
    const TeamEventManager* manager = ServiceLocator::TeamEventManager.Get();
    // The template and the instance are looked up apart, so either can be there without the other.
    // A null manager counts as no running event.
    const auto find = [&](Scope scope, EventActionType action) {
        if (const game::EntityTemplate* config = GameState::Player->GetEntityTemplateById(etid)) {
            _eventConfig = *config;
        }
        _eventInstance = manager ? manager->TryGetActiveEvent(scope, action) : nullptr;
    };
    if (etid == KnownETs::TeamEventHighScore) {
        EventTypeSwitch.Set(EventType::HighScore);
        find(Scope::TeamEventBest, EventActionType::TeamEventBest);
    } else if (etid == KnownETs::TeamEventTreasure) {
        EventTypeSwitch.Set(EventType::Treasure);
        find(Scope::TeamEventTotal, EventActionType::TeamEventTotal);
    } else {
        Log.Error("missing team event type in prompt dialog");
    }
    // An unknown kind ends here too: find never ran for it, so the instance is still null.
    if (!_eventInstance) {
        Close();
    }
}

void TeamEventPromptDialog::Update() {
    // The last tick starts at the lowest double, so the first frame with an event fills the label
    // at once. After a tick at 10.0 the next one comes on the first frame past 10.5.
    if (_eventInstance && Clock::Realtime() > _lastTick + TickSeconds) {
        _lastTick = Clock::Realtime();
        // An event that ends while it is announced has nothing left to play: its prompt goes with it.
        if (_eventInstance->HasEnded()) {
            Close();
            return;
        }
        TimerLabel->SetText(StringUtils::FormatTime(_eventInstance->EndsOn - GameTime::Now(), 2));
    }
}

void TeamEventPromptDialog::OnPlayNowClicked() {
    const int etid = Parameters().TeamEventConfigEtid;
    // Unlike AssetName, this gives an unknown id no screen at all instead of falling back to high
    // score.
    const char* screen = etid == KnownETs::TeamEventTreasure    ? MainScene::TeamEventTreasureScreenViewId
                         : etid == KnownETs::TeamEventHighScore ? MainScene::TeamEventHighScoreScreenViewId
                                                                : nullptr;
    if (!screen) {
        Log.Error("missing team event type in prompt dialog play now");
        Close();
        return;
    }
    // The template is an optional that must be filled before it is dereferenced. With either one
    // missing, the tap just closes the prompt.
    if (_eventInstance && _eventConfig) {
        ServiceLocator::UI->ActiveScene->ShowScreen(
            screen, BaseTeamEventScreenView::Args{.EventInstance = _eventInstance, .EventConfigEt = *_eventConfig});
    }
    Close();
}

// The reward

Task<bool> TeamEventRewardDialog::Display(std::vector<game::Grant> playerGrants, int rank, std::string chestType) {
    return Open({.AssetName = "UI/Dialogs/TeamEventRewardDialog", .IsSystemDialog = true},
                {.PlayerGrants = std::move(playerGrants), .Rank = rank, .ChestType = std::move(chestType)}, true);
}

bool TeamEventRewardDialog::IsAnimationPlaying(const Animator& animator) {
    return animator.IsPlaying();
}

void TeamEventRewardDialog::Show() {
    // Held in a member, as a local guard would let the banner back when Show returns.
    _noBanner = MainAdBanner::Suppressed();
    // Show does not wait for Render, so it returns before the reward lines are filled.
    WrapErrors(Render());
}

Task<> TeamEventRewardDialog::Render() {
    const TeamEventRewardDialogParameters& parameters = Parameters();
    const TeamPtr team = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
    // With no team the emblem's children are left as they are and the name is blank. Otherwise the
    // old children go first, so that the new emblem does not share the place with them.
    if (TeamEmblem && team) {
        DestroyAllChildren(*TeamEmblem);
        if (const Ref<GameObject> emblem =
                ServiceLocator::AssetManager->CreateAsset(TeamEmblems::AssetPath(team->Emblem), *TeamEmblem)) {
            UIUtils::SetParent(*emblem, *TeamEmblem, /*setOffsets=*/true);
        }
    }
    TeamName->SetText(team ? team->TeamNameWithoutSuffix() : "");
    const std::string rankText = Loc::alize("event_reward_claim", {{"rank", StringUtils::GetOrdinal(parameters.Rank)}});
    for (TextLabel* label : RankLabel) {
        label->SetText(rankText);
    }
    ChestTypeSwitch->SetState(parameters.ChestType);
    for (GameObject* particles : ChestParticles) {
        particles->SetActive(!parameters.ChestType.empty());
    }
    if (!parameters.ChestType.empty()) {
        ChestAnimator->Play("Open");
    }
    co_await NextFrame();
    const std::vector<game::Grant>& grants = Parameters().PlayerGrants;
    for (int index = 0; RewardLineItem * line : PlayerRewards) {
        line->Render(index < std::ssize(grants) ? &grants.at(index) : nullptr);
        ++index;
    }
}

void TeamEventRewardDialog::Close() {
    // The collect button calls this method too. A tap during the clip is dropped and not
    // remembered, so the player has to tap again.
    if (ChestAnimator && IsAnimationPlaying(*ChestAnimator)) {
        return;
    }
    Dialog::Close();
    // Comes after the early return, so a refused close keeps the banner away.
    _noBanner.Release();
}

} // namespace glimmer
