import "../"

TaskMarker { fx: 0.66; fy: 0.66; emoji: "🛶" }
