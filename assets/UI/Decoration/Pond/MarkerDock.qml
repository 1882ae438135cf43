import "../"

TaskMarker { fx: 0.21; fy: 0.76; emoji: "🪵" }
