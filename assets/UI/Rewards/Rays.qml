import Kit

// Light behind a prize. It turns for a while and comes to rest, so that the screen does too.
Icon {
    id: rays

    size: 900
    source: "UI/Art/Rays"

    NumberAnimation on rotation { running: rays.visible; from: 0; to: 90; duration: 6000; easing.type: Easing.OutSine }
}
