import Kit

// The points that a word of the day earns, by the guesses it took: one row a count, then a word not found. Its script
// is a `QuibboLeaderboardHelpDialog`.
DialogFrame {
    // A row of tiles, one per guess, the last one the word found.
    component GuessRow: Item {
        id: row

        property int guesses: 1
        property bool found: true
        readonly property alias points: pointsText

        width: parent.width
        height: 72

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Repeater {
                model: row.guesses

                QuibboTile { required property int index; size: 56; look: row.found && index === row.guesses - 1 ? 2 : 4 }
            }
        }
        Label { id: pointsText; anchors { right: parent.right; verticalCenter: parent.verticalCenter } width: 300; horizontalAlignment: Text.AlignRight; color: Theme.ink }
    }

    titleKey: "General/quibbo_leaderboard_help_title"

    Script {
        name: "QuibboLeaderboardHelpDialog"
        property list<Item> pointsPerGuess: [guess1.points, guess2.points, guess3.points, guess4.points, guess5.points, guess6.points]
        property Item zeroPointGuess: missed.points
    }
    Body { key: "General/quibbo_leaderboard_help_body" }
    Column {
        width: parent.width
        spacing: 10

        GuessRow { id: guess1; guesses: 1 }
        GuessRow { id: guess2; guesses: 2 }
        GuessRow { id: guess3; guesses: 3 }
        GuessRow { id: guess4; guesses: 4 }
        GuessRow { id: guess5; guesses: 5 }
        GuessRow { id: guess6; guesses: 6 }
        GuessRow { id: missed; guesses: 6; found: false }
    }
    PrimaryButton { id: okButton; key: "General/ok" }
}
