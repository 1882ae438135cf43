import Kit

EventHUDButtonFrame { source: "UI/Events/ScoreIcons/TotalScoreEventScoreIcon"; color: Theme.magic }
