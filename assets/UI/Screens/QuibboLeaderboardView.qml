import Kit
import "../Quibbo"
import "../Widgets"

// The leaderboard form of Quibbo: my words of today with their points, the time left for the first word, the day's
// top fifty, and a bar that plays the next word. Its script is a `QuibboLeaderboardView`.
Item {
    objectName: "QuibboLeaderboardView"
    anchors.fill: parent

    Script {
        name: "QuibboLeaderboardView"
        property list<Item> timerLabel: [timerText]
        property list<Item> wordSwitches: [slot1.look, slot2.look, slot3.look, slot4.look]
        property list<Item> wordLabels: [slot1.word, slot2.word, slot3.word, slot4.word]
        property list<Item> wordPoints: [slot1.points, slot2.points, slot3.points, slot4.points]
        property list<Item> wordIndexLabels: [slot1.number, slot2.number, slot3.number, slot4.number]
    }
    StateSwitch { id: bottomSwitch; cases: ({ wait: waitNote, free: playButton, pay: payButtons }) }
    Component { id: cellPrefab; QuibboLeaderboardCell {} }

    Item {
        id: header
        width: parent.width
        height: 170

        GlyphButton { id: backButton; x: 16; anchors.verticalCenter: parent.verticalCenter; glyph: "arrow_back_ios_new" }
        Heading {
            anchors { left: backButton.right; leftMargin: 8; right: helpLeaderboardButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            key: "General/quibbo_leaderboard_title"
        }
        GlyphButton { id: helpLeaderboardButton; anchors { right: helpButton.left; rightMargin: 4; verticalCenter: parent.verticalCenter } glyph: "emoji_events" }
        GlyphButton { id: helpButton; anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter } glyph: "help_outline" }
    }
    Item {
        id: infoRow
        anchors { left: parent.left; right: parent.right; top: header.bottom; leftMargin: Theme.margin; rightMargin: Theme.margin }
        height: 96

        Panel {
            anchors { left: parent.left; right: coinWidget.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            height: 96
            radius: height / 2

            Glyph { id: timerGlyph; x: 24; anchors.verticalCenter: parent.verticalCenter; size: 52; text: "timer" }
            Caption {
                id: timerCaption
                anchors { left: timerGlyph.right; leftMargin: 14; verticalCenter: parent.verticalCenter }
                width: Math.min(implicitWidth, parent.width * 0.5)
                color: Theme.mist
                key: "General/quibbo_next_word"
            }
            Label { id: timerText; anchors { left: timerCaption.right; leftMargin: 14; right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } size: 40 }
        }
        ResourceWidget { id: coinWidget; anchors { right: parent.right; verticalCenter: parent.verticalCenter } }
    }
    Panel {
        id: words
        anchors { left: parent.left; right: parent.right; top: infoRow.bottom; topMargin: Theme.gap; leftMargin: Theme.margin; rightMargin: Theme.margin }
        height: wordsColumn.height + 2 * Theme.gap

        Column {
            id: wordsColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.gap }
            spacing: 16

            Caption { width: parent.width; horizontalAlignment: Text.AlignHCenter; color: Theme.mist; key: "General/quibbo_leaderboard_my_words" }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16

                QuibboWordSlot { id: slot1 }
                QuibboWordSlot { id: slot2 }
                QuibboWordSlot { id: slot3 }
                QuibboWordSlot { id: slot4 }
            }
            Item {
                width: parent.width
                height: 64

                Caption {
                    anchors { left: parent.left; right: myTotalPoints.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                    color: Theme.mist
                    key: "General/quibbo_leaderboard_total"
                }
                Label { id: myTotalPoints; anchors { right: parent.right; verticalCenter: parent.verticalCenter } size: Theme.heading; color: Theme.gold }
            }
        }
    }
    Item {
        id: board
        anchors { left: parent.left; right: parent.right; top: words.bottom; bottom: footer.top; topMargin: Theme.gap; bottomMargin: Theme.gap }

        Caption { id: boardCaption; anchors.horizontalCenter: parent.horizontalCenter; color: Theme.mist; key: "General/quibbo_leaderboard_top" }
        RecyclingList { id: scroller; anchors { fill: parent; topMargin: boardCaption.height + 12; leftMargin: Theme.margin; rightMargin: Theme.margin } }
        EmptyState {
            id: emptyLeaderboard
            anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: scroller.verticalCenter }
            width: parent.width
            emoji: "🏆"
            key: "General/quibbo_leaderboard_empty"
        }
    }
    Item {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: Theme.margin }
        height: 144

        Panel {
            id: waitNote
            anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
            radius: height / 2

            Body { anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin } soft: true; key: "General/quibbo_leaderboard_wait" }
        }
        PrimaryButton { id: playButton; anchors.horizontalCenter: parent.horizontalCenter; width: 660; height: 144; key: "General/play" }
        Row {
            id: payButtons
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap

            Button { id: playButtonRv; width: 470; height: 144; color: Theme.magic; glyph: "smart_display"; key: "General/play" }
            Card {
                id: playButtonCoins
                visible: false
                width: 470
                height: 144
                color: Theme.go

                Row {
                    anchors { centerIn: parent; verticalCenterOffset: -Theme.lip / 2 }
                    spacing: 12

                    Label { anchors.verticalCenter: parent.verticalCenter; size: Theme.heading; key: "General/play" }
                    Icon { anchors.verticalCenter: parent.verticalCenter; size: 56; emoji: "💎" }
                    Label { id: playButtonCoinsText; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
                }
            }
        }
    }
}
