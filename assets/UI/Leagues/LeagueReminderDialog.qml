import Kit

// Reminds me of the league's race before the season ends: I lead it, first place is close, or the promotion zone is.
// A few rows of the board, the season's time left and the ways to earn points. Its script is a
// `LeagueReminderDialog`.
DialogFrame {
    titleKey: "General/league_reminder_title"
    ribbonColor: Theme.gold
    spacing: Theme.gap

    Script {
        name: "LeagueReminderDialog"

        property list<Item> firstPlaceStateCells: [row0, row1, row2, row3]
        property list<Item> almostFirstStateCells: [row0, row1, row2, row3]
        property list<Item> almostPromotionStateCells: [row0, row1, row2, row3]
        property list<Item> actionContainers: [action0, action1, action2, action3]
        property list<Item> actionNames: [action0.name, action1.name, action2.name, action3.name]
        property list<Item> actionPoints: [action0.points, action1.points, action2.points, action3.points]
    }
    StateSwitch { id: stateSwitch; cases: ({ First: firstText, AlmostFirst: almostFirstText, AlmostPromotion: almostPromotionText }) }
    Item {
        width: parent.width
        height: 110

        Body { id: firstText; anchors.verticalCenter: parent.verticalCenter; key: "General/league_reminder_first"; visible: false }
        Body { id: almostFirstText; anchors.verticalCenter: parent.verticalCenter; visible: false }
        Body { id: almostPromotionText; anchors.verticalCenter: parent.verticalCenter; visible: false }
    }
    Row {
        spacing: 10

        Glyph { anchors.verticalCenter: parent.verticalCenter; size: 48; text: "schedule" }
        Label { id: timeLeftLabel; anchors.verticalCenter: parent.verticalCenter; size: 40 }
    }
    Column {
        width: parent.width
        spacing: 12

        LeagueLeaderboardCell { id: row0; width: parent.width; disableClick: true }
        LeagueLeaderboardCell { id: row1; width: parent.width; disableClick: true }
        LeagueLeaderboardCell { id: row2; width: parent.width; disableClick: true }
        LeagueLeaderboardCell { id: row3; width: parent.width; disableClick: true; visible: false }
    }
    Heading { key: "General/league_reminder_actions"; size: 44 }
    Column {
        width: parent.width
        spacing: 8

        Action { id: action0 }
        Action { id: action1 }
        Action { id: action2 }
        Action { id: action3 }
    }
    PrimaryButton { id: okButton; key: "General/league_reminder_button" }

    component Action: Panel {
        property alias name: name
        property alias points: points

        width: parent.width
        height: 104
        radius: Theme.corner

        Label { id: name; anchors { left: parent.left; leftMargin: Theme.gap; right: points.left; rightMargin: 12; verticalCenter: parent.verticalCenter } height: parent.height; size: 34; wrapMode: Text.Wrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize }
        Label { id: points; anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } size: 36; color: Theme.warm }
    }
}
