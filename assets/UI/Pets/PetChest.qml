import Kit

// The gift that a flying pet brings home.
Icon {
    anchors.centerIn: parent
    size: 300
    source: "UI/Chests/wood"
}
