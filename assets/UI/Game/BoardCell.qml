import Kit

Item {
    id: cell

    // "None", "DoubleLetter", "TripleLetter", "DoubleWord" or "TripleWord"
    property string modifier: "None"
    property string caption
    // "empty", "preview" or "scored"
    property string status: "empty"
    property bool extraBooster: false
    readonly property color modifierColor: modifier === "DoubleLetter" ? Theme.doubleLetter : modifier === "TripleLetter" ? Theme.tripleLetter
                                         : modifier === "DoubleWord" ? Theme.doubleWord : modifier === "TripleWord" ? Theme.tripleWord : Theme.frost

    width: 104
    height: 111

    Script {
        name: "GameboardWordSlotLetter"
        property real scoredPunch: 0.35
        property real modifierAnimEndY: 110
        property real modifierAnimEndScale: 1.35
    }
    Item {
        id: container
        anchors.fill: parent

        RoundedRectangle {
            // Under a tile, a multiplier still shows as a rim.
            anchors { fill: parent; margins: cell.status === "scored" ? -4 : 0; bottomMargin: cell.status === "scored" ? -4 : 7 }
            visible: cell.status !== "scored" || cell.modifier !== "None"
            radius: 22
            color: cell.modifierColor

            // The rim apart: with a border of its own the square would be drawn as `Rectangle` draws, whose pieces
            // leave a line between them where the window scales the game.
            RoundedRectangle { anchors.fill: parent; visible: cell.extraBooster; radius: parent.radius; color: "transparent"; border { width: 6; color: Theme.gold } }

            Label { anchors.centerIn: parent; visible: cell.status === "empty"; size: 38; text: cell.caption }
            Heading { id: letterPreview; anchors.centerIn: parent; visible: cell.status === "preview" }
            Label { id: pointsPreview; anchors.right: parent.right; anchors.rightMargin: 9; y: 3; visible: letterPreview.visible; size: 23 }
        }
        RoundedRectangle {
            id: wave
            anchors.fill: parent
            opacity: 0
            radius: 30
            color: Theme.gold

            Animator {
                Clip {
                    ParallelAnimation {
                        NumberAnimation { target: wave; property: "scale"; from: 0.9; to: 1.9; duration: 450; easing.type: Easing.OutCubic }
                        NumberAnimation { target: wave; property: "opacity"; from: 0.7; to: 0; duration: 450 }
                    }
                }
            }
        }
        GameLetter { id: tile; size: cell.width; visible: false }
        Item {
            id: collectable
            x: -10
            y: -14
            width: 52
            height: 52
            visible: false

            Animator {
                Clip {
                    name: "play"
                    NumberAnimation { target: collectableIcon; property: "scale"; to: 2; duration: 500; easing.type: Easing.OutBack }
                    NumberAnimation { target: collectableIcon; property: "scale"; to: 0; duration: 480; easing.type: Easing.InBack }
                }
            }
            Item { id: collectableIcon; anchors.fill: parent; onVisibleChanged: scale = 1 }
        }
        Badge { id: badge; anchors.centerIn: parent; visible: false; color: cell.modifierColor; text: cell.caption }
    }
}
