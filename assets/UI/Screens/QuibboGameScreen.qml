import Kit
import "../Quibbo"
import "../Widgets"

Item {
    anchors.fill: parent

    Script {
        name: "QuibboGameScreen"
        property Item removeCost: removeButton.amount
        property Item highlightCost: highlightButton.amount
        property Item revealCost: revealButton.amount
        property Item videoReward: powerupRvButton.amount
    }
    Item {
        id: header
        width: parent.width
        height: 170

        GlyphButton { id: backButton; x: 16; anchors.verticalCenter: parent.verticalCenter; glyph: "arrow_back_ios_new" }
        Heading { id: title; x: 136; anchors.verticalCenter: parent.verticalCenter; key: "General/quibbo_title" }
        Badge { id: hardMode; anchors { left: title.left; top: title.bottom } height: 44; key: "General/quibbo_hard" }
        Panel {
            anchors.centerIn: parent
            width: 236
            height: 84
            radius: height / 2

            Glyph { x: 22; anchors.verticalCenter: parent.verticalCenter; size: 46; text: "timer" }
            Label { id: timerText; x: 82; anchors.verticalCenter: parent.verticalCenter; width: 136; size: 40 }
        }
        // In the corner where a dialog over the board shows its own counter.
        ResourceWidget { id: coinWidget; anchors { right: parent.right; top: parent.top; margins: Theme.margin } }
        GlyphButton { id: helpButton; anchors { right: coinWidget.left; rightMargin: 8; verticalCenter: coinWidget.verticalCenter } glyph: "help_outline" }
    }
    QuibboBoard {
        id: gameBoard
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: powerups.top; bottomMargin: Theme.margin }

        Highlightable { key: "quibbo_board" }
    }
    QuibboMessage { id: invalidWordMessage; anchors.centerIn: powerups; z: 1; key: "General/quibbo_invalid_word" }
    QuibboMessage { id: invalidReuseMessage; anchors.centerIn: powerups; z: 1; key: "General/quibbo_invalid_reuse" }
    Row {
        id: powerups
        anchors { left: parent.left; right: parent.right; bottom: keyboards.top; margins: Theme.gap }
        spacing: 14

        QuibboPowerUp { id: removeButton; source: "UI/Icons/Resource/QuibboRemoveIcon"; key: "General/quibbo_powerup_remove" }
        QuibboPowerUp { id: highlightButton; source: "UI/Icons/Resource/QuibboHighlightIcon"; key: "General/quibbo_powerup_highlight" }
        QuibboPowerUp { id: revealButton; source: "UI/Icons/Resource/QuibboShowIcon"; key: "General/quibbo_powerup_reveal" }
        QuibboPowerUp { id: powerupRvButton; color: Theme.warm; emoji: "🎬"; key: "General/free" }
    }
    Item {
        id: keyboards
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 19; bottomMargin: Theme.margin }
        height: 450
        z: 2

        Highlightable { key: "quibbo_keyboard" }
        QuibboKeyboard { locale: "en-US"; keyboardLetters: "qwertyuiopasdfghjklzxcvbnm" }
        QuibboKeyboard { locale: "fr"; keyboardLetters: "azertyuiopqsdfghjklmwxcvbn"; rowLengths: [10, 10, 6] }
        QuibboKeyboard { locale: "de"; keyboardLetters: "qwertz[uuü]i[ooö]p[aaä]sdfghjklyxcvbnm" }
        QuibboKeyboard { locale: "es"; keyboardLetters: "qwertyuiopasdfghjklñzxcvbnm"; rowLengths: [10, 10, 7] }
    }
    QuibboPurchaseGuessPopup { id: purchaseGuessPopup; z: 3 }
    QuibboCelebrationOverlay { id: celebrationOverlay; z: 3 }
}
