import Kit

Item {
    objectName: "MainScene"
    anchors.fill: parent

    Script { name: "MainScene" }
    Item {
        id: screens
        anchors.fill: parent

        ScreenSlot { screenId: "Lobby"; assetPath: "UI/Screens/LobbyScreenView"; keptHidden: true }
        ScreenSlot { screenId: "Game"; assetPath: "UI/Screens/GameScreenView"; keptHidden: true }
        ScreenSlot { screenId: "CreateAccount"; assetPath: "UI/Screens/CreateAccountScreenView" }
        ScreenSlot { screenId: "PlayerStats"; assetPath: "UI/Screens/PlayerStatsScreenView" }
        ScreenSlot { screenId: "DailyMetaCalendar"; assetPath: "UI/Screens/DailyMetaScreenView" }
        ScreenSlot { screenId: "Quibbo"; assetPath: "UI/Screens/QuibboGameScreen" }
        ScreenSlot { screenId: "QuibboLeaderboard"; assetPath: "UI/Screens/QuibboLeaderboardView" }
        ScreenSlot { screenId: "HighScoreEvent"; assetPath: "UI/Screens/HighScoreEventScreenView" }
        ScreenSlot { screenId: "TotalScoreEvent"; assetPath: "UI/Screens/TotalScoreEventScreenView" }
        ScreenSlot { screenId: "DuelJourney"; assetPath: "UI/Screens/DuelJourneyView" }
        ScreenSlot { screenId: "PickPrize"; assetPath: "UI/Screens/PickPrizeView" }
        ScreenSlot { screenId: "Temple"; assetPath: "UI/Screens/TempleScreenView" }
        ScreenSlot { screenId: "Decoration"; assetPath: "UI/Screens/DecorationScene" }
        ScreenSlot { screenId: "TeamEventTreasure"; assetPath: "UI/Screens/TeamEventTreasureScreenView" }
        ScreenSlot { screenId: "TeamEventHighScore"; assetPath: "UI/Screens/TeamEventHighScoreScreenView" }
    }
    Item { id: clickCatch; anchors.fill: parent; visible: false; readonly property bool solid: true }
}
