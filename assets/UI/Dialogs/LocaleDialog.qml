import Kit

DialogFrame {
    id: frame
    titleKey: "General/settings_language"

    Script { name: "LocaleDialog" }
    ScrollingGridView {
        id: view
        width: parent.width
        height: 4 * rowHeight + 3 * spacing
        cellsPerRow: 1
        rowHeight: 140
        cell: Card {
            id: language

            property bool current: false

            width: frame.contentWidth
            height: 140
            color: current ? Theme.go : Theme.white

            Script { name: "LocaleDialogCellItem" }
            Heading { id: label; anchors.centerIn: parent }
            Glyph { x: Theme.margin; anchors.verticalCenter: parent.verticalCenter; visible: language.current; text: "check" }
        }
    }
}
