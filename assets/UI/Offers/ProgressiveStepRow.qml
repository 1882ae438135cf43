import Kit

// One step of the progressive offer's ladder. Only the top row can be claimed; the others wait behind a lock.
Panel {
    id: row

    readonly property bool isTop: stateSwitch.current === "item_0"

    width: 860
    height: 250
    radius: Theme.corner
    transformOrigin: Item.Center
    color: isTop ? Theme.white : Theme.sand
    opacity: stateSwitch.current === "item_2" ? 0.75 : 1

    Script { name: "ProgressiveIAPListItem" }
    StateSwitch { id: stateSwitch; cases: ({ item_0: [], item_1: lockTop, item_2: lockBottom }) }
    Row {
        x: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        ProgressiveRewardCell { id: leftRewardItem }
        ProgressiveRewardCell { id: middleRewardItem }
        ProgressiveRewardCell { id: rightRewardItem }
    }
    Pressable { id: boxRewardButton; anchors.fill: parent; interactable: false }
    Caption { id: boxPrompt; x: 24; y: parent.height - 50; key: "General/progressive_iap_box_hint"; visible: false }
    Button {
        id: button
        anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
        width: 300
        height: 120
        color: row.isTop ? Theme.go : Theme.disabled

        Row {
            anchors.centerIn: parent
            spacing: 10

            Glyph { id: rvIcon; anchors.verticalCenter: parent.verticalCenter; text: "smart_display"; size: 46; color: Theme.white }
            Label { id: buttonText; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, rvIcon.visible ? 190 : 250) }
        }
    }
    Glyph { id: lockTop; anchors { right: parent.right; rightMargin: 330; verticalCenter: parent.verticalCenter } text: "lock"; size: 56; visible: false }
    Glyph { id: lockBottom; anchors { right: parent.right; rightMargin: 330; verticalCenter: parent.verticalCenter } text: "lock"; size: 56; visible: false }
    RoundedRectangle {
        id: checkmark
        anchors.centerIn: button
        width: 120
        height: 120
        radius: 60
        color: Theme.go
        visible: false

        Glyph { anchors.centerIn: parent; text: "check"; size: 90; color: Theme.white }
    }
    Panel {
        id: boxRewardContainer
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.top; bottomMargin: -20 }
        width: boxRewardListItems.width + 40
        height: boxRewardListItems.height + 30
        color: Theme.cream
        visible: false
        z: 10

        Row {
            id: boxRewardListItems
            anchors.centerIn: parent
            spacing: 6

            Repeater { model: 4; ProgressiveRewardCell { size: 120 } }
        }
    }
}
