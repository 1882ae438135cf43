import Kit

// A door's chest in the row of chests: open once its door is, glowing while it is the next one.
Item {
    id: chest

    property string chestType: "wood"

    width: 150
    height: 150

    Script { name: "TempleChestUI"; property string chestType: chest.chestType }
    StateSwitch { id: stateSwitch; cases: ({ opened: openedLook, closed: closedLook, current: [closedLook, glow] }) }
    RoundedRectangle { id: glow; anchors.centerIn: parent; width: 150; height: 150; radius: 75; color: Qt.alpha(Theme.gold, 0.35); visible: false }
    Icon { id: closedLook; anchors.centerIn: parent; size: 120; source: "UI/Chests/" + chest.chestType; visible: false }
    Icon { id: openedLook; anchors.centerIn: parent; size: 120; source: "UI/Chests/" + chest.chestType + "_open"; visible: false; opacity: 0.75 }
}
