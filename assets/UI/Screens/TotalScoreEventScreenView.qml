import "../Events"

EventScreen { objectName: "TotalScoreEventScreenView"; kind: "TotalScore"; splash: "UI/Events/Art/TotalScoreSplash" }
