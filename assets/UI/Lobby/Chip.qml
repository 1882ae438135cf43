import Kit

// A few small things in a row, on a rounded strip.
RoundedRectangle {
    default property alias content: row.data
    property bool light: false

    width: row.width + 32
    height: 48
    radius: height / 2
    color: Theme.glass

    Row { id: row; anchors.centerIn: parent; spacing: 8 }
}
