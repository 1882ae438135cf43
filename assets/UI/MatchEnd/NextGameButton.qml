import Kit

// "New Game", or "Next Game" while matches wait. A completion overlay's script takes over the four aliases.
Item {
    readonly property alias newGameButtonSwitch: newGameButtonSwitch
    readonly property alias nextGameBadgeLabel: nextGameBadgeLabel
    readonly property alias newGameButton: newGameButton
    readonly property alias nextGameButton: nextGameButton

    implicitWidth: 480
    implicitHeight: 144

    StateSwitch { id: newGameButtonSwitch; cases: ({ "new": newGameButton, next: nextGameButton }) }
    PrimaryButton { id: newGameButton; anchors.fill: parent; key: "General/play_new_game" }

    PrimaryButton {
        id: nextGameButton

        anchors.fill: parent
        visible: false
        key: "General/play_next_game"

        Badge {
            anchors { right: parent.right; top: parent.top; margins: -16 }
            width: Math.max(height, nextGameBadgeLabel.width + 28)

            Label { id: nextGameBadgeLabel; anchors.centerIn: parent; size: Theme.caption }
        }
    }
}
