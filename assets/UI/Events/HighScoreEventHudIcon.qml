import Kit

EventHUDButtonFrame { source: "UI/Events/ScoreIcons/HighScoreEventScoreIcon"; color: Theme.calm }
