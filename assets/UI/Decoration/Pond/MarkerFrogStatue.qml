import "../"

TaskMarker { fx: 0.86; fy: 0.72; emoji: "🐸" }
