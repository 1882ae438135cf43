import Kit

Item {
    id: overlay

    anchors.fill: parent
    visible: false

    Script {
        id: script
        name: "RoundStartOverlay"
        property real tileSpacing: 30
        property real tileWidth: 275
        property real tileActiveWidth: 320
        property real firstRoundWaitTime: 1.2
        property real beforeAnimateWaitTime: 0.35
        property real roundAnimationDuration: 0.4
        property real afterAnimateWaitTime: 1.05
    }
    Scrim { color: Theme.deepScrim; NumberAnimation on opacity { running: overlay.visible; from: 0; to: 1; duration: 160 } }
    Stack {
        anchors { centerIn: parent; verticalCenterOffset: -80 }
        spacing: 70

        NumberAnimation on scale { running: overlay.visible; from: 0.7; to: 1; duration: 260; easing.type: Easing.OutBack }
        Label { id: roundText; size: 110 }
        Item {
            id: roundTiles
            // The current round with one on either side: a fourth would stand cut off at the edge.
            width: script.tileActiveWidth + 2 * (script.tileWidth + script.tileSpacing)
            height: 350
            clip: true

            Repeater {
                model: 5

                Slab {
                    id: tile

                    property bool current: false
                    property string text

                    anchors.centerIn: parent
                    width: current ? script.tileActiveWidth : script.tileWidth
                    height: width + lip
                    lip: 24
                    radius: Theme.largeCorner
                    color: current ? Theme.gold : Theme.calm

                    Label { anchors { centerIn: parent; verticalCenterOffset: -22 } width: parent.width - 40; horizontalAlignment: Text.AlignHCenter; size: tile.width * 0.42; text: tile.text }
                    Caption { anchors { bottom: parent.bottom; bottomMargin: 34 } x: 20; width: parent.width - 40; horizontalAlignment: Text.AlignHCenter; key: "General/round_start_multiplier" }
                }
            }
        }
        Body { id: bottomText; size: Theme.heading; key: "General/round_start_bottom" }
    }
}
