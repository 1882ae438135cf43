import Kit

Item {
    id: dialog

    property bool numberPad: false

    anchors.fill: parent

    Script { name: "FullScreenKeyboardDialog" }
    Scrim { id: underlay }
    Slab {
        readonly property bool solid: true

        anchors.centerIn: parent
        width: parent.width - 2 * Theme.margin
        height: 200

        RoundButton { id: closeButton; x: Theme.gap; anchors.verticalCenter: parent.verticalCenter; glyph: "close"; color: Theme.alert }
        TextField { id: textField; anchors.centerIn: parent; width: parent.width - 310; hints: dialog.numberPad ? Qt.ImhDigitsOnly : Qt.ImhNone }
        RoundButton { id: submitButton; x: parent.width - width - Theme.gap; anchors.verticalCenter: parent.verticalCenter; glyph: "check"; color: Theme.go }
    }
}
