import Kit

// The card of a team: emblem, name, members, score, helps, lowest level and who may join, with a button to join or
// ask to join, or to leave. Its script is a `TeamInfoDialog`.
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

            Fact { glyph: "group"; key: "General/teamscreens_members"; Label { id: memberCountLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight } }
            Fact { glyph: "star"; key: "General/teamscreens_total_score"; Label { id: totalScoreLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight } }
            Fact { glyph: "volunteer_activism"; key: "General/teamscreens_weekly_helps"; Label { id: weeklyHelpsLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight } }
            Fact { glyph: "trending_up"; key: "General/teamscreens_required_level"; Label { id: minLevelRequiredLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight } }
            Fact { glyph: "lock_open"; key: "General/teamscreens_join_policy"; Label { id: joinPolicyLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight } }
        }
    }
    Item {
        width: parent.width
        height: Theme.touch + Theme.lip

        PrimaryButton {
            id: joinButtonGO
            anchors.centerIn: parent
            width: 560
            visible: false
            text: joinButtonText.text

            Label { id: joinButtonText; visible: false }
        }
        Pill { id: joinRequestedGO; anchors.centerIn: parent; visible: false; emoji: "⏳"; key: "General/teamscreens_requested" }
        Button { id: leaveButtonGO; anchors.centerIn: parent; width: 560; visible: false; color: Theme.alert; glyph: "logout"; key: "General/teamscreens_leave" }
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
