import Kit
import "../Widgets"

// One side of a finished duel.
Item {
    id: side

    property bool isMe: false
    property bool won: false
    readonly property alias badge: badge
    readonly property alias scoreLabel: scoreLabel
    readonly property alias zorbickMark: zorbickMark
    readonly property alias petBond: petBond
    readonly property alias petBondLabel: petBondLabel

    width: 340
    height: 400

    PlayerBadge {
        id: badge

        anchors.horizontalCenter: parent.horizontalCenter
        size: 190
        ringColor: side.won && !side.isMe ? Theme.gold : Theme.white
        nameText: nameLabel
        showLevel: side.isMe
        showMyNameAsYou: true
        showWinStreak: true
    }

    // The bond level of the player's pet, and the one shown for the opponent's.
    Rectangle {
        id: petBond
        x: 8
        y: 6
        visible: false
        width: petBondRow.width + 28
        height: 60
        radius: height / 2
        color: Theme.magic

        Row {
            id: petBondRow
            anchors.centerIn: parent
            spacing: 6

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 40; emoji: "💞" }
            Label { id: petBondLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
        }
    }
    Label { id: nameLabel; y: 204; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Label { id: scoreLabel; y: 246; width: parent.width; size: 104; color: side.won ? Theme.gold : Theme.white; horizontalAlignment: Text.AlignHCenter }
    Tag { id: zorbickMark; anchors.horizontalCenter: parent.horizontalCenter; y: 370; color: Theme.magic; glyph: "star"; label.key: "General/match_end_zorbick" }
}
