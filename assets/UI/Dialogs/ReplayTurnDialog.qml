import Kit

DialogFrame {
    id: dialog

    property bool payWithVideo: false
    property bool paysGems: true
    property string cost
    property real zorbickFill: 0

    titleKey: "General/replay_turn_title"

    Script { name: "ReplayTurnDialog" }
    Panel {
        width: parent.width
        height: 140

        Label { x: Theme.margin; width: 190; height: parent.height; key: "General/board_meter_name" }
        ProgressBar { x: 240; anchors.verticalCenter: parent.verticalCenter; width: 450; value: dialog.zorbickFill }
        Icon { x: 712; anchors.verticalCenter: parent.verticalCenter; size: 84; emoji: "🌟" }
    }
    Body { key: "General/replay_turn_body" }
    PrimaryButton {
        id: purchaseButton
        width: 640
        glyph: dialog.payWithVideo ? "smart_display" : "autorenew"
        key: "General/replay_turn_buy"

        Pill { anchors { right: parent.right; rightMargin: -30 } y: -30; height: 68; visible: !dialog.payWithVideo; color: Theme.night; emoji: dialog.paysGems ? "💎" : ""; text: dialog.cost }
    }
    Button { id: declineButton; width: 640; key: "General/replay_turn_decline" }
}
