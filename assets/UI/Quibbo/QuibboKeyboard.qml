import Kit

// Three rows of keys, which take their letters from `keyboardLetters`.
Item {
    id: keyboard

    property string locale
    property string keyboardLetters
    property var rowLengths: [10, 9, 7]
    property bool enterEnabled: false
    readonly property real pitch: width / 10
    readonly property real rowHeight: height / 3
    readonly property real sideWidth: (width - rowLengths[2] * pitch) / 2

    anchors.fill: parent
    visible: false

    Script { name: "QuibboGameKeyboard" }
    Item {
        id: letterKeys

        Repeater {
            model: keyboard.rowLengths.reduce((sum, length) => sum + length)

            Item {
                id: key

                required property int index
                property string letter
                property bool hasSubLetters: false
                property int letterState: 3
                property int subLetterState: 0
                readonly property int row: index < keyboard.rowLengths[0] ? 0 : index < keyboard.rowLengths[0] + keyboard.rowLengths[1] ? 1 : 2
                readonly property int column: index - keyboard.rowLengths.slice(0, row).reduce((sum, length) => sum + length, 0)
                // Left, centre or right.
                readonly property int hoverPos: column === 0 ? 0 : column === keyboard.rowLengths[row] - 1 ? 2 : 1
                readonly property int hoverPosOffset: 0

                x: (keyboard.width - keyboard.rowLengths[row] * width) / 2 + column * width
                y: row * height
                width: keyboard.pitch
                height: keyboard.rowHeight

                Script { name: "QuibboKeyboardButton"; property Item downContainer: key }
                QuibboKeyFace {
                    id: dragOverContainer
                    anchors { fill: parent; leftMargin: 5; rightMargin: 5; topMargin: 7; bottomMargin: 7 }
                    letter: key.letter
                    letterState: key.letterState

                    RoundedRectangle {
                        anchors { right: parent.right; top: parent.top; margins: 9 }
                        visible: key.hasSubLetters
                        width: 18
                        height: 18
                        radius: 9
                        color: [Theme.disabled, Theme.gold, Theme.go, Theme.disabled][key.subLetterState]
                    }
                }
            }
        }
    }
    Item {
        id: deleteKey
        y: 2 * keyboard.rowHeight
        width: keyboard.sideWidth
        height: keyboard.rowHeight

        Script { name: "KeyboardButton"; property int keyType: 1 }
        Item { id: hoverContainer }
        Slab {
            anchors { fill: parent; leftMargin: 5; rightMargin: 5; topMargin: 7; bottomMargin: 7 }
            radius: 20
            lip: 9
            color: Theme.calm
            sunk: hoverContainer.visible

            Glyph { anchors.centerIn: parent; text: "backspace" }
        }
    }
    Card {
        id: enterKey
        x: keyboard.width - keyboard.sideWidth + 5
        y: 2 * keyboard.rowHeight + 7
        width: keyboard.sideWidth - 10
        height: keyboard.rowHeight - 14
        radius: 20
        color: keyboard.enterEnabled ? Theme.go : Theme.calm
        playClickSound: false

        Label { anchors { fill: parent; margins: 12 } key: "General/quibbo_enter"; size: 40; horizontalAlignment: Text.AlignHCenter }
    }
    // It has no size, and is put on the middle of the key.
    Item {
        id: hover

        property int rows: 1
        property int columns: 1
        property int notchColumn: 0
        readonly property real cell: 112

        visible: false

        Script { name: "QuibboKeyboardHover"; property real distOffset: 150; property real outOfRangeThreshold: 150 }
        Component {
            id: mainKey

            QuibboKeyFace {
                property int place: 0
                property bool selected: false

                x: place % hover.columns * hover.cell + 4
                y: Math.floor(place / hover.columns) * hover.cell + 4
                width: hover.cell - 8
                height: width
                scale: selected ? 1 : 0.8
                letterSize: Theme.title

                Script { name: "QuibboHoverKey" }
            }
        }
        RoundedRectangle { x: -22; y: -112; width: 44; height: 44; radius: 6; rotation: 45; color: Theme.night }
        RoundedRectangle { anchors { fill: keyLayoutGroup; margins: -8 } radius: Theme.smallCorner; color: Theme.night }
        Item {
            id: keyLayoutGroup
            x: -(hover.notchColumn + 0.5) * hover.cell
            y: -94 - height
            width: hover.columns * hover.cell
            height: hover.rows * hover.cell
        }
    }
}
