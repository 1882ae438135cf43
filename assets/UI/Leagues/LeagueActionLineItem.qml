import Kit

// One way to earn league points: its name and what to do, and on the right its points over a button that starts
// it. Its script is a `LeagueActionLineItem`.
Item {
    width: parent ? parent.width : 820
    height: 230

    Script { name: "LeagueActionLineItem" }
    Slab {
        anchors.fill: parent
        color: Theme.white

        Column {
            anchors { left: parent.left; leftMargin: Theme.gap; right: side.left; rightMargin: 16; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: 4

            Label { id: titleLabel; width: parent.width; size: 40 }
            Label { id: descriptionLabel; width: parent.width; height: 136; size: Theme.caption; soft: true; wrapMode: Text.Wrap; maximumLineCount: 3; fontSizeMode: Text.FixedSize; verticalAlignment: Text.AlignTop }
        }
        Column {
            id: side
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: 8

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4

                Icon { anchors.verticalCenter: parent.verticalCenter; size: 48; source: "UI/Icons/Resource/LeagueCupIcon" }
                Label { id: pointLabel; anchors.verticalCenter: parent.verticalCenter; size: 40; color: Theme.warm }
            }
            PrimaryButton { id: actionButton; width: 230; height: 104; glyph: "play_arrow"; key: "General/leagues_action_play"; size: Theme.caption }
        }
    }
}
