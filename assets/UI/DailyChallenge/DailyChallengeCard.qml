import Kit
import "../Lobby"

ModeCard {
    id: card

    color: Theme.warm
    emoji: "🗓️"
    titleKey: "General/lobby_daily_title"
    captionKey: mainStateSwitch.current === "broken" ? "General/daily_streak_broken" : "General/lobby_daily_caption"
    eventButtonId: "lobby_daily_challenge"
    chips: [
        Chip {
            id: streak

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 32; emoji: mainStateSwitch.current === "broken" ? "💔" : "🔥" }
            Label { id: streakLabel; size: 30 }
        },
        Chip {
            id: progress

            ProgressBar { id: progressFill; anchors.verticalCenter: parent.verticalCenter; width: 130; height: 18 }
            Label { id: progressText; size: 30 }
        }
    ]

    Script { name: "DailyChallengeCard" }
    StateSwitch { id: mainStateSwitch; cases: ({ none: [], streak: streak, broken: streak }) }
    StateSwitch { id: progressSwitch; cases: ({ none: [], progress: progress }) }
}
