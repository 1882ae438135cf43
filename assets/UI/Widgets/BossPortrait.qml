import Kit

// A boss in a coloured frame. Its script is a `DuelJourneyBoss`.
Item {
    id: boss

    property string characterSprite
    property string bkgSprite
    property color frameColor: Theme.gold

    implicitWidth: 260
    implicitHeight: 260

    Script {
        name: "DuelJourneyBoss"
        property list<Item> characterImages: [character]
        property list<Item> bkgImages: [backdrop]
        property list<Item> frameImages: [frame]
        property Item statsDefeatText: defeats.label
    }
    StateSwitch { id: stateSwitch; cases: ({ unknown: mystery, normal: backdrop, normal_stats: [backdrop, defeats] }) }
    Icon { id: frame; anchors.fill: parent; plain: true; radius: Theme.corner }
    RoundedRectangle {
        anchors { fill: parent; margins: 12 }
        radius: Theme.corner - 12
        color: Theme.skyTop

        Glyph { id: mystery; anchors.centerIn: parent; size: boss.width * 0.6; text: "question_mark"; color: Theme.mist }
        Icon {
            id: backdrop
            anchors.fill: parent
            radius: parent.radius
            cover: true

            Icon { id: character; anchors.centerIn: parent; size: boss.width * 0.72 }
        }
    }
    Tag { id: defeats; anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.bottom } glyph: "emoji_events" }
}
