import Kit
import "../Rewards"

Item {
    anchors.fill: parent

    Script { name: "EventChestOverlayDialog" }
    ChestOverlay { id: chestOverlay }
    Slab {
        id: eventHeader
        anchors.horizontalCenter: parent.horizontalCenter
        // In place of the chest's own ribbon.
        y: (parent.height - 1740) / 2
        width: 860
        height: 200
        color: ({ weekly_leaderboard: Theme.magic, high_score: Theme.warm, total_score: Theme.tripleLetter })[eventTypeSwitch.current] ?? Theme.calm

        StateSwitch { id: eventTypeSwitch; cases: ({ daily_leaderboard: [], weekly_leaderboard: [], high_score: [], total_score: [] }) }
        Stack {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Label { size: Theme.caption; key: eventTypeSwitch.current ? "General/event_chest_" + eventTypeSwitch.current : "" }
            Heading { id: rankLabel }
        }
    }
}
