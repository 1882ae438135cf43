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
    readonly property alias petBondPlace: petBondPlace
    readonly property alias oldStreak: oldStreak
    readonly property alias oldStreakLabel: oldStreakLabel
    readonly property alias oldStreakSwitch: oldStreakSwitch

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

    // The streak as it stood before this match, beside the badge's own, which counts the match: at the top on the side
    // that the opponent's friend button leaves free.
    Column {
        id: oldStreak

        anchors { left: side.isMe ? badge.right : undefined; right: side.isMe ? undefined : badge.left; top: badge.top; margins: 10 }
        visible: false
        spacing: 2

        Caption { anchors.horizontalCenter: parent.horizontalCenter; key: "General/match_end_streak_before" }
        RoundedRectangle {
            readonly property bool light: false

            anchors.horizontalCenter: parent.horizontalCenter
            width: oldFlame.width + 20
            height: 48
            radius: height / 2
            opacity: 0.8
            color: ({ bronze: Theme.calm, silver: Theme.magic, gold: Theme.alert })[oldStreakSwitch.current] ?? Theme.softInk

            StateSwitch { id: oldStreakSwitch; cases: ({ empty: [], bronze: [], silver: [], gold: [] }) }
            Row {
                id: oldFlame
                anchors.centerIn: parent

                Icon { anchors.verticalCenter: parent.verticalCenter; size: 32; emoji: "🔥" }
                Label { id: oldStreakLabel; size: Theme.caption }
            }
        }
    }

    // Where a feature marks the side, as the bond level of the player's pet.
    Place { id: petBondPlace; objectName: side.isMe ? "myPetBondPlace" : "theirPetBondPlace" }
    Label { id: nameLabel; y: 204; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Label { id: scoreLabel; y: 246; width: parent.width; size: 104; color: side.won ? Theme.gold : Theme.white; horizontalAlignment: Text.AlignHCenter }
    Tag { id: zorbickMark; anchors.horizontalCenter: parent.horizontalCenter; y: 370; color: Theme.magic; glyph: "star"; label.key: "General/match_end_zorbick" }
}
