import Kit

// Any style whose asset is a picture. Upgrades add a rim, a star, and a shine that twinkles.
Item {
    id: style

    // Twinkles at once and often, as during a purchase.
    property bool eager: false

    anchors.fill: parent

    Script {
        name: "TileStyle"
        property list<Item> hideWhenLocked: [face, upgrades]
    }
    Icon { id: sprite; anchors.fill: parent }
    TileFace { id: face }
    Item {
        id: upgrades
        width: face.width
        height: face.height

        RoundedRectangle { anchors.fill: parent; visible: false; radius: width * 0.18; color: Theme.clear; border { width: style.width * 0.045; color: Theme.gold } }
        Icon { x: -width * 0.22; y: parent.height - height * 0.8; visible: false; size: style.width * 0.34; emoji: "⭐" }
        Item { id: shiny; visible: false }
        Icon { x: -width * 0.25; y: -height * 0.4; visible: false; size: style.width * 0.42; rotation: -24; emoji: "👑" }
    }
    Glyph {
        id: twinkle
        x: style.width - width * 0.8
        y: face.height - height * 0.85
        visible: shiny.visible || style.eager
        size: style.width * 0.36
        text: "flare"
        color: Theme.white

        SequentialAnimation on scale {
            running: twinkle.visible
            loops: Animation.Infinite

            NumberAnimation { from: 0.6; to: 1.25; duration: 260; easing.type: Easing.OutSine }
            NumberAnimation { to: 0.6; duration: 380; easing.type: Easing.InSine }
            PauseAnimation { duration: style.eager ? 500 : 3500 }
        }
    }
}
