import Kit

DialogFrame {
    id: frame

    property bool connected: false

    titleKey: "General/fbc_play_title"

    Script { name: "FacebookConnectPlayWithFriendsDialog" }
    Row {
        Avatar { anchors.bottom: parent.bottom; size: 170; emoji: "🦊" }
        Icon { size: 300; source: "UI/Art/Mascot" }
        Avatar { anchors.bottom: parent.bottom; size: 170; emoji: "🐼" }
    }
    Body { key: frame.connected ? "General/fbc_connected" : "General/fbc_play_body" }
    PrimaryButton { id: connectButton; visible: !frame.connected; key: "General/fbc_connect" }
}
