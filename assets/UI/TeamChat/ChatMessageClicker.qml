import Kit

// My request has all its answers: the reward that waits for me, and the button that collects it. Its script is a
// `ChatMessageClicker`.
Item {
    width: parent ? parent.width : 1008
    height: 330

    Script { name: "ChatMessageClicker"; property real cellHeight: 330 }
    Slab {
        id: card
        anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
        color: Theme.gold
        radius: Theme.smallCorner

        ChatPicture { id: profilePicture; x: 24; y: 24 }
        Label {
            id: screenNameLabel
            anchors { left: profilePicture.right; leftMargin: 20; right: actionSlot.left; rightMargin: 16; top: parent.top; topMargin: 18 }
            height: 44
            size: Theme.caption
            soft: true
        }
        Label {
            id: requestTypeLabel
            anchors { left: screenNameLabel.left; right: screenNameLabel.right; top: screenNameLabel.bottom }
            height: 54
            size: 44
        }
        Label {
            id: requestDescLabel
            anchors { left: parent.left; leftMargin: 24; right: actionSlot.left; rightMargin: 16; top: profilePicture.bottom; topMargin: 12 }
            height: 92
            size: Theme.caption
            soft: true
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.VerticalFit
            verticalAlignment: Text.AlignTop
        }
        Row {
            anchors { left: parent.left; leftMargin: 24; bottom: parent.bottom; bottomMargin: 20 }
            height: 64
            spacing: 10

            Icon { id: icon; anchors.verticalCenter: parent.verticalCenter; size: 60 }
            Label { id: quantityLabel; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, 420); size: 44 }
        }
        Item {
            id: actionSlot
            anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
            width: 340
            height: 132

            // A card's button, of the size of the card's title, so that "Récupérer" reads whole.
            PrimaryButton { id: claimButton; anchors.fill: parent; glyph: "redeem"; size: Theme.body; lines: 2; key: "General/teamchat_claim_button" }
            Item {
                id: alreadyClaimedState
                anchors.fill: parent
                visible: false

                Glyph { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } text: "task_alt"; size: 64; color: Theme.ink }
                AnimatedLabel {
                    id: claimedText
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 52
                    size: Theme.caption
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            Item {
                id: claimingState
                anchors.fill: parent
                visible: false

                Spinner { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } scale: 0.6 }
                AnimatedLabel {
                    id: claimingText
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 52
                    size: Theme.caption
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
