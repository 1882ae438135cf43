import Kit

// After an ordinary match, now and then: the journey's boss waits. It stands in place of the usual buttons.
Column {
    id: prompt

    width: parent ? parent.width : 1000
    spacing: Theme.gap
    visible: false

    Script { name: "DuelJourneyMatchEndPrompt" }
    // As low as its two lines allow: the season's panel above it shrinks to the room that it leaves.
    Panel {
        width: parent.width
        height: 176

        Item { id: bossIcon; x: Theme.gap; anchors.verticalCenter: parent.verticalCenter; width: 150; height: 150 }
        Label {
            id: promptText
            anchors { left: bossIcon.right; right: gemsImage.left; leftMargin: Theme.gap; rightMargin: 12; verticalCenter: parent.verticalCenter }
            height: 156
            size: 44
            wrapMode: Text.Wrap
            fontSizeMode: Text.Fit
            maximumLineCount: 4
        }
        Icon { id: gemsImage; anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } size: 110; emoji: "💎" }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        PrimaryButton { id: playButton; width: 480; height: 124; key: "General/dj_play" }
        Button { id: homeButton; width: 380; height: 124; glyph: "home"; key: "General/match_end_home" }
    }
}
