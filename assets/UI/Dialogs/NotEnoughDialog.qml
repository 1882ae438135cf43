import Kit

DialogFrame {
    titleKey: "General/tile_not_enough_title"

    Script { name: "TileOutOfResourceDialog" }
    Panel {
        width: parent.width
        height: 240

        Row {
            id: word
            anchors.centerIn: parent
            spacing: 16

            Repeater { model: 4; Tile { required property int index; size: 150; rotation: index % 2 ? 5 : -5 } }
        }
    }
    Body { key: "General/tile_not_enough_body" }
    PrimaryButton { id: playButton; key: "General/play" }
}
