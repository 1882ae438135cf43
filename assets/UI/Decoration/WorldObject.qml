import Kit

// An object of a decoration world. Its picture spans the whole world and draws the object in its place, so every
// object of a world lines up with the others whatever the world's size.
Item {
    id: object

    property alias source: grayscaleEffect.source

    anchors.fill: parent

    Script { name: "TaskWorldObject" }
    Item {
        id: content
        anchors.fill: parent

        Icon { id: grayscaleEffect; anchors.fill: parent }
    }
    Item {
        id: animator

        Animator {
            id: clips

            Clip {
                name: "show"
                ParallelAnimation {
                    NumberAnimation { target: content; property: "opacity"; from: 0; to: 1; duration: 300 }
                    NumberAnimation { target: content; property: "y"; from: -40; to: 0; duration: 500; easing.type: Easing.OutBounce }
                }
                ScriptAction { script: clips.raise("OnShowComplete") }
            }
            Clip {
                name: "hide"
                ParallelAnimation {
                    NumberAnimation { target: content; property: "opacity"; from: 1; to: 0; duration: 300 }
                    NumberAnimation { target: content; property: "y"; from: 0; to: 24; duration: 300; easing.type: Easing.InQuad }
                }
                ScriptAction { script: { content.y = 0; clips.raise("OnShowComplete") } }
            }
        }
    }
}
