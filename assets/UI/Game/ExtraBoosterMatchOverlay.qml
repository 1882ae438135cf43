import Kit
import "../Help"
import "../Widgets"

DialogFrame {
    component BoosterCard: Panel {
        id: card

        property string modifier

        width: parent.width
        height: 190

        Script { name: "ExtraBoosterMatchOverlayCard"; property Item captionLabel: square.label }
        BonusSquare { id: square; x: 30; y: 35; modifier: card.modifier; border { width: 6; color: Theme.gold } }
        Label { x: 180; y: 32; width: parent.width - 390; key: "General/bonus_meaning_" + card.modifier }
        Icon { x: 180; y: 102; size: 54; emoji: "💎" }
        Label { id: costLabel; x: 246; y: 100 }
        Toggle { id: toggle; x: parent.width - width - 30; anchors.verticalCenter: parent.verticalCenter }
    }

    visible: false
    titleKey: "General/extra_booster_title"
    closable: false

    Script { name: "ExtraBoosterMatchOverlay" }
    Body { key: "General/extra_booster_body" }
    Stack {
        id: cards

        BoosterCard { id: tripleLetter; modifier: "TripleLetter" }
        BoosterCard { id: doubleWord; modifier: "DoubleWord" }
    }
    Item { id: gemsRow; width: gemsWidget.width; height: gemsWidget.height; ResourceWidget { id: gemsWidget; plus: false } }
    Row {
        id: lowOnGemsPanel
        spacing: Theme.gap

        Button { id: purchaseButton; width: 380; height: 112; emoji: "💎" }
        Button { id: watchAdButton; width: 380; height: 112; lines: 2; color: Theme.magic; glyph: "smart_display"; key: "General/extra_booster_watch" }
    }
    PrimaryButton { id: playButton; key: "General/play" }
}
