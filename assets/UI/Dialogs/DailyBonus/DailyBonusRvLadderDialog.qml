import Kit

DialogFrame {
    id: frame

    titleKey: "General/daily_bonus_ladder_title"
    ribbonColor: Theme.go
    spacing: Theme.gap

    Script { name: "DailyBonusRvLadderDialog" }

    Caption { width: frame.contentWidth; key: "General/daily_bonus_ladder_free_caption"; horizontalAlignment: Text.AlignHCenter }
    DailyBonusRvLadderItem { id: freeItem; width: frame.contentWidth }
    Row {
        id: freeItemTimerContainer
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        Glyph { anchors.verticalCenter: parent.verticalCenter; size: 44; text: "schedule" }
        Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/daily_bonus_ladder_next_free" }
        Label { id: freeItemTimer; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
    }

    Body { size: Theme.caption; soft: true; key: "General/daily_bonus_ladder_caption" }
    Column {
        id: itemContainer
        width: frame.contentWidth
        spacing: 16

        Component { id: itemTemplate; DailyBonusRvLadderItem {} }
    }
    Row {
        id: rvLadderTimerContainer
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        Glyph { anchors.verticalCenter: parent.verticalCenter; size: 44; text: "restart_alt" }
        Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/daily_bonus_ladder_resets" }
        Label { id: rvLadderTimer; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
    }
}
