/*
 * Fills and shows the in-match settings panel and acts on its taps. Display stores the screen,
 * decides which buttons apply to the match and makes the panel active last. The toggles write to
 * the preferences and then read them back through RenderSwitches, while resigning and skipping are
 * passed to the stored screen before the panel hides.
 */
#include "ui/game/parts/GameSettingsOverlay.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/HapticsManager.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/ProtoContainers.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "ui/game/GameScreenView.h"

namespace glimmer {

GLIMMER_SCRIPT(GameSettingsOverlay);

void GameSettingsOverlay::Display(GameScreenView& screen) {
    // Kept for OnResign and OnSkipTurn, which run on later taps and have no screen passed to them.
    _screen = &screen;
    const Match& match = *screen.CurrentMatch();
    const bool isEventGame = screen.IsHighScoreEvent() || screen.IsTotalScoreEvent();
    // An event game cannot be resigned, but its turn can be skipped whenever the game is not
    // complete. Other matches offer the skip only on the local player's turn.
    ResignButton->SetActive(!match.IsComplete() && !isEventGame);
    SkipTurnContainer->SetActive(!match.IsComplete() && (isEventGame || match.IsLocalPlayersTurn()));
    RenderSwitches();
    DebugLabels->SetActive(!GameConstants::IsReleaseBuild());
    if (DebugLabels->ActiveSelf()) {
        RenderDebugLabels(match, *screen.BoardGameState());
    }
    SetActive(true);
}

void GameSettingsOverlay::RenderSwitches() {
    // A switch has two states and a volume has many, so any volume above 0 shows as on.
    MusicSwitch->Set("on", ServiceLocator::Preferences->MusicVolume() > 0);
    SfxSwitch->Set("on", ServiceLocator::Preferences->SoundVolume() > 0);
    HapticsSwitch->Set("on", ServiceLocator::Preferences->HapticsEnabled());
}

void GameSettingsOverlay::RenderDebugLabels(const Match& match, const game::MatchGameState& state) {
    const Player& player = *GameState::Player;
    const std::string locale = MatchLocaleOrDefault(match.Locale);
    const game::EntityTemplate* const letters = player.GetEntityTemplateById(state.match_letters_etid());
    // Null when the state's letters template is not found or has no entry for this locale; the
    // label then shows the locale alone.
    const auto* tuning =
        letters ? FindOrNull(letters->components().zorbick_match_letters().locales(), locale) : nullptr;
    std::string text = fmt::format("Letters config: {} {}", locale, tuning ? tuning->stats_name() : "");
    for (const game::MatchGameStateTurn& turn : state.turns()) {
        // The local player's own turns are left out, so only the other side's text is listed.
        if (turn.player_id() != player.Id()) {
            text += "\n" + turn.debug_bot_turn_text();
        }
    }
    DebugLabels->SetText(text);
}

void GameSettingsOverlay::OnResign() {
    _screen->OnConcede();
    Hide();
}

void GameSettingsOverlay::OnSkipTurn() {
    _screen->OnSkipTurn();
    Hide();
}

void GameSettingsOverlay::OnMusicToggled() {
    // The earlier level is not remembered: a volume of 0.4 goes to 0, and the next tap sets it to
    // 1.
    ServiceLocator::Preferences->SetMusicVolume(ServiceLocator::Preferences->MusicVolume() > 0 ? 0 : 1);
    RenderSwitches();
}

void GameSettingsOverlay::OnSfxToggled() {
    ServiceLocator::Preferences->SetSoundVolume(ServiceLocator::Preferences->SoundVolume() > 0 ? 0 : 1);
    RenderSwitches();
}

// Either way the expression plays while haptics are on, so that it is felt.
void GameSettingsOverlay::OnHapticsToggled() {
    if (ServiceLocator::Preferences->HapticsEnabled()) {
        ServiceLocator::Haptics->PlayExpression(HapticsExpression::NotificationFailure);
        ServiceLocator::Preferences->SetHapticsEnabled(false);
    } else {
        ServiceLocator::Preferences->SetHapticsEnabled(true);
        ServiceLocator::Haptics->PlayExpression(HapticsExpression::NotificationSuccess);
    }
    RenderSwitches();
}

} // namespace glimmer
