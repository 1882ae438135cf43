import Kit
import "../Widgets"

Card {
    id: card

    anchors.fill: parent
    color: [Theme.doubleLetter, Theme.tripleLetter, Theme.alert, Theme.calm][bgStateSwitch.current - 1] ?? Theme.calm

    Script { name: "SuggestedMatchCard" }
    StateSwitch { id: bgStateSwitch; cases: ({ 1: [], 2: [], 3: [], 4: [] }) }
    StateSwitch { id: stateSwitch; cases: ({ AverageScore: [], HighestScore: [], HighestWinStreak: [], DorizRate: [], BestWordScore: [], AverageWordScore: [] }) }
    PlayerBadge { id: playerProfile; x: 28; anchors.verticalCenter: parent.verticalCenter; nameText: opponentName }
    Column {
        anchors { left: playerProfile.right; leftMargin: 28; right: playButton.left; rightMargin: 16; verticalCenter: parent.verticalCenter }

        Label { width: parent.width; key: "General/lobby_suggested"; size: 28; opacity: 0.8 }
        NameLabel { id: opponentName; width: parent.width; size: 48 }
        // What the opponent is known for takes a second line where it needs one, never a smaller size.
        Label { width: parent.width; size: Theme.caption; wrapMode: Text.Wrap; fontSizeMode: Text.FixedSize; elide: Text.ElideNone; key: stateSwitch.current && "General/" + "lobby_suggested_" + stateSwitch.current }
    }
    Button {
        id: playButton
        anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter }
        width: card.width > 900 ? 230 : 180
        height: 112
        color: Theme.white
        key: "General/play"
    }
}
