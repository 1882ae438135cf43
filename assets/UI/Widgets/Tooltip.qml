import Kit

// Put it on the point that it is to point at. The bubble stands above that point, or `below` it.
Item {
    id: tooltip

    property bool below: false
    // Moves the bubble sideways, to keep it on the screen.
    property real shift: 0
    property real maximumWidth: 560

    visible: false
    z: 10

    Script { name: "Tooltip" }
    Item {
        id: tooltipCanvasGroup

        RoundedRectangle { x: -18; y: tooltip.below ? 8 : -44; width: 36; height: 36; radius: 5; rotation: 45; color: Theme.night }
        RoundedRectangle {
            readonly property bool light: false

            x: tooltip.shift - width / 2
            y: tooltip.below ? 22 : -22 - height
            width: tooltipText.contentWidth + 2 * Theme.margin
            height: tooltipText.height + 2 * Theme.gap
            radius: Theme.smallCorner
            color: Theme.night

            Body { id: tooltipText; anchors.centerIn: parent; width: tooltip.maximumWidth - 2 * Theme.margin; size: 38 }
        }
    }
}
