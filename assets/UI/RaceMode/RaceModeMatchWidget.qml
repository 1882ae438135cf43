import Kit
import "../Widgets"

// The player's race score against the goal, with a dot for each point of it.
Item {
    id: widget

    width: 700
    height: 210

    Script {
        name: "RaceModeMatchWidget"
        property list<Item> goalText: [goalLabel]
    }
    StateSwitch { id: stateSwitch; cases: ({ "default": [], complete: completeBadge }) }
    Component {
        id: dotTemplate

        RoundedRectangle {
            property bool filled: true

            width: 14
            height: 14
            radius: 7
            color: filled ? Theme.gold : Theme.clear
            border { width: 3; color: Theme.gold }
        }
    }

    // The texts stand on the slab's face, so that they are written in the colours of a light surface.
    Slab {
        anchors.fill: parent

        Column {
            anchors { fill: parent; margins: Theme.gap }
            spacing: 10

            Item {
                width: parent.width
                height: 50

                Label { anchors { left: parent.left; verticalCenter: parent.verticalCenter } size: Theme.caption; key: "General/race_mode_widget_title" }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 6

                    Label { id: scoreText; anchors.verticalCenter: parent.verticalCenter; size: Theme.body; color: Theme.gold }
                    Label { anchors.verticalCenter: parent.verticalCenter; size: Theme.caption; soft: true; text: "/" }
                    Label { id: goalLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption; soft: true }
                }
            }
            FillBar { id: progressBar; width: parent.width; height: 44; showText: false; fillColor: Theme.gold }
            Flow { id: dotContainer; width: parent.width; spacing: 4 }
        }
    }
    Badge { id: completeBadge; anchors { right: parent.right; top: parent.top; margins: -16 } visible: false; color: Theme.go; key: "General/race_mode_widget_complete" }
}
