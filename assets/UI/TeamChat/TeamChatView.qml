import Kit

// The team's chat: who is online, the list of messages, help requests and rewards to collect, and the two buttons
// that write a message and ask the team for swaps. Its script is a `TeamChatView`. The host hands in the badge that
// counts what arrived while the chat was not on screen, e.g. a `Badge` on its chat tab, and that badge's label.
Item {
    id: view

    property Item chatBadge
    property Item chatBadgeLabel

    Script {
        name: "TeamChatView"

        property Item chatBadge: view.chatBadge
        property Item chatBadgeLabel: view.chatBadgeLabel
    }
    Panel {
        id: onlinePill
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 }
        width: onlineRow.width + 2 * Theme.margin
        height: 72
        radius: height / 2

        Row {
            id: onlineRow
            anchors.centerIn: parent
            spacing: 12

            Glyph { anchors.verticalCenter: parent.verticalCenter; text: "groups"; size: 48; color: Theme.go }
            Label { id: onlineMemberCountLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
            Label { anchors.verticalCenter: parent.verticalCenter; size: Theme.caption; soft: true; key: "General/teamchat_online"; visible: onlineMemberCountLabel.text !== "" }
        }
    }
    ChatListView {
        id: chatContents
        anchors { left: parent.left; right: parent.right; top: onlinePill.bottom; topMargin: 8; bottom: actions.top; bottomMargin: Theme.gap }
    }
    Item {
        id: loadingScreen
        anchors.fill: chatContents
        visible: false

        Scrim { anchors.fill: parent; radius: Theme.corner }
        Spinner { anchors.centerIn: parent }
    }
    Row {
        id: actions
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.margin; bottomMargin: Theme.gap }
        height: 132
        spacing: Theme.gap

        Button {
            id: messageButton
            width: parent.width - requestSlot.width - parent.spacing
            height: parent.height
            color: Theme.calm
            glyph: "edit"
            lines: 2
            key: "General/teamchat_write_message"
        }
        Item {
            id: requestSlot
            width: Math.min(430, parent.width * 0.45)
            height: parent.height

            Button {
                id: requestButton
                anchors.fill: parent
                color: Theme.warm
                emoji: "🔁"
                lines: 2
                key: "General/teamchat_ask_for_swaps"
            }
            Slab {
                id: requestCoolDownButton
                anchors.fill: parent
                color: Theme.disabled
                radius: Math.min(Theme.corner + 8, height * 0.38)
                visible: false

                Pressable { anchors.fill: parent; pressedScale: 1 }
                Row {
                    anchors.centerIn: parent
                    spacing: 10

                    Glyph { anchors.verticalCenter: parent.verticalCenter; text: "hourglass_top"; size: 52; color: Theme.white }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        width: requestCoolDownButton.width - 100
                        height: requestCoolDownButton.height - 2 * Theme.lip
                        key: "General/teamchat_request_cool_down"
                        size: Theme.caption
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        fontSizeMode: Text.Fit
                    }
                }
            }
        }
    }
}
