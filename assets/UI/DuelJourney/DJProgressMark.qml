import Kit

// One level of the journey on the match end's progress bar.
Item {
    width: 56
    height: 56

    StateSwitch { id: look; cases: ({ complete: done, incomplete: open }) }
    RoundedRectangle { id: open; anchors.fill: parent; radius: width / 2; color: Theme.frost; border { width: 4; color: Theme.mist } }
    RoundedRectangle {
        id: done
        anchors.fill: parent
        radius: width / 2
        color: Theme.gold

        Glyph { anchors.centerIn: parent; size: 40; text: "star"; color: Theme.ink }
    }
}
