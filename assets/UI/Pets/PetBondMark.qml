import Kit

// The bond level of a player's pet, or the one shown for the opponent's, at the corner of their side of a finished
// duel.
RoundedRectangle {
    id: petBond

    x: 8
    y: 6
    visible: false
    width: petBondRow.width + 28
    height: 60
    radius: height / 2
    color: Theme.magic

    Script { name: "PetBondMark" }

    Row {
        id: petBondRow
        anchors.centerIn: parent
        spacing: 6

        Icon { anchors.verticalCenter: parent.verticalCenter; size: 40; emoji: "💞" }
        Label { id: petBondLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
    }
}
