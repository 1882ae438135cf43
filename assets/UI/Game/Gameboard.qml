import Kit

// 1008 wide. It spreads its rows over whatever height it is given, from about 780.
Item {
    id: board

    property real zorbickFill: 0
    // "default", "golden" or "golden_gems"
    property string meterStyle: "default"
    readonly property real rowsTop: meter.visible ? meter.height : Theme.gap

    component Rows: Column {
        id: rows

        required property bool mine

        anchors { fill: parent; bottomMargin: Theme.gap }

        Repeater { model: 5; BoardRow { width: rows.width; height: rows.height / 5; mine: rows.mine } }
    }

    width: 1008

    Script { name: "GameboardController" }
    Panel { anchors.fill: parent }
    Pressable {
        id: meter
        width: parent.width
        height: 112
        pressedScale: 0.98

        readonly property bool golden: board.meterStyle !== "default"

        Highlightable { key: "ZorbickMeter" }
        // A bonus day dresses the meter in gold.
        RoundedRectangle {
            anchors { fill: parent; margins: 10 }
            visible: meter.golden
            radius: height / 2
            color: Qt.alpha(Theme.gold, 0.22)
            border { width: 3; color: Theme.gold }
        }
        Label {
            id: meterName
            x: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            size: 40
            color: meter.golden ? Theme.gold : Theme.white
            key: "General/board_meter_name"
        }
        ProgressBar {
            id: meterBar
            anchors { left: meterName.right; right: bonus.left; margins: 28; verticalCenter: parent.verticalCenter }
            value: board.zorbickFill
            fillColor: meter.golden ? Theme.warm : Theme.gold
            border { width: meter.golden ? 4 : 0; color: Theme.gold }
        }
        Row {
            id: bonus
            anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter }
            spacing: 8

            Label { id: bonusText; color: Theme.gold }
            Icon { visible: meter.golden; size: 54; emoji: board.meterStyle === "golden_gems" ? "💎" : "✨" }
        }
    }
    // Clips the side that waits, but not the letters that fly in from above.
    Item {
        y: -reach
        width: parent.width
        height: parent.height + reach
        clip: true

        readonly property real reach: 600

        Item {
            id: mySide
            y: parent.reach + board.rowsTop
            width: board.width
            height: board.height - board.rowsTop

            Rows { id: myRows; mine: true }
            Item { id: myLetterParent; anchors.fill: parent }
        }
        Item {
            id: theirSide
            y: mySide.y
            width: mySide.width
            height: mySide.height

            Rows { id: theirRows; mine: false }
            Item { id: theirLetterParent; anchors.fill: parent }
        }
    }
}
