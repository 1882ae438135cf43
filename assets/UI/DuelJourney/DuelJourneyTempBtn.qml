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

        Icon { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 12 } size: 88; emoji: "🗺️" }
        // Two lines where the journey's name is long, as in French and Spanish.
        Label { anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10; bottomMargin: 20 } size: Theme.caption; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; key: "General/dj_title" }
    }
}
