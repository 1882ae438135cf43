import Kit

// A chain of tasks in the list: its next step's picture and price, and how far along the chain it is.
Item {
    id: row

    width: parent ? parent.width : 1008
    height: 180

    Script { name: "TaskListItemView"; property list<Item> costLabel: [costLabel] }
    StateSwitch { id: stateSwitch; cases: ({ completed: doneLook, active: [buildLook, costRow, tabContainer], locked: [lockLook, costRow, tabContainer] }) }
    Card {
        id: button

        anchors.fill: parent
        color: Theme.cream
        radius: Theme.corner

        RoundedRectangle { id: iconPlate; x: 22; anchors.verticalCenter: parent.verticalCenter; width: 112; height: 112; radius: 30; color: Theme.sand }
        Item { id: taskIcon; anchors { fill: iconPlate; margins: 12 } }
        Column {
            anchors { left: iconPlate.right; leftMargin: 28; right: trailing.left; rightMargin: 20; verticalCenter: parent.verticalCenter }
            spacing: 10

            Label { id: nameLabel; width: parent.width; size: 38 }
            Row {
                id: costRow
                spacing: 10

                Item { id: costIcon; anchors.verticalCenter: parent.verticalCenter; width: 60; height: 60 }
                Label { id: costLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
            }
            Row { id: tabContainer; spacing: 10 }
            Caption { id: doneLook; visible: false; key: "General/decoration_all_done" }
        }
        Item {
            id: trailing

            anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
            width: 120
            height: 110

            RoundedRectangle {
                id: buildLook
                anchors.fill: parent
                radius: 36
                color: Theme.go
                visible: false

                Glyph { anchors.centerIn: parent; text: "construction"; size: 64; color: Theme.white }
            }
            RoundedRectangle {
                id: lockLook
                anchors.fill: parent
                radius: 36
                color: Theme.disabled
                visible: false

                Glyph { anchors.centerIn: parent; text: "lock"; size: 60; color: Theme.white }
            }
        }
        Glyph { anchors { right: parent.right; rightMargin: 48; verticalCenter: parent.verticalCenter } visible: doneLook.visible; text: "check_circle"; size: 80; color: Theme.go }
    }
    Component { id: tabTemplate; TaskTab {} }
}
