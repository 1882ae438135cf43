import Kit

// One reward of the album: its picture and amount. Its script is an `AlbumRewardItem`.
Item {
    width: 140
    height: 130

    Script { name: "AlbumRewardItem" }
    Item { id: iconContainer; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } width: 84; height: 84 }
    Caption { id: amount; anchors { left: parent.left; right: parent.right; bottom: parent.bottom } horizontalAlignment: Text.AlignHCenter }
}
