import Kit
import "../Lobby"

ModeCard {
    id: card

    color: Theme.magic
    emoji: "🧩"
    titleKey: "General/lobby_quibbo_title"
    captionKey: unlockedStateSwitch.current !== "waiting" ? "General/lobby_quibbo_caption"
              : waitingStateSwitch.current === "win" ? "General/lobby_quibbo_won" : "General/lobby_quibbo_lost"
    chips: [
        Chip {
            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 32; text: "schedule" }
            Label { id: timerText; size: 30 }
        },
        Chip {
            id: streakContainer

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 32; emoji: "🔥" }
            Label { id: streakText; size: 30 }
        },
        Chip { id: hardMode; color: Theme.alert; Label { key: "General/lobby_quibbo_hard"; size: 30 } },
        Chip { id: video; color: Theme.go; Glyph { size: 38; text: "smart_display" } }
    ]

    Script { name: "QuibboCard" }
    StateSwitch { id: rvButtonSwitch; cases: ({ not: [], rv: video }) }
    StateSwitch { id: unlockedStateSwitch; cases: ({ playable: [], waiting: [] }) }
    StateSwitch { id: waitingStateSwitch; cases: ({ win: [], lose: [] }) }
}
