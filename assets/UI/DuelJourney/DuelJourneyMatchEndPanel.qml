import Kit

// The journey's panel of the match end: the bot's difficulty or the boss, the hearts with the one just lost, the
// progress through the levels, the boss, and the ways on. Its script holds these for the overlay.
Panel {
    id: bottomContainer

    width: parent ? parent.width : 1000
    height: parent ? Math.min(parent.height, 460) : 460
    visible: false

    Script { name: "DuelJourneyMatchEndPanel" }
    StateSwitch {
        id: difficultyState
        cases: ({ boss: bossTag, e_bot_difficulty_dj_easy: easyTag, e_bot_difficulty_dj_easy_variant1: easyTag, e_bot_difficulty_dj_medium: mediumTag,
                  e_bot_difficulty_dj_medium_variant1: mediumTag, e_bot_difficulty_dj_hard: hardTag, e_bot_difficulty_dj_very_hard: hardTag,
                  e_bot_difficulty_default: mediumTag })
    }
    Component { id: heartPrefab; DJHeart { size: 80 } }
    Component { id: progressItemPrefab; DJProgressMark {} }

    Item {
        id: bossIconContainer
        anchors { right: parent.right; top: parent.top; margins: Theme.gap }
        width: 180
        height: 180
    }
    // The badge with the hearts beside it, then the progress, both left of the boss and clear of the buttons.
    Column {
        anchors { left: parent.left; right: bossIconContainer.left; top: parent.top; margins: Theme.gap }
        spacing: Theme.gap

        Row {
            spacing: Theme.gap
            height: 80

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12

                Pill { id: bossTag; height: 64; emoji: "👑"; key: "General/dj_boss_label" }
                Pill { id: easyTag; height: 64; key: "General/dj_difficulty_easy" }
                Pill { id: mediumTag; height: 64; key: "General/dj_difficulty_medium" }
                Pill { id: hardTag; height: 64; key: "General/dj_difficulty_hard" }
            }
            Row {
                id: livesContainer
                spacing: 12
                height: 80

                DJHeart { id: lifeHeartTemplate; size: 80 }
            }
        }
        Item {
            id: progressBarContainer
            width: parent.width
            height: 64

            Row {
                id: marks
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                DJProgressMark { id: progressItemTemplate }
            }
            Label { id: progressAmountText; anchors { left: marks.right; leftMargin: Theme.gap; right: parent.right; verticalCenter: parent.verticalCenter } size: Theme.heading; color: Theme.gold }
        }
    }
    Label {
        id: eventEndedContainer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.margin }
        height: 120
        horizontalAlignment: Text.AlignHCenter
        key: "General/dj_event_ended"
    }
    Item { id: outOfLivesContainer; visible: false }
    Row {
        id: buttonsContainer
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.gap + Theme.lip }
        spacing: Theme.gap

        PrimaryButton { id: tryAgainButton; width: 560; height: 124; glyph: "replay"; key: "General/dj_try_again_button" }
        PrimaryButton { id: nextLevelButton; width: 560; height: 124; glyph: "arrow_upward"; key: "General/dj_next_level_button" }
    }
    Item {
        id: claimButtonContainer
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.gap + Theme.lip }
        width: 600
        height: 124

        PrimaryButton { id: claimButton; anchors.fill: parent; emoji: "🎁"; key: "General/dj_claim_rewards_button" }
    }
}
