import Kit

// A league's frame around a picture, with the stars of its tier. Its script is a `LeagueProfileFrame`.
Item {
    id: frame

    property int size: 120
    readonly property var tierIds: ["Beginner1", "Beginner2", "Beginner3", "Rookie1", "Rookie2", "Rookie3", "Pro1", "Pro2", "Pro3", "Genius", "Genius2", "Genius3", "Champion"]

    width: size
    height: size

    Script { name: "LeagueProfileFrame"; property Item stars: stars }
    Item { id: sprite; anchors.fill: parent }
    Item {
        id: stars
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: -frame.size * 0.08 }
        width: frame.size
        height: frame.size * 0.24

        Repeater {
            model: frame.tierIds

            Row {
                objectName: modelData
                anchors.horizontalCenter: parent.horizontalCenter
                visible: false
                spacing: 2

                Repeater {
                    model: modelData === "Champion" ? 0 : (modelData.match(/[0-9]$/) ? Number(modelData.slice(-1)) : 1)

                    Glyph { size: frame.size * 0.22; text: "star"; color: Theme.gold; style: Text.Outline; styleColor: Theme.night }
                }
            }
        }
    }
}
