import Kit

// A team-mate's help request: the button that sends the swaps, or the mark that I cannot (or did), and the waiting
// state while mine is sent. Its script is a `ChatMessageOtherRequest`.
Item {
    width: parent ? parent.width : 1008
    height: 330

    Script {
        name: "ChatMessageOtherRequest"

        property real cellHeight: 330
        property Item profilePicture: card.profilePicture
        property Item screenNameLabel: card.screenNameLabel
        property Item requestTypeLabel: card.requestTypeLabel
        property Item requestDescLabel: card.requestDescLabel
        property Item progressLabel: card.progressLabel
        property Item fillBar: card.fillBar
    }
    RequestCard {
        id: card
        trailingWidth: 320

        Item { id: dooberTargetDummy; anchors.fill: card.profilePicture }
        Item {
            id: actionSlot
            anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
            width: 300
            height: 132

            PrimaryButton {
                id: helpButton
                anchors.fill: parent
                glyph: "volunteer_activism"
                // A card's button, of the size of the card's title, so that "Envoyer" and "Senden" read whole.
                size: Theme.body
                lines: 2
                key: "General/teamchat_help_button"

                Item { id: helpButtonDooberSpawn; anchors.centerIn: parent; width: 10; height: 10 }
            }
            Slab {
                id: helpInvalidButton
                anchors.fill: parent
                color: Theme.mist
                radius: Math.min(Theme.corner + 8, height * 0.38)
                visible: false

                Pressable { id: helpInvalidTap; anchors.fill: parent; pressedScale: 1 }
                Row {
                    anchors.centerIn: parent
                    spacing: 8

                    Glyph { anchors.verticalCenter: parent.verticalCenter; text: "check_circle"; size: 46 }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        width: helpInvalidButton.width - 90
                        height: helpInvalidButton.height - 2 * Theme.lip
                        key: "General/teamchat_help_done"
                        size: Theme.caption
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        fontSizeMode: Text.Fit
                    }
                }
            }
            Item {
                id: sendingState
                anchors.fill: parent
                visible: false

                Spinner { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } scale: 0.6 }
                AnimatedLabel {
                    id: sendingText
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 52
                    size: Theme.caption
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
