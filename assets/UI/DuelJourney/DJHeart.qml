import Kit

// A life of the journey: full, or broken once lost. Its clip "LoseHeart" breaks it.
Item {
    id: heart

    property int size: 96

    width: size
    height: size

    StateSwitch { id: look; cases: ({ full: fullHeart, empty: emptyHeart }) }
    Glyph { id: emptyHeart; anchors.centerIn: parent; size: heart.size; text: "heart_broken"; color: Theme.disabled }
    Glyph { id: fullHeart; anchors.centerIn: parent; size: heart.size; text: "favorite"; color: Theme.alert }
    Animator {
        Clip {
            name: "LoseHeart"

            NumberAnimation { target: fullHeart; property: "scale"; from: 1; to: 1.35; duration: 180; easing.type: Easing.OutQuad }
            // The heart still shows full while it breaks: the broken one shows through as it fades.
            PropertyAction { target: emptyHeart; property: "visible"; value: true }
            ParallelAnimation {
                NumberAnimation { target: fullHeart; property: "scale"; to: 0.4; duration: 260 }
                NumberAnimation { target: fullHeart; property: "opacity"; to: 0; duration: 260 }
                NumberAnimation { target: emptyHeart; property: "opacity"; from: 0; to: 1; duration: 260 }
            }
        }
    }
}
