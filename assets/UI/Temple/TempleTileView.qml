import Kit

// One cell of a temple board: a stone tile over whatever lies beneath, which a tap breaks.
Item {
    id: cell

    Script { name: "TempleTile" }
    Item {
        id: tile
        anchors.fill: parent

        Icon { anchors { fill: parent; margins: 5 } source: "UI/Temple/Art/Stone" }
    }
    Item {
        id: breakParticles

        anchors.fill: parent

        component Shard: RoundedRectangle {
            width: cell.width * 0.2
            height: width
            radius: width * 0.3
            color: Theme.creamLip
            opacity: 0
            x: (cell.width - width) / 2
            y: (cell.height - height) / 2
        }

        Shard { id: shard1 }
        Shard { id: shard2 }
        Shard { id: shard3 }
        Shard { id: shard4 }
        Animator {
            id: particles

            Clip {
                name: "burst"

                ParallelAnimation {
                    NumberAnimation { targets: [shard1, shard2, shard3, shard4]; property: "opacity"; from: 1; to: 0; duration: 420 }
                    NumberAnimation { target: shard1; property: "x"; to: -cell.width * 0.1; duration: 420; easing.type: Easing.OutQuad }
                    NumberAnimation { target: shard1; property: "y"; to: -cell.height * 0.1; duration: 420; easing.type: Easing.OutQuad }
                    NumberAnimation { target: shard2; property: "x"; to: cell.width * 0.9; duration: 420; easing.type: Easing.OutQuad }
                    NumberAnimation { target: shard2; property: "y"; to: -cell.height * 0.05; duration: 420; easing.type: Easing.OutQuad }
                    NumberAnimation { target: shard3; property: "x"; to: -cell.width * 0.05; duration: 420; easing.type: Easing.OutQuad }
                    NumberAnimation { target: shard3; property: "y"; to: cell.height * 0.9; duration: 420; easing.type: Easing.OutQuad }
                    NumberAnimation { target: shard4; property: "x"; to: cell.width * 0.95; duration: 420; easing.type: Easing.OutQuad }
                    NumberAnimation { target: shard4; property: "y"; to: cell.height * 0.85; duration: 420; easing.type: Easing.OutQuad }
                }
            }
        }
    }
    Pressable { id: button; anchors.fill: parent; visible: tile.visible; pressedScale: 0.94 }
}
