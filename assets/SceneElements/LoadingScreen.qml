import Kit

Item {
    anchors.fill: parent

    Script { name: "LoadingScreen" }
    Item {
        id: group
        anchors.fill: parent
        visible: false

        // Opaque: what the screen below says would show through between its own words.
        Scrim { color: Theme.night }
        Stack {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.margin

            LoadingSpinner { size: 300; Icon { anchors.centerIn: parent; size: 190; source: "UI/Art/Mascot" } }
            Title { id: title; width: 900; horizontalAlignment: Text.AlignHCenter }
            Body { id: body; width: 860; soft: true }
        }
    }
}
