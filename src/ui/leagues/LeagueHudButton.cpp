/*
 * Draws the league button from LeagueViews and keeps it current by three routes: polling in
 * Update, the service's profile event and the home tab's shown event. All of them go through
 * Render, which leaves the labels alone until leagues are enabled and the player is registered.
 * The home tab's event also checks the player flag for added points, clears it and plays the
 * pulse.
 */
#include "ui/leagues/LeagueHudButton.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/animation/Tween.h"
#include "engine/core/Clock.h"
#include "events/ViewEventBus.h"
#include "game/leagues/GameLeagueManager.h"
#include "player/Player.h"
#include "services/social/leagues/LeagueManager.h"
#include "simulation/Enqueue.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {
namespace {

constexpr double RenderSeconds = 0.5;

} // namespace

GLIMMER_SCRIPT(LeagueHudButton);

bool LeagueHudButton::IsShown() {
    return Feature::IsUnlocked(KnownETs::FeatureLeagues) && LeagueViews::IsRegistered();
}

void LeagueHudButton::InitOnFeatureBar() {
    _isOnFeatureBar = true;
    Init();
}

void LeagueHudButton::Init() {
    // Init may run more than once: the flag keeps the handlers from being subscribed twice, while
    // the labels are blanked and drawn anew each time.
    if (!std::exchange(_isSubscribed, true)) {
        // The lobby's home tab tells when it shows; nothing else would pulse the button for points added meanwhile.
        if (ServiceLocator::ViewEvents) {
            ServiceLocator::ViewEvents->Subscribe<game::HomeTabShownViewEvent>(this, &LeagueHudButton::OnViewLobby);
        }
        if (LeagueManager* const service = LeagueViews::Service()) {
            service->OnMyProfileUpdated.Subscribe(this, &LeagueHudButton::OnMyProfileUpdated);
        }
    }
    // Render can return before it touches the labels, so they are emptied first.
    RemainingTime->SetText("");
    Position->SetText("");
    LeagueLabel->SetText("");
    Render();
}

void LeagueHudButton::Render() {
    const GameLeagueManager* const leagues = LeagueViews::Game();
    if (!leagues || !leagues->IsEnabled() || !leagues->IsRegistered()) {
        return;
    }
    // Set only past the guard above: until leagues are ready, Update tries again each frame and
    // the button fills in as soon as they are.
    lastUpdated = Clock::Realtime();
    const int position = leagues->Position();
    // A place below 1 is left blank.
    Position->SetText(position < 1 ? std::string() : FormatGrouped(position));
    const LeagueTier* const tier = leagues->CurrentTier();
    LeagueLabel->SetText(LeagueViews::TierName(tier ? tier->Id : std::string()));
    RemainingTime->SetText(LeagueViews::TimeLeftText(""));
}

void LeagueHudButton::Update() {
    if (Clock::Realtime() > lastUpdated + RenderSeconds) {
        Render();
    }
}

void LeagueHudButton::OnMyProfileUpdated() {
    // The bar asks only after commands, and the service's answer is none.
    if (_isOnFeatureBar && GameState::FeatureBar) {
        GameState::FeatureBar->UpdateFeatureVisibility();
    }
    Render();
}

void LeagueHudButton::OnLeaguesButtonClicked() {
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OpenTab("leagues", "league_hud");
    }
}

void LeagueHudButton::OnViewLobby() {
    Render();
    // The default of -1 makes an unset flag fail the test. Clearing the flag lets one batch of
    // points pulse once.
    if (GameState::Player->GetFlag(PointsUpdatedFlag, -1) > 0) {
        WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = PointsUpdatedFlag, .FlagValue = 0})));
        PlayPulseSequence();
    }
}

void LeagueHudButton::PlayPulseSequence() {
    if (Setting<bool>("pulseText", true)) {
        // The punch is a share of the current scale: 0.6 at scale 1, 1.2 at scale 2.
        Tweens::PunchScale(*Position, Position->Scale() * Setting<float>("pulseAmount", 0.6f),
                           Setting<float>("pulseDuration", 0.5f), Setting<int>("pulseVibrato", 8),
                           Setting<float>("pulseElasticity", 0.1f));
    }
    if (Setting<bool>("pulseTransform", true)) {
        Tweens::PunchScale(*this, Scale() * Setting<float>("pulseAmountT", 0.6f),
                           Setting<float>("pulseDurationT", 0.5f), Setting<int>("pulseVibratoT", 8),
                           Setting<float>("pulseElasticityT", 0.1f));
    }
}

} // namespace glimmer
