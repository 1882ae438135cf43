#pragma once

#include "ui/framework/BaseScene.h"

namespace glimmer {

/// The scene that holds every full screen of the game, from the end of start-up until a restart.
class MainScene final : public BaseScene {
public:
    static constexpr char CreateAccountViewId[] = "CreateAccount";
    static constexpr char LobbyScreenViewId[] = "Lobby";
    static constexpr char GameScreenViewId[] = "Game";
    static constexpr char PlayerStatsScreenViewId[] = "PlayerStats";
    static constexpr char HighScoreEventScreenViewId[] = "HighScoreEvent";
    static constexpr char TotalScoreEventScreenViewId[] = "TotalScoreEvent";
    static constexpr char DuelJourneyScreenViewId[] = "DuelJourney";
    static constexpr char DailyChallengeCalendarScreenViewId[] = "DailyMetaCalendar";
    static constexpr char QuibboGameViewId[] = "Quibbo";
    static constexpr char QuibboLeaderboardViewId[] = "QuibboLeaderboard";
    static constexpr char PickPrizeViewId[] = "PickPrize";
    static constexpr char TempleViewId[] = "Temple";
    static constexpr char DecorationViewId[] = "Decoration";
    static constexpr char TeamEventTreasureScreenViewId[] = "TeamEventTreasure";
    static constexpr char TeamEventHighScoreScreenViewId[] = "TeamEventHighScore";

    /// Takes a newcomer into their next first-time match. A begin that is refused has told the player why, and leaves
    /// them in the lobby, whose New Game begins the match again.
    static Task<> BeginFirstTimeMatch();
    /// Does nothing unless this scene is the active one.
    static void ShowPasswordReset(const std::string& token, const std::string& hash);

    /// Decides where the player lands.
    Task<> Setup(std::any arguments) override;
    Task<> OnDisplayed() override;
    Task<> CleanUp() override;
    void OnEscapePressed() override;
    /// The lobby, which every way of the game leads back to: a screen shown as a return after the screens before it
    /// were released has nothing else behind it.
    Task<> HandleBackToNullScene() override;

private:
    void ShowAccountSetup();
    void Subscribe();
    void Unsubscribe();
    void OnAchievementScored();
};

} // namespace glimmer
