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

    Item {
        anchors { left: parent.left; right: parent.right; leftMargin: meter.height * 0.72; verticalCenter: parent.verticalCenter }
        height: meter.height * 0.56

        ProgressBar {
            id: progressSlider

            anchors.fill: parent
            fillColor: Theme.go

            Figure { id: progressText }
        }

        Panel {
            id: countdown

            anchors.fill: parent
            visible: false

            Figure { id: timerText }
            Figure { id: soonText; visible: false; key: "General/chest_soon" }
        }
    }

    Chest { y: -size * 0.06; size: meter.height * 1.04; type: chestIconSwitch.current; open: type === "timer" }
    Pressable { id: button; anchors.centerIn: parent; width: parent.width }

    component Figure: Label {
        anchors { fill: parent; leftMargin: 30; rightMargin: 12 }
        size: 32
        horizontalAlignment: Text.AlignHCenter
    }
}
