import Kit

// A scratch card: nine rewards under a cover, three of them the prize.
DialogFrame {
    titleKey: "General/scratch_card_title"
    ribbonColor: Theme.warm

    Script { name: "ScratchCardDialog"; property real scratchCardCompleteProgress: 0.98; property Item closeButtonObject: closeButton; property Item claimButtonObject: claimButton }
    Body { key: "General/scratch_card_body" }
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 750
        height: 660

        Grid { id: gridContainer; anchors.centerIn: parent; columns: 3; spacing: 20 }
        Item {
            id: scratchCardManager
            anchors.fill: parent

            Script { name: "ScratchSurface"; property int columns: 15; property int rows: 13; property real brushRadius: 70 }
            Grid { id: flakes; anchors.fill: parent; columns: 15 }
            Component { id: flakeTemplate; Rectangle { width: flakes.width / 15; height: flakes.height / 13; color: Theme.mist; border.color: Theme.sand; border.width: 1 } }
        }
    }
    Button { id: claimButton; anchors.horizontalCenter: parent.horizontalCenter; width: 560; height: 130; color: Theme.magic; glyph: "smart_display"; key: "General/scratch_card_claim" }
}
