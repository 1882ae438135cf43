import Kit

Item {
    id: dropdown

    property bool open: false
    property alias glyph: current.glyph

    width: 380
    height: Theme.touch

    Script { name: "Dropdown" }
    Item { id: outside; anchors { fill: parent; margins: -4000 } visible: dropdown.open }
    Button { id: current; anchors.fill: parent }
    RoundedRectangle {
        anchors { fill: list; margins: -12 }
        visible: dropdown.open
        radius: Theme.corner + 8
        color: Theme.night
    }
    Column { id: list; y: dropdown.height + Theme.gap; visible: dropdown.open; spacing: 12 }
    Component {
        id: optionTemplate

        Button { width: dropdown.width; height: Theme.touch; color: Theme.white }
    }
}
