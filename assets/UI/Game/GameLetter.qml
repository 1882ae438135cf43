import Kit

Item {
    id: tile

    property real size: 132

    width: size
    height: size * 128 / 120

    Script { name: "GameLetter" }
    Highlightable { dupeIsError: false }
    Slab {
        id: defaultLook
        anchors.fill: parent
        radius: tile.width * 0.19
        lip: tile.width * 0.085

        TileFace { id: defaultFace }
    }
    Item { id: cosmetics; anchors.fill: parent; visible: false }
}
