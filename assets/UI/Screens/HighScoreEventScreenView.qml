import "../Events"

EventScreen { objectName: "HighScoreEventScreenView"; kind: "HighScore"; splash: "UI/Events/Art/HighScoreSplash" }
