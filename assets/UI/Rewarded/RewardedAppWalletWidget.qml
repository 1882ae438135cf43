import Kit

// The programme's balance in dollars, with a badge once it can be cashed out. Its script is a `RewardedAppWalletWidget`.
Item {
    id: widget

    implicitWidth: 300
    implicitHeight: 96

    Script { name: "RewardedAppWalletWidget" }
    Panel {
        anchors.fill: parent
        radius: height / 2

        Label { x: 22; anchors.verticalCenter: parent.verticalCenter; size: 52; text: "💵" }
        Label {
            id: walletLabel
            anchors { left: parent.left; right: parent.right; leftMargin: 92; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            size: 50
            horizontalAlignment: Text.AlignHCenter
        }
    }
    Badge { id: badge; anchors { right: parent.right; top: parent.top; topMargin: -12; rightMargin: -8 } text: "!" }
}
