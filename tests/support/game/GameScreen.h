#pragma once

#include "ui/game/GameScreenView.h"

// Plays on the game screen as a finger does. Whatever goes wrong throws.
namespace glimmer::test {

/// For `UseContent`: bots take long enough over a move for the screen to wait for it.
inline constexpr auto SlowBots = R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {
    "zorbickBotDelayTuning": [{"delaySequenceSeconds": [30], "initialMatchDelaySeconds": -1}]}}})";

/// For `UseContent`: the first chest of turns is full after the first turn that scores, and opens on the game screen.
inline constexpr auto FirstTurnFillsTheChest =
    R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {"turnProgressChest": {"tuning": [
    {"goal": 1, "chestType": "wood",
     "grants": [{"grantType": "LootTableGrant", "grantAmount": 1, "grantSubjectId": "e_loot_chest_wood"}]},
    {"goal": 5000, "chestType": "silver"}]}}})";

/// The screen, which must be the active one.
GameScreenView& GameScreen();

/// Opens the match as a tap in the lobby would, for a player who knows how to play.
void ShowDuel(const std::string& matchId);
/// A new duel against a bot, on screen, with my first turn open. Gives its id.
std::string ShowNewBotDuel();

/// Runs until my tiles can be played (true) or the match's result shows (false). It lets time pass for a bot to
/// answer, and collects any chest on the way.
bool WaitForOpenTurn();

/// The letters of the tiles in play, in alphabetical order.
std::string TilesOnScreen();
GameLetter& TrayTile(const std::string& letter);
/// The swap button's look, as its layout names it ("roll_rect", "free", "cost", ...), or empty while it is hidden.
std::string SwapButtonLook();
/// A round that opens with the dice is rolled as a player does, and runs until its tiles have landed. Nothing else.
void RollIfAsked();
/// Taps tiles of the tray that spell it.
void StageWord(const std::string& word);
/// Taps the slot's score button, and runs until the word has left the stage, keeping the word if a new rack is
/// offered.
void PlaceStagedWord(int slotIndex);
/// Through the options and their confirmation.
void SkipTurnByTaps();

/// Rolls if asked, then plays a good word, or skips when there is none.
void PlayTurnByTaps();
/// Of my two turns in a row, plays the first if it is still to come: the turn then open goes to the opponent.
void ReachTurnBeforeOpponents();
/// Until the match's result shows.
void PlayDuelByTaps();

} // namespace glimmer::test
