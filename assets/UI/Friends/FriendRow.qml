import Kit
import "../Widgets"

Slab {
    height: 172
    color: Theme.white

    Script { name: "FriendsListCellView" }
    PlayerBadge { id: badge; x: 20; anchors.verticalCenter: parent.verticalCenter; size: 116; nameText: nameLabel }
    Column {
        anchors { left: badge.right; right: buttons.left; leftMargin: 20; verticalCenter: parent.verticalCenter }

        Label { id: nameLabel; width: parent.width }
        Caption { id: suffixLabel; visible: text !== "" }
    }
    Row {
        id: buttons
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }

        GlyphButton { id: removeButton; width: 96; glyph: "person_remove"; color: Theme.disabled }
        GlyphButton { id: versusButton; glyph: "leaderboard"; color: Theme.calm }
        PrimaryButton { id: playButton; width: 180; height: Theme.touch; key: "General/play" }
    }
}
