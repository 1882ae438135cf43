import Kit

Item {
    id: area

    // The stage lights up: its word fits a slot.
    property bool ready: false
    // Outside my turn the stage fades away, but not the tiles that fly from it.
    property bool open: true
    readonly property alias stageArea: stageArea

    width: 1080
    height: 372

    Script {
        name: "LetterAreaController"
        property real trayWidth: 1022
    }
    Highlightable { key: "LetterArea" }
    Panel {
        id: stageArea
        x: Theme.margin
        width: parent.width - 2 * Theme.margin
        height: 172
        opacity: area.open ? 1 : 0
        border { width: 5; color: area.ready ? Qt.lighter(Theme.go, 1.35) : Theme.frost }

        Behavior on opacity { NumberAnimation { duration: 200 } }
        Caption { anchors.centerIn: parent; visible: !stageRow.visibleChildren[1] && tray.children[0].visible; opacity: 0.8; key: "General/board_stage_hint" }
        Row {
            id: stageRow
            anchors.horizontalCenter: parent.horizontalCenter
            height: parent.height

            Repeater { model: 8; Item { width: 120; height: stageRow.height; visible: false; Script { name: "LetterStageContainer" } } }
        }
    }
    // Why no row takes the staged word. Code fades it in once the stage has stood still.
    Panel {
        id: verdictPill
        anchors { horizontalCenter: stageArea.horizontalCenter; verticalCenter: stageArea.top }
        width: Math.min(verdict.implicitWidth + 2 * Theme.margin, stageArea.width - 2 * Theme.margin)
        height: 60
        radius: height / 2
        color: Theme.warm
        opacity: 0

        Label { id: verdict; anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin } size: Theme.caption; horizontalAlignment: Text.AlignHCenter }
    }
    Item {
        id: tray
        y: 212
        width: parent.width
        height: 150

        Repeater {
            model: 8

            RoundedRectangle {
                required property int index

                anchors.centerIn: parent
                width: 130
                height: 138
                visible: index < 7
                radius: 26
                color: Theme.glass
            }
        }
    }
    Item {
        id: followers
        anchors.fill: parent

        Repeater { model: 8; Item { Script { name: "LetterStageContainerDummy" } } }
    }
    Item { id: draggableArea; anchors { fill: parent; leftMargin: 70; rightMargin: 70; topMargin: -760; bottomMargin: -60 } }
}
