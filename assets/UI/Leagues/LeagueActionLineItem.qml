import Kit

// One way to earn league points: its name and what to do, the points, and a button that starts it. Its script is a
// `LeagueActionLineItem`.
Item {
    width: parent ? parent.width : 820
    height: 200

    Script { name: "LeagueActionLineItem" }
    Slab {
        anchors.fill: parent
        color: Theme.white

        Column {
            anchors { left: parent.left; leftMargin: Theme.gap; right: points.left; rightMargin: 12; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: 2

            Label { id: titleLabel; width: parent.width; size: 40 }
            Label { id: descriptionLabel; width: parent.width; height: 92; size: 34; soft: true; wrapMode: Text.Wrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; verticalAlignment: Text.AlignTop }
        }
        Row {
            id: points
            anchors { right: actionButton.left; rightMargin: 12; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: 4

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 48; source: "UI/Icons/Resource/LeagueCupIcon" }
            Label { id: pointLabel; anchors.verticalCenter: parent.verticalCenter; size: 40; color: Theme.warm }
        }
        PrimaryButton {
            id: actionButton
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            width: 230
            height: 104
            glyph: "play_arrow"
            key: "General/leagues_action_play"
            size: Theme.caption
        }
    }
}
