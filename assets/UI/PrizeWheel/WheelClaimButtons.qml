import Kit

// The buttons of a wheel that pays on a claim: the free first spin, then another spin or the claim, each for a video
// or, without one, for gems. The dialog's script binds them through the properties below.
Item {
    id: buttons

    readonly property alias freeSpinButton: freeSpinButton
    readonly property alias claimGroup: claimGroup
    readonly property alias rvButtons: rvButtons
    readonly property alias rvSpinButton: rvSpinButton
    readonly property alias rvClaimButton: rvClaimButton
    readonly property alias coinButton: coinButton
    readonly property alias coinSpinButton: coinSpinButton
    readonly property alias coinContainer: coinContainer
    readonly property alias coinClaimButton: coinClaimButton
    readonly property alias coinSpinLabel: coinSpinLabel
    readonly property alias coinClaimLabel: coinClaimLabel

    width: parent.width
    height: Theme.touch + 40

    PrimaryButton { id: freeSpinButton; anchors.centerIn: parent; glyph: "refresh"; key: "General/prize_wheel_spin_free"; visible: false }
    Item {
        id: claimGroup
        anchors.fill: parent
        visible: false

        Row {
            id: rvButtons
            anchors.centerIn: parent
            spacing: Theme.gap

            Button { id: rvSpinButton; width: 380; glyph: "smart_display"; key: "General/prize_wheel_spin_again" }
            Button { id: rvClaimButton; width: 380; color: Theme.go; glyph: "smart_display"; key: "General/prize_wheel_claim" }
        }
        Item {
            id: coinButton
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: (parent.width - Theme.gap) / 2
            height: Theme.touch + 22

            Button {
                id: coinSpinButton
                anchors.fill: parent
                key: ""

                Label { id: coinSpinLabel; anchors.centerIn: parent; width: parent.width - 40; height: parent.height - 2 * Theme.lip; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.Fit; size: Theme.body }
            }
        }
        Item {
            id: coinContainer
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: (parent.width - Theme.gap) / 2
            height: Theme.touch + 22

            Button {
                id: coinClaimButton
                anchors.fill: parent
                color: Theme.go
                key: ""

                Label { id: coinClaimLabel; anchors.centerIn: parent; width: parent.width - 40; height: parent.height - 2 * Theme.lip; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.Fit; size: Theme.body }
            }
        }
    }
}
