import Kit

Item {
    id: teamIconHolder

    implicitWidth: 96
    implicitHeight: 96

    Script { name: "TeamEmblem" }
}
