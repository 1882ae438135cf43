import Kit
import "../Rewards"

// The chest that the day's turns are filling. Its script is a `TurnProgressChestView`.
Item {
    id: meter

    property real restingScale: 1
    property alias tappable: button.visible

    implicitWidth: 300
    implicitHeight: 96

    Script { name: "TurnProgressChestView"; property real restingScale: meter.restingScale }
    Highlightable { key: meter.tappable ? "TurnProgressChest" : ""; dupeIsError: false }

    StateSwitch { id: chestIconSwitch; cases: ({ wood: [], silver: [], gold: [], timer: [] }) }
    StateSwitch { id: timerContainerSwitch; cases: ({ chest: progressSlider, timer: countdown }) }
    StateSwitch { id: timerSwitch; cases: ({ timer: timerText, soon: soonText }) }

    // The chest stands on the middle of its bar, which runs the meter's whole width: beside the chest, the bar would
    // leave its count too little room to read whole at its own size.
    Item {
        id: bar

        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: meter.height * 0.48

        ProgressBar {
            id: progressSlider

            anchors.fill: parent
            fillColor: Theme.go

            Figure { id: progressText }
        }

        Panel {
            id: countdown

            anchors.fill: parent
            radius: height / 2
            visible: false

            Figure { id: timerText }
            Figure { id: soonText; visible: false; key: "General/chest_soon" }
        }
    }

    // Its shadow rests on the bar's top edge.
    Chest { anchors.horizontalCenter: parent.horizontalCenter; y: bar.y - size * 0.94; size: meter.height * 0.8; type: chestIconSwitch.current; open: type === "timer" }
    Pressable { id: button; anchors.centerIn: parent; width: parent.width }

    component Figure: Label {
        anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
        size: Theme.caption
        horizontalAlignment: Text.AlignHCenter
    }
}
