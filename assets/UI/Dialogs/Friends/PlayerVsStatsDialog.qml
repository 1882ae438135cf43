import Kit
import "../../Friends"
import "../../Widgets"

DialogFrame {
    titleKey: "General/versus_title"
    spacing: 16

    Script { name: "PlayerVsStatsDialog" }
    Row {
        bottomPadding: Theme.gap

        Stack {
            width: 280
            spacing: 10

            PlayerBadge { id: myBadge; size: 190; ringColor: Theme.gold; showMyNameAsYou: true; nameText: myName }
            Label { id: myName; width: parent.width; horizontalAlignment: Text.AlignHCenter }
        }
        Stack {
            y: 20
            width: 260
            spacing: 0

            Title { id: matchesVsPlayed; size: 96; color: Theme.magic }
            Body { id: matchesVsPlayedCaption; size: Theme.caption; soft: true }
        }
        Stack {
            width: 280
            spacing: 10

            PlayerBadge { id: opponentBadge; size: 190; nameText: opponentName }
            Label { id: opponentName; width: parent.width; horizontalAlignment: Text.AlignHCenter }
        }
    }
    VersusRow { id: gamesPlayed; key: "General/versus_games_played" }
    VersusRow { id: victories; key: "General/versus_victories" }
    VersusRow { id: highestScore; key: "General/versus_highest_score" }
    VersusRow { id: averageScore; key: "General/versus_average_score" }
}
