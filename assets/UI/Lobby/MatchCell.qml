import Kit
import "../Widgets"

Item {
    height: 204

    Script { name: "LobbyMatchCellView" }
    StateSwitch { id: mainStateSwitch; cases: ({ player_turn: playButton, opponent_turn: concedeButton, completed: rematchButton }) }
    StateSwitch { id: timeRemainingState; cases: ({ none: [], soon: timeRemaining }) }
    Card {
        id: card
        anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
        color: mainStateSwitch.current === "player_turn" ? Theme.white : Qt.tint(Theme.white, Qt.alpha(Theme.mist, 0.75))

        PlayerBadge { id: playerProfile; x: 28; anchors.verticalCenter: parent.verticalCenter; nameText: opponentName }
        RoundedRectangle { id: onlineState; anchors { right: playerProfile.right; bottom: playerProfile.bottom } width: 38; height: 38; radius: 19; color: Theme.go; border { width: 5; color: Theme.white } }
        Column {
            anchors { left: playerProfile.right; leftMargin: 28; right: playButton.left; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 2

            Label { id: opponentName; width: parent.width; size: 48 }
            Caption { id: descriptionLabel; width: parent.width; height: 44; visible: contentWidth > 0; rich: true; clip: true }
            Row {
                spacing: 10

                Chip { id: challengedContainer; color: Theme.warm; Label { key: "General/lobby_challenged"; size: 30 } }
                Chip { id: yourTurnContainer; color: Theme.gold; light: true; Label { key: "General/lobby_your_turn"; size: 30 } }
                Chip { id: roundContainer; color: Theme.calm; Label { id: roundLabel; size: 30 } }
                Chip {
                    id: winsContainer
                    color: Theme.calm

                    Glyph { anchors.verticalCenter: parent.verticalCenter; size: 32; text: "emoji_events" }
                    Label { id: myWinsText; size: 30 }
                    Label { text: "–"; size: 30 }
                    Label { id: theirWinsText; size: 30 }
                }
            }
        }
        Card {
            id: playButton
            anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter }
            width: 230
            height: 112
            color: Theme.go

            Label { id: playButtonText; anchors { fill: parent; margins: 16 } horizontalAlignment: Text.AlignHCenter }
        }
        Button { id: rematchButton; anchors.fill: playButton; key: "General/lobby_rematch"; size: 40 }
        Pressable {
            id: concedeButton
            anchors.fill: playButton

            RoundedRectangle { anchors { fill: parent; margins: 16 } radius: height / 2; color: Theme.clear; border { width: 3; color: Theme.disabled } }
            Caption { id: concedeButtonText; anchors { fill: parent; margins: 30; leftMargin: 22; rightMargin: 22 } horizontalAlignment: Text.AlignHCenter }
        }
        Chip {
            id: timeRemaining
            anchors { right: parent.right; rightMargin: 28 }
            y: -14
            color: Theme.alert

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 32; text: "timer" }
            Label { id: timeRemainingText; size: 30 }
        }
    }
}
