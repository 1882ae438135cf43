import Kit
import "../Collection"
import "../Game"
import "../Widgets"

Item {
    id: screen

    readonly property real inner: width - 4 * Theme.margin

    anchors.fill: parent

    Script { name: "PlayerStatsScreenView"; property Item backButton: header.backButton }
    StateSwitch { id: winStreakSwitch; cases: ({ streak_on: winStreaks, streak_off: [] }) }
    ScreenHeader { id: header; titleKey: "General/stats_title" }

    ScrollView {
        anchors { fill: parent; topMargin: header.height }
        padding: Theme.margin

        Item {
            width: screen.width - 2 * Theme.margin
            height: 200

            PlayerBadge { id: badge; size: 190; showLevel: true; nameText: nameLabel }
            Heading { id: nameLabel; anchors { left: badge.right; right: editButton.left; margins: Theme.margin } y: 10 }
            ResourceWidget { id: collectionLevel; anchors.left: nameLabel.left; y: 96; tappable: true }
            RoundButton { id: editButton; anchors { right: parent.right; verticalCenter: badge.verticalCenter } glyph: "edit" }
        }
        StatsCard {
            emoji: "🏆"
            key: "General/stats_games"

            Row {
                id: games

                readonly property real cell: screen.inner / (gamesTied.visible ? 4 : 3)

                Figure { id: gamesPlayed; width: games.cell; key: "General/stats_played" }
                Figure { id: gamesWon; width: games.cell; key: "General/stats_won"; color: Theme.go }
                Figure { id: gamesTied; width: games.cell; key: "General/stats_tied"; color: Theme.warm }
                Figure { id: gamesLost; width: games.cell; key: "General/stats_lost"; color: Theme.alert }
            }
            Panel {
                width: parent.width
                height: 32

                BarPart { id: gameLostFill; color: Theme.alert }
                BarPart { id: gameTiedFill; color: Theme.warm }
                BarPart { id: gameWonFill; color: Theme.go }
            }
        }
        StatsCard {
            emoji: "⭐"
            key: "General/stats_scores"

            Row {
                Figure { id: highestScore; width: screen.inner / 3; key: "General/stats_highest" }
                Figure { id: averageScore; width: screen.inner / 3; key: "General/stats_average" }
                Figure { id: bestTurnScore; width: screen.inner / 3; key: "General/stats_best_turn" }
            }
            Row {
                id: bestTurnLetters
                spacing: 10

                Repeater { model: 8; GameLetter { size: 104 } }
            }
            Row {
                Figure { id: numZorbicks; width: screen.inner / 2; key: "General/stats_zorbicks"; color: Theme.magic }
                Figure { id: zorbickRate; width: screen.inner / 2; key: "General/stats_zorbick_rate"; color: Theme.magic }
            }
        }
        StatsCard {
            id: winStreaks
            emoji: "🔥"
            key: "General/stats_win_streak"

            Row {
                StreakFigure { id: currentWinStreak; width: screen.inner / 2; key: "General/stats_current" }
                StreakFigure { id: highestWinStreak; width: screen.inner / 2; key: "General/stats_highest" }
            }
        }
        StatsCard {
            emoji: "🎯"
            key: "General/stats_bonus_tiles"

            Row {
                Figure { id: bonusTilesPlayed; width: screen.inner / 5; key: "General/stats_played" }
                Figure { id: tripleLetterPlayed; width: screen.inner / 5; key: "General/stats_triple_letter"; color: Theme.tripleLetter }
                Figure { id: tripleWordPlayed; width: screen.inner / 5; key: "General/stats_triple_word"; color: Theme.tripleWord }
                Figure { id: doubleWordPlayed; width: screen.inner / 5; key: "General/stats_double_word"; color: Theme.doubleWord }
                Figure { id: doubleLetterPlayed; width: screen.inner / 5; key: "General/stats_double_letter"; color: Theme.doubleLetter }
            }
            Panel {
                width: parent.width
                height: 32

                BarPart { id: doubleWordFill; color: Theme.doubleWord }
                BarPart { id: tripleWordFill; color: Theme.tripleWord }
                BarPart { id: tripleLetterFill; color: Theme.tripleLetter }
                BarPart { id: doubleLetterFill; anchors.right: parent.right; color: Theme.doubleLetter }
            }
        }
        StatsCard {
            id: dailyChallenge

            property alias value: bestDays.value

            emoji: "🗓️"
            key: "General/stats_daily_challenge"

            Figure { id: bestDays; key: "General/stats_best_streak" }
        }
        StatsCard {
            id: duelJourney

            property alias value: victories.value

            emoji: "🗺️"
            key: "General/stats_duel_journey"

            Figure { id: victories; key: "General/versus_victories" }
        }
    }
}
