import Kit

Pressable {
    id: option
    width: 180
    height: 180

    Script { name: "AvatarOptionCell" }
    RoundedRectangle { id: picture; anchors { fill: parent; margins: 10 } radius: width / 2; color: Theme.water }
    Glyph { id: setCustom; anchors.centerIn: parent; visible: false; size: 84; text: "add_a_photo"; color: Theme.calm }
    RoundedRectangle {
        id: selected
        anchors.fill: parent
        visible: false
        radius: width / 2
        color: Theme.clear
        border { width: 12; color: Theme.go }
    }
}
