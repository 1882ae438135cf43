import Kit

// One offer of the programme: its title, value, status and the time left to qualify. Its script is a
// `RewardedTabContentOfferCellView`; rows are joined by a line down their left.
Item {
    id: row

    width: parent ? parent.width : 900
    height: 190

    Script { name: "RewardedTabContentOfferCellView"; property real cellSize: 190 }
    StateSwitch { id: offerStatus; cases: ({ incomplete: [openDot], complete: [doneDot, doneLabel] }) }
    Rectangle { id: leftLine; x: 58; y: 95; width: 8; height: row.height; color: Theme.mist }
    RoundedRectangle { id: openDot; x: 32; y: 65; width: 60; height: 60; radius: 30; color: Theme.white; border { width: 8; color: Theme.mist } }
    RoundedRectangle {
        id: doneDot
        x: 32; y: 65; width: 60; height: 60; radius: 30
        color: Theme.go

        Glyph { anchors.centerIn: parent; size: 40; text: "check" }
    }
    Card {
        anchors { fill: parent; leftMargin: 120; topMargin: 12; bottomMargin: 12 }
        color: Theme.white

        Column {
            anchors { left: parent.left; right: valueColumn.left; leftMargin: Theme.gap; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: 6

            Label { id: offerTitle; width: parent.width; size: 42 }
            Caption { id: offerTimerText; width: parent.width; visible: text !== "" }
            Caption { id: doneLabel; width: parent.width; color: Theme.go; key: "General/rewarded_offer_complete" }
            Caption { id: expiredState; width: parent.width; color: Theme.alert; key: "General/rewarded_offer_expired" }
        }
        Column {
            id: valueColumn
            anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: 6

            Label { id: offerValueUsd; anchors.right: parent.right; size: 48; color: Theme.go }
            Button { id: debugCompleteButton; width: 120; height: 70; color: Theme.warm; glyph: "done_all" }
        }
    }
}
