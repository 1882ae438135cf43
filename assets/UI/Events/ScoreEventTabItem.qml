import Kit

// A score event in the events tab: its picture and kind, the time left while it runs, and a claim button once its
// prize waits. Tapping it opens the event's screen.
Item {
    id: item

    property alias script: script.name
    property alias source: picture.source
    property alias captionKey: caption.key

    width: parent ? parent.width : 1080
    height: 250

    Script { id: script; name: "HighScoreEventTabItem" }
    StateSwitch { id: stateSwitch; cases: ({ active: [activeState], claim: [claimButton], ended: [endedState] }) }
    Card {
        id: row
        anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
        color: Theme.white

        Icon { id: picture; x: Theme.gap; anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 } size: 180 }
        Column {
            anchors { left: picture.right; right: trailing.left; leftMargin: Theme.gap; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: 8

            Label { id: nameLabel; width: parent.width; size: 50 }
            Caption { id: caption; width: parent.width; wrapMode: Text.WordWrap; maximumLineCount: 2 }
        }
        Item {
            id: trailing
            anchors { right: parent.right; rightMargin: Theme.gap; top: parent.top; bottom: parent.bottom; bottomMargin: Theme.lip }
            width: 280

            Column {
                id: activeState
                anchors.centerIn: parent
                spacing: 8

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6

                    Glyph { anchors.verticalCenter: parent.verticalCenter; size: 40; text: "schedule" }
                    Label { id: timeLabel; anchors.verticalCenter: parent.verticalCenter; width: 220; size: 34; rich: true }
                }
                RoundedRectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 220
                    height: 70
                    radius: height / 2
                    color: Theme.go

                    Label { anchors { fill: parent; leftMargin: 16; rightMargin: 16 } horizontalAlignment: Text.AlignHCenter; size: 38; key: "General/events_tab_play" }
                }
            }
            Button { id: claimButton; anchors.centerIn: parent; width: 260; height: 120; color: Theme.go; key: "General/claim" }
            Label { id: endedState; anchors.centerIn: parent; width: 260; horizontalAlignment: Text.AlignHCenter; soft: true; key: "General/events_tab_ended" }
        }
    }
}
