import Kit

// A door of the temple, with the slots of its gems. It opens to show its chest, and slides away for the next.
Item {
    id: door

    property bool last: false
    readonly property alias chest: chestLayer
    default property alias slots: slotRow.data

    width: 600
    height: 420

    Script { name: "TempleDoorUI" }
    Item {
        id: frame
        anchors.fill: parent

        Icon { anchors.fill: parent; source: door.last ? "UI/Temple/Art/TempleFinished" : "UI/Temple/Art/Door" }
        Item {
            id: chestLayer
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 30 }
            width: 220
            height: 220
            opacity: 0
            scale: 0.6

            Icon { anchors.fill: parent; source: "UI/Chests/gold_open" }
        }
        Icon { id: leftLeaf; x: 110; y: 80; width: 190; height: 340; visible: !door.last; source: "UI/Temple/Art/DoorLeaf" }
        Icon { id: rightLeaf; x: 300; y: 80; width: 190; height: 340; visible: !door.last; source: "UI/Temple/Art/DoorLeaf"; transform: Scale { xScale: -1; origin.x: 95 } }
        Row {
            id: slotRow
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 130 }
            visible: !door.last
            spacing: 16
        }
    }
    Item {
        id: animator

        Animator {
            id: clips

            initial: "idle"

            Clip {
                name: "idle"
                ScriptAction { script: { frame.opacity = 1; frame.y = 0; frame.scale = 1; leftLeaf.x = 110; rightLeaf.x = 300; chestLayer.opacity = 0; chestLayer.scale = 0.6; slotRow.opacity = 1 } }
            }
            Clip {
                name: "in"
                ParallelAnimation {
                    NumberAnimation { target: frame; property: "opacity"; from: 0; to: 1; duration: 300 }
                    NumberAnimation { target: frame; property: "scale"; from: 0.9; to: 1; duration: 300; easing.type: Easing.OutBack }
                }
            }
            Clip {
                name: "open"
                NumberAnimation { target: slotRow; property: "opacity"; to: 0; duration: 200 }
                ParallelAnimation {
                    NumberAnimation { target: leftLeaf; property: "x"; to: -80; duration: 600; easing.type: Easing.InOutCubic }
                    NumberAnimation { target: rightLeaf; property: "x"; to: 490; duration: 600; easing.type: Easing.InOutCubic }
                }
                ScriptAction { script: clips.raise("DoorFinished") }
                ScriptAction { script: clips.raise("ChestStart") }
                ParallelAnimation {
                    NumberAnimation { target: chestLayer; property: "opacity"; to: 1; duration: 350 }
                    NumberAnimation { target: chestLayer; property: "scale"; to: 1; duration: 450; easing.type: Easing.OutBack }
                }
                ScriptAction { script: clips.raise("ChestFinished") }
            }
            Clip {
                name: "out"
                ParallelAnimation {
                    NumberAnimation { target: frame; property: "opacity"; to: 0; duration: 500 }
                    NumberAnimation { target: frame; property: "y"; to: -120; duration: 500; easing.type: Easing.InCubic }
                }
                ScriptAction { script: clips.raise("OutFinished") }
            }
        }
    }
}
