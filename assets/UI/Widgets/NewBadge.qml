import Kit

// Shows until the player flag `flag` is set, which a tap on `control` does.
Item {
    property string flag
    property Item control

    implicitWidth: newBadgeObject.width
    implicitHeight: newBadgeObject.height

    Script { name: "NewBadgeWidget" }
    Badge { id: newBadgeObject; visible: false; key: "General/new" }
}
