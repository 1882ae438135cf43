import Kit

// The card of my own team for its officers: as the plain card, with the roster's size, the leader's edit button and
// a way back to the roster. Its script is a `TeamInfoDialog`.
DialogFrame {
    Script { name: "TeamInfoDialog"; property Item teamNameText: teamName }
    Item {
        width: 220
        height: 220

        Icon { id: emblemContainer; anchors.fill: parent; size: 220; emoji: "🛡️" }
    }
    Title { id: teamName; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Panel {
        width: parent.width
        height: facts.height + 2 * Theme.gap

        Column {
            id: facts
            x: Theme.margin
            y: Theme.gap
            width: parent.width - 2 * Theme.margin
            spacing: 12

            Fact { glyph: "star"; key: "General/teamscreens_total_score"; Label { id: totalScoreLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight } }
            Fact { glyph: "volunteer_activism"; key: "General/teamscreens_weekly_helps"; Label { id: weeklyHelpsLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight } }
            Fact { glyph: "trending_up"; key: "General/teamscreens_required_level"; Label { id: minLevelRequiredLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight } }
            Fact { glyph: "lock_open"; key: "General/teamscreens_join_policy"; Label { id: joinPolicyLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight } }
        }
    }
    Card {
        id: editRosterButton
        width: parent.width
        height: 120
        color: Theme.white

        Glyph { id: rosterIcon; x: Theme.margin; anchors.verticalCenter: parent.verticalCenter; size: 56; text: "group"; color: Theme.calm }
        Label { id: rosterLabelText; anchors { left: rosterIcon.right; leftMargin: Theme.gap; right: chevron.left; verticalCenter: parent.verticalCenter } }
        Glyph { id: chevron; anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter } size: 56; text: "chevron_right" }
    }
    Row {
        spacing: Theme.gap

        Button { id: editButton; width: 380; visible: false; glyph: "edit"; key: "General/teamscreens_edit" }
        Button { id: leaveButtonGO; width: 380; visible: false; color: Theme.alert; glyph: "logout"; key: "General/teamscreens_leave" }
        Item { id: joinRequestedGO; visible: false }
    }

    component Fact: Item {
        property alias glyph: icon.text
        property alias key: caption.key
        default property alias value: valueHolder.data

        width: parent.width
        height: 64

        Glyph { id: icon; anchors.verticalCenter: parent.verticalCenter; size: 52; color: Theme.calm }
        Label { id: caption; anchors { left: icon.right; leftMargin: Theme.gap; right: valueHolder.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } soft: true; size: 40 }
        Item { id: valueHolder; anchors { right: parent.right; verticalCenter: parent.verticalCenter } width: 300; height: parent.height }
    }
}
