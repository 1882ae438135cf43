import Kit

// A roster row of the team dialog: one member view laid out for me, another for everybody else. Its script is a
// `TeamMemberCell`.
Item {
    width: parent ? parent.width : 824
    height: 176

    Script { name: "TeamMemberCell" }
    TeamMemberDetails { id: myDetails; anchors.fill: parent; color: Theme.sand; visible: false }
    TeamMemberDetails { id: otherDetails; anchors.fill: parent; visible: false }
}
