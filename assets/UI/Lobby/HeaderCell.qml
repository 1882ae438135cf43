import Kit

Item {
    property alias script: script.name
    property alias canClear: trashButton.visible

    height: 76

    Script { id: script; name: "LobbyHeaderCellView" }
    Label { id: headerLabel; anchors { left: parent.left; leftMargin: Theme.margin + 12; bottom: parent.bottom } size: 46 }
    GlyphButton { id: trashButton; anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: headerLabel.verticalCenter } visible: false; glyph: "delete_sweep"; color: Theme.mist }
}
