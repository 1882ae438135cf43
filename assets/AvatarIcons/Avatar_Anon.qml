import Kit

RoundedRectangle {
    radius: width / 2
    color: Theme.mist

    Glyph { anchors.centerIn: parent; size: Math.max(1, parent.width * 0.72); text: "person"; color: Theme.softInk }
}
