import Kit

// The home tab's league pill: my league's name over the season's time left, and my place on its board in the
// corner. Its script is a `LeagueHudButton`.
Item {
    id: pill

    // Wide enough for the longest league's name at its own size, beside the cup and clear of the pill's round end.
    implicitWidth: Math.max(280, pill.height * 1.04 + 20 + Math.ceil(Math.max(nameWidth.advanceWidth, timeWidth.advanceWidth)) + 1)
    implicitHeight: 96

    Script { name: "LeagueHudButton" }
    Pressable {
        id: button

        anchors.fill: parent

        Panel {
            anchors { left: parent.left; right: parent.right; leftMargin: pill.height * 0.6; verticalCenter: parent.verticalCenter }
            height: pill.height * 0.8
            radius: height / 2

            Column {
                anchors { left: parent.left; right: parent.right; leftMargin: pill.height * 0.44; rightMargin: 20; verticalCenter: parent.verticalCenter }

                Label { id: leagueLabel; width: parent.width; size: 30; horizontalAlignment: Text.AlignHCenter }
                Label { id: remainingTime; width: parent.width; size: 26; soft: true; horizontalAlignment: Text.AlignHCenter }
            }
        }
        Icon { anchors.verticalCenter: parent.verticalCenter; size: pill.height; source: "UI/Icons/Resource/LeagueCupIcon" }
    }
    Badge { anchors { left: parent.left; leftMargin: -12; top: parent.top; topMargin: -12 } visible: position.text !== ""; color: Theme.calm; text: position.text }
    Label { id: position; visible: false }
    TextMetrics { id: nameWidth; font: leagueLabel.font; text: leagueLabel.text }
    TextMetrics { id: timeWidth; font: remainingTime.font; text: remainingTime.text }
}
