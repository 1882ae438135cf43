import Kit

// One row of an event's board: the place, the picture and name, the score, and the prize that the place earns. My own
// row is gold. Its script is an `EventLeaderboardCell`.
Item {
    id: cell

    property bool disableClick: false
    // Whether any place of the board wins a prize that a row shows; a board of none gives its names the room.
    property bool prizes: true

    width: parent ? parent.width : 900
    height: 150

    Script { name: "EventLeaderboardCell"; property list<Item> ranklabels: [rankLabel]; property bool disableClick: cell.disableClick }
    Slab { id: normalBackground; anchors.fill: parent; color: Theme.white }
    Slab { id: meBackground; anchors.fill: parent; color: Theme.gold }
    Pressable { id: rowButton; anchors.fill: parent; pressedScale: 1 }
    Label { id: rankLabel; x: 12; y: 0; width: 96; height: parent.height - Theme.lip; size: 48; horizontalAlignment: Text.AlignHCenter; color: Theme.ink }
    RoundedRectangle {
        id: profilePicFrame
        x: 112
        y: (parent.height - Theme.lip - height) / 2
        width: 104
        height: 104
        radius: 52
        color: Theme.water

        Item { id: profilePicContainer; anchors.fill: parent }
    }
    Item {
        anchors { left: profilePicFrame.right; leftMargin: Theme.gap; right: scoreLabel.left; rightMargin: Theme.gap }
        y: 0
        height: parent.height - Theme.lip

        NameLabel { id: screenName; anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter } size: 42; color: Theme.ink }
        NameLabel { id: myScreenName; anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter } size: 42; color: Theme.ink }
    }
    Label { id: scoreLabel; anchors { right: rewardSlot.left; rightMargin: Theme.gap } y: 0; width: 190; height: parent.height - Theme.lip; size: 44; horizontalAlignment: Text.AlignRight; color: Theme.ink }
    Item {
        id: rewardSlot
        anchors { right: parent.right; rightMargin: 16 }
        y: 0
        width: cell.prizes ? 150 : 0
        height: parent.height - Theme.lip

        Item {
            id: rewardState
            anchors.fill: parent

            Item { id: rewardContainer; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 } width: 82; height: 82 }
            Item {
                id: quantityContainer
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 4 }
                height: 40

                Label { id: rewardLabel; anchors.fill: parent; size: 32; horizontalAlignment: Text.AlignHCenter; color: Theme.ink }
            }
        }
    }
}
