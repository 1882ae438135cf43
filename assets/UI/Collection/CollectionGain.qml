import Kit

// The collection levels that a purchase earns, on the corner of its button.
RoundedRectangle {
    readonly property alias label: label
    readonly property bool light: false

    anchors { right: parent.right; top: parent.top; rightMargin: -30; topMargin: -34 }
    width: row.width + 32
    height: 68
    radius: 34
    color: Theme.magic

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Icon { size: 48; source: "UI/Icons/Resource/CollectionLevelIcon" }
        Label { id: label; height: 48; size: 38 }
    }
}
