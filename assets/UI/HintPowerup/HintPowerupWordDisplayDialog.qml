import Kit
import "../Help"

DialogFrame {
    id: dialog

    property bool hasWords: false

    titleKey: "General/hint_words_title"

    Script { name: "HintPowerupWordDisplayDialog"; property Item costText: revealButton.priceLabel }
    Component {
        id: wordRowTemplate

        Item {
            width: dialog.contentWidth - 2 * Theme.gap
            height: 110

            Script { name: "HintPowerupWordRowUI" }
            TileRow { id: letterContainer; anchors.verticalCenter: parent.verticalCenter; count: 7; size: 78 }
            PrimaryButton { id: useButton; anchors.right: parent.right; width: 170; height: 110; key: "General/hint_words_use" }
        }
    }
    Illustration {
        height: 480

        ScrollView { id: scrollRect; anchors.fill: parent; padding: Theme.gap }
        EmptyState { anchors.centerIn: parent; visible: !dialog.hasWords; emoji: "💡"; key: "General/hint_words_empty" }
    }
    GemButton { id: revealButton; color: dialog.hasWords ? Theme.warm : Theme.go; key: dialog.hasWords ? "General/hint_words_another" : "General/hint_words_reveal" }
}
