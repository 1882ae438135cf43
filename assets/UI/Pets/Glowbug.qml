import Kit

// The glowbug pet, as the pet kind's asset names it. Its script plays each state on a fresh copy of the figure.
Item {
    width: 400
    height: 400

    Script { name: "PetBehaviour" }
    Component { id: petAnim; GlowbugFigure {} }
    Item { id: stage; anchors.fill: parent }
}
