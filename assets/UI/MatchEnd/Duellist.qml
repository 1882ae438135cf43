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

    // Where a feature marks the side, as the bond level of the player's pet.
    Place { id: petBondPlace; objectName: side.isMe ? "myPetBondPlace" : "theirPetBondPlace" }
    Label { id: nameLabel; y: 204; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Label { id: scoreLabel; y: 246; width: parent.width; size: 104; color: side.won ? Theme.gold : Theme.white; horizontalAlignment: Text.AlignHCenter }
    Tag { id: zorbickMark; anchors.horizontalCenter: parent.horizontalCenter; y: 370; color: Theme.magic; glyph: "star"; label.key: "General/match_end_zorbick" }
}
