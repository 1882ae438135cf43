import Kit

// The journey on a card: the boss, and its state: running with the time left, complete with rewards to claim, or over
// with the time to the next one.
Card {
    id: card

    readonly property alias stateSwitch: stateSwitch
    readonly property alias nextTimeLabel: nextTimeLabel
    readonly property alias curTimeLabel: curTimeLabel
    readonly property alias bossContainer: bossContainer
    readonly property alias bodyText: bodyText
    readonly property alias goButton: goButton
    readonly property alias claimButton: claimButton

    anchors.fill: parent
    color: Theme.warm

    StateSwitch { id: stateSwitch; cases: ({ active: [curTimeRow, goButton], claim: [claimButton], ended: [nextTimeRow] }) }
    Item {
        id: bossContainer
        x: 24
        anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
        width: 170
        height: 170
    }
    Column {
        anchors { left: bossContainer.right; leftMargin: 22; right: trailing.left; rightMargin: 16; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
        spacing: 6

        Label { width: parent.width; visible: card.width > 900; size: 44; key: "General/dj_title" }
        Label { id: bodyText; width: parent.width; size: Theme.caption; wrapMode: Text.Wrap; maximumLineCount: card.width > 900 ? 2 : 3; fontSizeMode: Text.FixedSize; elide: Text.ElideNone }
        Row {
            id: curTimeRow
            spacing: 8
            visible: curTimeLabel.text !== ""

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 36; text: "schedule" }
            Label { id: curTimeLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
        }
        Row {
            id: nextTimeRow
            spacing: 8
            visible: nextTimeLabel.text !== ""

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 36; text: "schedule" }
            Label { id: nextTimeLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
        }
    }
    Item {
        id: trailing
        anchors { right: parent.right; rightMargin: 24; top: parent.top; bottom: parent.bottom; bottomMargin: Theme.lip }
        width: card.width > 900 ? 230 : 190

        Button { id: goButton; anchors.centerIn: parent; width: parent.width; height: 112; color: Theme.white; key: "General/dj_play" }
        Button { id: claimButton; anchors.centerIn: parent; width: parent.width; height: 112; color: Theme.go; key: "General/dj_claim" }
    }
}
