import Kit

// The lobby's row of feature buttons, above its main buttons. The buttons are made into buttonRow, and laid out there
// by the script.
Item {
    anchors.fill: parent

    Script {
        name: "FeatureBar"
        // Windows at most this much taller than wide get the wide format.
        property real aspectRatioPivot: 2
        property real thinFormatSpacing: 18
        property real thickFormatSpacing: 30
        // Between the rows, when the buttons take two.
        property real rowSpacing: 16
    }
    Item {
        id: container
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 428 }
        // The script makes it taller by a row when the buttons take two.
        readonly property real oneRowHeight: 176
        height: oneRowHeight

        Item {
            id: visuals
            anchors.fill: parent
            visible: false

            // Squat windows: one strip of glass behind all the buttons.
            Panel {
                id: wideFormat
                anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
                radius: Theme.largeCorner
            }
            // Tall windows: the buttons stand on a shelf.
            Panel {
                id: thinFormat
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.margin; bottomMargin: 2 }
                height: 40
                radius: height / 2

                // The upper row's, as far above as the bar grew for it.
                Panel {
                    width: parent.width
                    height: parent.height
                    y: container.oneRowHeight - container.height
                    radius: parent.radius
                    visible: container.height > container.oneRowHeight + 1
                }
            }
            Item {
                id: buttonRow
                anchors { fill: parent; leftMargin: Theme.margin + Theme.gap; rightMargin: Theme.margin + Theme.gap; topMargin: 10 }
            }
        }
    }
}
