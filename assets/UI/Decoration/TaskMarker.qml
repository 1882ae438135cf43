import Kit

// The spot of an open task in its world, with a bouncing sign while the player can do it.
Item {
    id: marker

    // Where it stands, as shares of the world's width and height.
    property real fx: 0.5
    property real fy: 0.5
    property string emoji

    x: (parent ? parent.width * fx : 0) - width / 2
    y: (parent ? parent.height * fy : 0) - height / 2
    width: 130
    height: 130

    Script { name: "TaskWorldMarkerObject" }
    Item {
        id: content
        anchors.fill: parent

        RoundedRectangle { anchors.fill: parent; radius: width / 2; color: Qt.alpha(Theme.cream, 0.9); border { width: 6; color: Theme.creamLip } }
        Icon { anchors.centerIn: parent; size: 80; emoji: marker.emoji }
        RoundedRectangle {
            id: canCompleteIndicator

            anchors { right: parent.right; top: parent.top; margins: -6 }
            width: 52
            height: 52
            radius: 26
            color: Theme.go
            visible: false

            Glyph { anchors.centerIn: parent; text: "priority_high"; size: 40; color: Theme.white }
            SequentialAnimation on y {
                loops: Animation.Infinite
                running: canCompleteIndicator.visible
                NumberAnimation { to: -16; duration: 420; easing.type: Easing.OutQuad }
                NumberAnimation { to: -6; duration: 420; easing.type: Easing.InQuad }
            }
        }
    }
    Item {
        id: animator

        Animator {
            id: clips

            Clip {
                name: "show"
                ParallelAnimation {
                    NumberAnimation { target: content; property: "opacity"; from: 0; to: 1; duration: 250 }
                    NumberAnimation { target: content; property: "scale"; from: 0.4; to: 1; duration: 400; easing.type: Easing.OutBack }
                }
                ScriptAction { script: clips.raise("OnShowComplete") }
            }
            Clip {
                name: "hide"
                ParallelAnimation {
                    NumberAnimation { target: content; property: "opacity"; from: 1; to: 0; duration: 250 }
                    NumberAnimation { target: content; property: "scale"; from: 1; to: 1.4; duration: 250 }
                }
                ScriptAction { script: { content.scale = 1; clips.raise("OnShowComplete") } }
            }
        }
    }
}
