EventSplash { source: "UI/Events/Art/TotalScoreSplash" }
