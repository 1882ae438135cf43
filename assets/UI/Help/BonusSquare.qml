import Kit

// A multiplier as the board shows it.
RoundedRectangle {
    property string modifier
    property alias text: label.text
    readonly property alias label: label
    readonly property bool light: false

    width: 120
    height: 120
    radius: width * 0.21
    color: modifier === "DoubleLetter" ? Theme.doubleLetter : modifier === "TripleLetter" ? Theme.tripleLetter
         : modifier === "DoubleWord" ? Theme.doubleWord : Theme.tripleWord

    Label { id: label; anchors.centerIn: parent; size: parent.width * 0.38 }
}
