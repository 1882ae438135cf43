import Kit
import "../Help"

DialogFrame {
    titleKey: "General/tile_drag_help_title"

    Script { name: "TileDragHelpDialog" }
    Illustration {
        height: 380

        RoundedRectangle { x: 60; y: 48; width: parent.width - 120; height: 196; radius: Theme.corner; color: Theme.glass; border { width: 5; color: Theme.go } }
        TileRow { id: gameLetters; anchors.horizontalCenter: parent.horizontalCenter; y: 76; count: 4; size: 132 }
        Icon {
            id: hand
            y: 190
            size: 150
            emoji: "👆"

            SequentialAnimation on x {
                running: hand.visible
                loops: Animation.Infinite

                NumberAnimation { from: 560; to: 260; duration: 1100; easing.type: Easing.InOutSine }
                NumberAnimation { to: 560; duration: 1100; easing.type: Easing.InOutSine }
            }
        }
    }
    Body { key: "General/tile_drag_help_body" }
    PrimaryButton { id: okButton; key: "General/help_got_it" }
}
