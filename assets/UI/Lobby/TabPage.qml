import Kit

// The content of one of the lobby's tabs.
Item {
    property alias script: script.name

    anchors.fill: parent
    visible: false

    Script { id: script; name: "BaseHomeTabContent" }
}
