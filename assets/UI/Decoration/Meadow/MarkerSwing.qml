import "../"

TaskMarker { fx: 0.2; fy: 0.66; emoji: "🛝" }
