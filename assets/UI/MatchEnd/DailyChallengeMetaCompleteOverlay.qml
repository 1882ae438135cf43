import Kit

// The calendar form's end of a day: its stars and words, then its date and another day of the month to play.
Item {
    id: overlay

    anchors.fill: parent
    visible: false

    Script {
        name: "DailyChallengeMetaCompleteOverlay"
        property list<Item> dailyChallengeStars: [star1, star2, star3]
    }
    StateSwitch { id: stateSwitch; cases: ({ all_found: allFound, "default": wellPlayed }) }
    StateSwitch { id: buttonStateSwitch; cases: ({ play: [playHint, playButton], off: comeBack }) }

    Sky { property bool solid: true }
    GlyphButton { id: closeButton; anchors { right: parent.right; top: parent.top; margins: Theme.margin } glyph: "close" }

    Stack {
        id: starsScreen
        anchors.centerIn: parent
        spacing: Theme.margin

        Title { id: allFound; key: "General/daily_meta_complete_all_found" }
        Title { id: wellPlayed; key: "General/daily_meta_complete_great" }
        Row {
            spacing: Theme.gap

            Item { width: 220; height: 220; Icon { size: 220; emoji: "⭐"; opacity: 0.2 } Icon { id: star1; size: 220; emoji: "⭐" } }
            Item { width: 220; height: 220; y: -40; Icon { size: 220; emoji: "⭐"; opacity: 0.2 } Icon { id: star2; size: 220; emoji: "⭐" } }
            Item { width: 220; height: 220; Icon { size: 220; emoji: "⭐"; opacity: 0.2 } Icon { id: star3; size: 220; emoji: "⭐" } }
        }
        Panel {
            width: 600
            height: 200

            Stack {
                anchors.centerIn: parent
                spacing: 0

                Title { id: wordsAmtLabel; size: 96; color: Theme.gold }
                Caption { key: "General/daily_meta_complete_words"; color: Theme.mist }
            }
        }
    }
    Stack {
        id: finalScreen
        anchors.centerIn: parent
        spacing: Theme.margin

        Slab {
            width: 420
            height: 440
            color: Theme.white
            radius: Theme.largeCorner
            lip: 18

            Stack {
                anchors.centerIn: parent
                spacing: 0

                Heading { id: monthLabel; width: 360; horizontalAlignment: Text.AlignHCenter; color: Theme.warm }
                Title { id: dayLabel; size: 200 }
                Icon { size: 90; emoji: "✅" }
            }
        }
        Body { id: comeBack; width: 800; key: "General/daily_meta_complete_none" }
        Body { id: playHint; width: 800; key: "General/daily_meta_complete_more" }
        Card {
                id: playButton
                width: 660
                height: 132
                color: Theme.go

                Label { id: playButtonLabel; anchors.centerIn: parent; width: 580; horizontalAlignment: Text.AlignHCenter; size: 50 }
        }
    }
}
