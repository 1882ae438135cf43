import Kit

// A small button into the journey, shown while one runs.
Item {
    width: 220
    height: 220

    Script { name: "DuelJourneyTempBtn" }
    Card {
        id: container
        anchors.fill: parent
        color: Theme.warm

        Icon { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 } size: 120; emoji: "🗺️" }
        Label { anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16; bottomMargin: 28 } size: Theme.caption; horizontalAlignment: Text.AlignHCenter; key: "General/dj_title" }
    }
}
