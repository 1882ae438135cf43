import "../"

TaskMarker { fx: 0.56; fy: 0.5; emoji: "🐝" }
