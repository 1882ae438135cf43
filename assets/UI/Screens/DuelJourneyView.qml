import Kit
import "../DuelJourney"

// The journey's map: the boss at the top, the hearts and the time left, and the column of levels below.
Item {
    id: screen

    anchors.fill: parent

    Script { name: "DuelJourneyView"; property Item backButton: header.backButton }
    StateSwitch { id: bossStateSwitch; cases: ({ current: playBossButton, locked: bossLock, complete: bossDone }) }
    Component { id: listItemPrefab; DuelJourneyListItem {} }
    Component { id: heartPrefab; DJHeart { size: 84 } }

    Sky {}
    Icon { id: backgroundImage; anchors.fill: parent; cover: true; opacity: 0.6 }
    ScreenHeader { id: header; titleKey: "General/dj_title" }
    RoundButton { id: helpButton; anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: header.verticalCenter } glyph: "question_mark"; size: 96 }

    Panel {
        id: bossPanel

        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: Theme.margin; topMargin: 0 }
        height: 480

        Item {
            id: bossIconContainer
            x: Theme.gap
            y: Theme.gap
            width: 250
            height: 250
        }
        Icon { id: bossPortraitImage; anchors { right: bossIconContainer.right; bottom: bossIconContainer.bottom; margins: -16 } size: 96 }
        Column {
            anchors { left: bossIconContainer.right; right: parent.right; top: parent.top; leftMargin: Theme.gap; rightMargin: Theme.gap; topMargin: Theme.gap }
            spacing: 6

            Label { id: bossLevelText; width: parent.width; size: Theme.caption; soft: true }
            Label { id: bossNameText; width: parent.width; size: Theme.heading }
            Label { id: finalWordmasterText; width: parent.width; size: Theme.caption; color: Theme.gold; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize }
            Row {
                spacing: Theme.gap

                Icon { id: bossRewardObj; size: 84; source: "UI/Art/Gift" }
                Item {
                    width: 300
                    height: 110

                    PrimaryButton { id: playBossButton; anchors.centerIn: parent; width: 300; height: 110; key: "General/dj_play" }
                    Glyph { id: bossLock; anchors.centerIn: parent; size: 80; text: "lock" }
                    Glyph { id: bossDone; anchors.centerIn: parent; size: 80; text: "emoji_events"; color: Theme.gold }
                }
            }
        }
        Label {
            id: bossMessageText
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.gap }
            height: 170
            size: 38
            wrapMode: Text.Wrap
            maximumLineCount: 3
            fontSizeMode: Text.Fit
            horizontalAlignment: Text.AlignHCenter
            font.italic: true
        }
    }

    Row {
        id: hearts
        anchors { left: parent.left; leftMargin: Theme.margin; top: bossPanel.bottom; topMargin: Theme.gap }
        height: 96
        spacing: 12

        DJHeart { id: lifeHeartTemplate; size: 84; anchors.verticalCenter: parent.verticalCenter }
    }
    Panel {
        anchors { right: parent.right; rightMargin: Theme.margin; left: hearts.right; leftMargin: Theme.gap; verticalCenter: hearts.verticalCenter }
        height: 84
        radius: height / 2

        Glyph { x: 20; anchors.verticalCenter: parent.verticalCenter; size: 52; text: "schedule" }
        Label { id: timeLeftText; anchors { fill: parent; leftMargin: 84; rightMargin: Theme.gap } size: 36; horizontalAlignment: Text.AlignHCenter }
    }

    Item {
        id: listViewportRectT

        anchors { left: parent.left; right: parent.right; top: hearts.bottom; bottom: parent.bottom; topMargin: Theme.gap }
        clip: true

        Item { id: linesContainer; anchors.fill: parent }
        Column {
            id: listContainerRectT

            width: parent.width

            DuelJourneyListItem { id: listItemTemplate }
            Item { id: spacerTop; width: parent.width; height: 40 }
            Item { id: spacerBottom; width: parent.width; height: 40 }
        }
    }
}
