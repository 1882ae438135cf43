import Kit

Item {
    id: banner

    property alias key: label.key
    property alias text: label.text
    property alias color: ribbon.color
    property bool sparkles: true
    // Milliseconds between popping up and leaving.
    property int hold: 600

    visible: false

    Script { name: "GameBanner" }
    Item {
        id: body

        Animator {
            Clip {
                ParallelAnimation {
                    NumberAnimation { target: body; property: "scale"; from: 0.2; to: 1; duration: 300; easing.type: Easing.OutBack }
                    NumberAnimation { target: body; property: "rotation"; from: -16; to: -3; duration: 300; easing.type: Easing.OutBack }
                    NumberAnimation { target: body; property: "opacity"; from: 0; to: 1; duration: 100 }
                }
                PauseAnimation { duration: banner.hold }
                ParallelAnimation {
                    NumberAnimation { target: body; property: "scale"; to: 1.25; duration: 180 }
                    NumberAnimation { target: body; property: "opacity"; to: 0; duration: 180 }
                }
            }
        }
        Slab {
            id: ribbon
            anchors.centerIn: parent
            width: 760
            height: 200
            lip: 16
            radius: Theme.largeCorner
            color: Theme.magic

            Label { id: label; anchors { fill: parent; margins: Theme.margin } size: 96; horizontalAlignment: Text.AlignHCenter }
            Icon { x: -70; y: -70; visible: banner.sparkles; size: 150; emoji: "✨" }
            Icon { x: parent.width - 70; y: parent.height - 70; visible: banner.sparkles; size: 120; emoji: "✨" }
        }
    }
}
