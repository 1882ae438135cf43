import Kit
import "../Widgets"

Card {
    id: row
    height: 172

    Script { name: "PlayerSearchResultsRow" }
    StateSwitch { id: buttonsState; cases: ({ empty: [], play: startButton, notFriend: addFriendButton, isFriend: friendMark }) }
    PlayerBadge { id: badge; x: 20; anchors.verticalCenter: parent.verticalCenter; size: 116 }
    RoundedRectangle {
        id: online
        anchors { right: badge.right; bottom: badge.bottom }
        width: 36
        height: 36
        radius: 18
        color: Theme.go
        border { width: 5; color: Theme.white }
    }
    Column {
        anchors { left: badge.right; right: action.left; margins: 20; verticalCenter: parent.verticalCenter }

        Label { id: nameLabel; width: parent.width }
        Caption { id: suffixLabel; visible: text !== "" }
    }
    Item {
        id: action
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
        width: 340
        height: Theme.touch

        PrimaryButton { id: startButton; anchors.fill: parent; key: "General/play" }
        Button { id: addFriendButton; anchors.fill: parent; glyph: "person_add"; key: "General/player_search_add" }
        Pill { id: friendMark; anchors.centerIn: parent; height: 76; emoji: "💚"; key: "General/player_search_friend" }
        Caption { id: you; anchors.centerIn: parent; key: "General/player_search_you" }
    }
}
