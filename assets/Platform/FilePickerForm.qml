import Kit

// Stands in for the phone's file picker on the desktop.
DialogFrame {
    id: form

    property bool empty: false

    titleKey: "System/file_picker_title"
    spacing: Theme.gap

    Script { name: "FilePickerForm"; property real rowHeight: 120 }
    Row {
        spacing: Theme.gap

        RoundButton { id: upButton; size: 92; glyph: "arrow_upward" }
        Heading { id: folderLabel; width: form.contentWidth - upButton.width - Theme.gap; height: upButton.height }
    }
    Panel {
        width: parent.width
        height: 900

        RecyclingList { id: list; anchors { fill: parent; leftMargin: 16; rightMargin: 16 } padding: 16; spacing: 12 }
        EmptyState { anchors.verticalCenter: parent.verticalCenter; visible: form.empty; emoji: "🖼️"; key: "System/file_picker_empty" }
    }
    Component {
        id: rowTemplate

        Card {
            id: row

            property string fileName
            property bool isFolder: false

            radius: Theme.smallCorner

            Script { name: "FilePickerRow" }
            Glyph { x: Theme.gap; anchors.verticalCenter: parent.verticalCenter; text: row.isFolder ? "folder" : "image"; color: row.isFolder ? Theme.warm : Theme.calm }
            Label { x: 112; width: parent.width - x - Theme.gap; height: parent.height; size: 40; text: row.fileName }
        }
    }
}
