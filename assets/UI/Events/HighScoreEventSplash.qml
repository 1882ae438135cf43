EventSplash { source: "UI/Events/Art/HighScoreSplash" }
