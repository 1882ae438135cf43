import Kit

// The rewards partner's sign-up, and the gift it earns.
Slab {
    width: parent ? parent.width : 0
    height: 260
    color: Theme.white

    Script { name: "ShopFreecashView" }
    Item {
        id: reward
        x: Theme.margin
        anchors.verticalCenter: parent.verticalCenter
        width: 150
        height: 150

        Item { id: rewardIcon; anchors.centerIn: parent; width: 110; height: 110 }
        Label { id: rewardLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom } size: Theme.caption }
    }
    Column {
        anchors { left: reward.right; right: signUpButton.left; leftMargin: Theme.gap; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: 6

        Label { id: itemName; width: parent.width }
        Label { id: itemDesc; width: parent.width; size: Theme.caption; soft: true; wrapMode: Text.Wrap; maximumLineCount: 4; fontSizeMode: Text.FixedSize; elide: Text.ElideNone }
    }
    // As wide as its caption needs, within reason; a longer one takes a second line.
    PrimaryButton { id: signUpButton; anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter } width: Math.min(360, Math.max(290, naturalWidth + Theme.gap)); key: "General/account_sign_up"; lines: 2 }
}
