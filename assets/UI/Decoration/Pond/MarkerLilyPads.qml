import "../"

TaskMarker { fx: 0.44; fy: 0.70; emoji: "🪷" }
