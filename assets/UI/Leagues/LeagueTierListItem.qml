import Kit
import "../Widgets"

// One tier of the pyramid: its badge and name on a band as wide as its place in the ladder, dimmed ahead of me,
// ticked behind me, and with my marker on mine. Its script is a `LeagueTierListItem`.
Item {
    id: item

    property string tier: "Beginner1"
    property real bandWidth: 600

    width: parent ? parent.width : 1000
    height: 150

    Script { name: "LeagueTierListItem" }
    StateSwitch { id: stateSwitch; cases: ({ prev: done, current: youContainer, next: [] }) }
    LeagueTierSwitch { id: tierStateSwitch }
    Slab {
        id: band
        anchors.horizontalCenter: parent.horizontalCenter
        width: item.bandWidth
        height: 130
        color: stateSwitch.current === "next" ? Theme.mist : tierStateSwitch.colorOf(item.tier)
        radius: Theme.smallCorner

        Item {
            id: trophyIconsContainer
            x: 12
            y: (band.height - Theme.lip - height) / 2
            width: 104
            height: 104

            Icon { anchors.fill: parent; size: 104; source: "UI/Leagues/Badges/" + item.tier; opacity: stateSwitch.current === "next" ? 0.55 : 1 }
        }
        Label {
            id: tierName
            x: trophyIconsContainer.x + trophyIconsContainer.width + 12
            y: 0
            width: band.width - x - (youContainer.visible ? youContainer.width + 20 : done.visible ? done.width + 24 : 16)
            height: band.height - Theme.lip
            size: 40
            key: "Events/LeagueName_" + item.tier
        }
        Glyph { id: done; x: band.width - width - 16; y: (band.height - Theme.lip - height) / 2; size: 56; text: "check_circle"; color: Theme.white; visible: false }
        RoundedRectangle {
            id: youContainer

            readonly property bool light: true

            x: band.width - width - 10
            y: 10
            width: 130
            height: band.height - Theme.lip - 20
            radius: Theme.smallCorner
            color: Theme.gold
            visible: false

            Row {
                anchors.centerIn: parent
                spacing: 4

                Glyph { anchors.verticalCenter: parent.verticalCenter; size: 44; text: "person_pin"; color: Theme.ink }
                Label { anchors.verticalCenter: parent.verticalCenter; width: 76; key: "General/leagues_you_marker"; size: 30; color: Theme.ink }
            }
        }
    }
}
