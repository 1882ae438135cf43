import Kit

Rectangle {
    readonly property bool solid: true

    anchors.fill: parent
    opacity: 0

    Script { name: "SceneTransition" }
}
