import Kit
import "../Widgets"

DialogFrame {
    id: dialog

    component Figure: Panel {
        property alias key: caption.key
        readonly property alias label: figure

        width: 260
        height: 170

        Heading { id: figure; x: 12; y: 22; width: parent.width - 24; horizontalAlignment: Text.AlignHCenter }
        Caption { id: caption; x: 12; y: 100; width: parent.width - 24; horizontalAlignment: Text.AlignHCenter }
    }
    component Share: Item {
        property alias key: caption.key
        property real captionWidth: 150
        readonly property real naturalCaptionWidth: caption.implicitWidth
        readonly property alias label: figure
        readonly property alias bar: bar

        width: parent.width
        height: 60

        Label { id: caption; width: captionWidth; height: parent.height }
        ProgressBar { id: bar; x: captionWidth + 10; y: 10; width: parent.width - captionWidth - 160 }
        Label { id: figure; anchors.right: parent.right; width: 130; height: parent.height; horizontalAlignment: Text.AlignRight }
    }

    // Both bars begin where the longer name of the two ends, which takes more room in some languages.
    readonly property real shareCaptionWidth: Math.min(240, Math.max(150, won.naturalCaptionWidth, lost.naturalCaptionWidth))

    titleKey: "General/opponent_stats_title"

    Script {
        name: "OpponentPlayerProfileStatsDialog"
        property Item gamesPlayedLabel: played.label
        property Item highestScoreLabel: highest.label
        property Item averageScoreLabel: average.label
        property Item gamesWonLabel: won.label
        property Item gamesLostLabel: lost.label
        property Item gameWonFill: won.bar
        property Item gameLostFill: lost.bar
    }
    PlayerBadge { id: badge; size: 240; showWinStreak: true; nameText: playerName }
    Heading { id: playerName; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Row {
        spacing: 22

        Figure { id: played; key: "General/opponent_stats_played" }
        Figure { id: highest; key: "General/opponent_stats_highest" }
        Figure { id: average; key: "General/opponent_stats_average" }
    }
    Share { id: won; key: "General/opponent_stats_won"; captionWidth: dialog.shareCaptionWidth; bar.fillColor: Theme.go }
    Share { id: lost; key: "General/opponent_stats_lost"; captionWidth: dialog.shareCaptionWidth; bar.fillColor: Theme.alert }
    PrimaryButton { id: addFriendButton; glyph: "person_add"; key: "General/opponent_stats_add_friend" }
    Pressable {
        id: reportButton
        width: 480

        Row {
            anchors.centerIn: parent
            spacing: 10

            Glyph { size: 44; text: "flag" }
            Caption { key: "General/opponent_stats_report" }
        }
    }
}
