import Kit
import "../Widgets"

// One member of a league's board: the place (a medal for the first three), the picture and name, the score with its
// cup, the zone's arrow and the prize that the place earns. My own row is gold and a little larger; a row that goes
// up is green, one that goes down rose. Its script is a `LeagueLeaderboardCell`.
Item {
    id: cell

    property bool disableClick: false

    width: parent ? parent.width : 980
    height: 150

    Script { name: "LeagueLeaderboardCell"; property list<Item> ranklabels: [rankLabel]; property bool disableClick: cell.disableClick }
    Item {
        id: content
        width: cell.width
        height: cell.height

        Item {
            id: itemContainer
            anchors.fill: parent

            Slab { id: normalBackground; anchors.fill: parent; color: Theme.white }
            Slab { id: promotionBackground; anchors.fill: parent; color: Theme.water; visible: false }
            Slab { id: demotionBackground; anchors.fill: parent; color: Theme.mist; visible: false }
            Slab { id: meBackground; anchors.fill: parent; color: Theme.gold; visible: false }
            Pressable { id: rowButton; anchors.fill: parent; pressedScale: 1 }
            Item {
                id: rankContainer

                readonly property bool light: true

                x: 12
                y: 0
                width: 100
                height: parent.height - Theme.lip

                StateSwitch { id: rankSwitch; cases: ({ "1": medal, "2": medal, "3": medal, "4": rankLabel }) }
                RoundedRectangle {
                    id: medal
                    anchors.centerIn: parent
                    width: 84
                    height: 84
                    radius: 42
                    color: ({ "1": Theme.gold, "2": Theme.mist, "3": Theme.creamLip })[rankSwitch.current] ?? Theme.sand
                    visible: false

                    Label { anchors.centerIn: parent; size: 44; text: rankLabel.text; color: Theme.ink }
                }
                Label { id: rankLabel; anchors.fill: parent; size: 44; horizontalAlignment: Text.AlignHCenter; color: Theme.ink }
            }
            PlayerBadge {
                id: playerProfile
                x: 118
                y: (parent.height - Theme.lip - height) / 2
                size: 104
                nameText: screenName
                showMyNameAsYou: true
                showOpponentLeagueFrame: false
                hideMyLeagueFrame: true
            }
            Label {
                id: screenName
                anchors { left: playerProfile.right; leftMargin: Theme.gap; right: zoneIcons.left; rightMargin: 8 }
                y: 0
                height: parent.height - Theme.lip
                size: 42
                color: Theme.ink
            }
            Item {
                id: zoneIcons
                anchors { right: score.left; rightMargin: 8 }
                y: 0
                width: promotionIcon.visible || demotionIcon.visible ? 56 : 0
                height: parent.height - Theme.lip

                Glyph { id: promotionIcon; anchors.centerIn: parent; size: 56; text: "keyboard_double_arrow_up"; color: Theme.go; visible: false }
                Glyph { id: demotionIcon; anchors.centerIn: parent; size: 56; text: "keyboard_double_arrow_down"; color: Theme.alert; visible: false }
            }
            Row {
                id: score
                anchors { right: rewardSlot.left; rightMargin: 12; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
                spacing: 6

                Label { id: scoreLabel; anchors.verticalCenter: parent.verticalCenter; size: 42; color: Theme.ink; horizontalAlignment: Text.AlignRight }
                Icon { id: scoreIcon; anchors.verticalCenter: parent.verticalCenter; size: 52; source: "UI/Icons/Resource/LeagueCupIcon" }
            }
            Item {
                id: rewardSlot
                anchors { right: parent.right; rightMargin: 12 }
                y: 0
                width: 110
                height: parent.height - Theme.lip

                Item {
                    id: rewardState
                    anchors.fill: parent
                    visible: false

                    Item { id: rewardImage; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 } width: 80; height: 80 }
                    Item {
                        id: quantityContainer
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 2 }
                        height: 40

                        Label { id: rewardLabel; anchors.fill: parent; size: 32; horizontalAlignment: Text.AlignHCenter; color: Theme.ink }
                    }
                }
            }
        }
    }
}
