import Kit

// One prize band of an event: the places it covers, its chest, and the coins and tickets in it.
Slab {
    id: tier

    property alias script: script.name

    width: parent ? parent.width : 1000
    height: 150
    color: Theme.white

    Script { id: script; name: "HighScoreEventRewardTier" }
    StateSwitch { id: chestSwtich; cases: ({ wood: woodChest, silver: silverChest, gold: goldChest }) }
    Label { id: rankLabel; x: Theme.margin; y: 0; width: 300; height: parent.height - Theme.lip; size: 48; color: Theme.ink }
    Item {
        x: 330
        y: 8
        width: 120
        height: 120

        Icon { id: woodChest; anchors.fill: parent; source: "UI/Chests/wood" }
        Icon { id: silverChest; anchors.fill: parent; source: "UI/Chests/silver" }
        Icon { id: goldChest; anchors.fill: parent; source: "UI/Chests/gold" }
    }
    Row {
        anchors { right: parent.right; rightMargin: Theme.margin }
        y: (parent.height - Theme.lip - height) / 2
        spacing: Theme.margin

        Row {
            id: gemContainer
            spacing: 8

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; emoji: "💎" }
            Label { id: gemAmount; anchors.verticalCenter: parent.verticalCenter; size: 44; color: Theme.ink }
        }
        Row {
            id: ticketContainer
            spacing: 8

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; emoji: "🎟️" }
            Label { id: ticketAmount; anchors.verticalCenter: parent.verticalCenter; size: 44; color: Theme.ink }
        }
    }
}
