import Kit

// The free reward, or one rung of the ladder. Its script is a `DailyBonusRvLadderItem`.
Card {
    id: item

    readonly property string look: stateSwitch.current

    width: parent ? parent.width : 824
    height: 150
    // Only the current rung and a due free reward take a claim; the dialog ignores the others.
    color: look === "current" || look === "active" ? Theme.white : look === "claimed" ? Theme.sand : Theme.mist
    radius: Theme.smallCorner

    Script { name: "DailyBonusRvLadderItem"; property Item itemButton: item }
    StateSwitch { id: stateSwitch; cases: ({ active: claimTag, cooldown: waitGlyph, current: watchTag, claimed: doneGlyph, next: lockGlyph }) }
    StateSwitch { id: lastItemStateSwitch; initial: "not_last"; cases: ({ last: lastRibbon, not_last: [] }) }

    Row {
        anchors { left: parent.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: Theme.gap

        Icon { id: rewardIcon; size: 100; opacity: item.look === "claimed" ? 0.5 : 1 }
        Label { id: rewardAmountLabel; width: 200; anchors.verticalCenter: parent.verticalCenter }
    }
    Icon { id: lastRibbon; anchors { right: parent.right; rightMargin: 460; verticalCenter: parent.verticalCenter } size: 70; emoji: "⭐" }

    RoundedRectangle {
        id: claimTag
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: Math.min(claimTagRow.implicitWidth + 56, 420)
        height: 88
        radius: height / 2
        color: Theme.go

        Row {
            id: claimTagRow
            anchors.centerIn: parent
            spacing: 10

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 48; text: "redeem" }
            Label { anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, 300); size: 40; key: "General/daily_bonus_ladder_claim" }
        }
    }
    RoundedRectangle {
        id: watchTag
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: Math.min(watchTagRow.implicitWidth + 56, 420)
        height: 88
        radius: height / 2
        color: Theme.magic

        Row {
            id: watchTagRow
            anchors.centerIn: parent
            spacing: 10

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 48; text: "smart_display" }
            Label { anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, 300); size: 40; key: "General/daily_bonus_ladder_watch" }
        }
    }
    Glyph { id: waitGlyph; anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter } text: "schedule" }
    Row {
        id: doneGlyph
        anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter }
        spacing: 8
        Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/daily_bonus_ladder_claimed" }
        Glyph { text: "check_circle"; color: Theme.go }
    }
    Glyph { id: lockGlyph; anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter } text: "lock" }
}
