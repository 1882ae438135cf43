import "../"

TaskMarker { fx: 0.22; fy: 0.55; emoji: "🏮" }
