import "../"

TaskMarker { fx: 0.78; fy: 0.74; emoji: "🌷" }
