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

            width: dotContainer.dotSize
            height: 14
            radius: Math.min(width, height) / 2
            color: filled ? Theme.gold : Theme.clear
            border { width: Math.min(3, width / 4); color: Theme.gold }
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
            // However large the goal, its dots stand in one row across the bar: the more points, the narrower each.
            Row {
                id: dotContainer

                property int count: 0
                readonly property real slot: count > 0 ? width / count : width
                readonly property real dotSize: Math.min(14, slot * 0.75)

                width: parent.width
                height: 14
                spacing: Math.min(4, slot - dotSize)
            }
        }
    }
    // Above the slab's top edge, clear of the title and the figures.
    Badge { id: completeBadge; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.top; bottomMargin: -12 } visible: false; color: Theme.go; key: "General/race_mode_widget_complete" }
}
