import Kit

// One chest of a team treasure event: closed or open, the team total that opens it, and its claim button.
Item {
    id: chest

    readonly property alias chestSwitch: chestSwitch
    readonly property alias amountLabel: amountLabel
    readonly property alias claimButton: claimButton

    width: 300
    height: 330

    StateSwitch {
        id: chestSwitch
        cases: ({ wood: wood, wood_open: woodOpen, silver: silver, silver_open: silverOpen, gold: gold, gold_open: goldOpen })
    }
    Item {
        id: picture
        anchors.horizontalCenter: parent.horizontalCenter
        width: 180
        height: 180

        Icon { id: wood; anchors.fill: parent; source: "UI/Chests/wood" }
        Icon { id: woodOpen; anchors.fill: parent; source: "UI/Chests/wood_open" }
        Icon { id: silver; anchors.fill: parent; source: "UI/Chests/silver" }
        Icon { id: silverOpen; anchors.fill: parent; source: "UI/Chests/silver_open" }
        Icon { id: gold; anchors.fill: parent; source: "UI/Chests/gold" }
        Icon { id: goldOpen; anchors.fill: parent; source: "UI/Chests/gold_open" }
    }
    Panel {
        id: amountPill
        anchors { horizontalCenter: parent.horizontalCenter; top: picture.bottom; topMargin: -12 }
        width: 200
        height: 60
        radius: height / 2

        Label { id: amountLabel; anchors { fill: parent; leftMargin: 16; rightMargin: 16 } size: 38; horizontalAlignment: Text.AlignHCenter }
    }
    Button {
        id: claimButton
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: 260
        height: 84
        size: 38
        color: Theme.go
        key: "General/team_event_treasure_claim"
    }
}
