import Kit

// Trades the stars of duplicate cards for packs. Its script is an `AlbumEventStarsExchangeDialog`.
DialogFrame {
    id: frame

    titleKey: "General/album_exchange_title"
    ribbonColor: Theme.magic

    Script {
        name: "AlbumEventStarsExchangeDialog"

        property Item exchangeButton0: offer0.exchangeButton
        property Item exchangeButton1: offer1.exchangeButton
        property Item exchangeButton2: offer2.exchangeButton
    }

    Body { width: frame.contentWidth; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; soft: true; key: "General/album_exchange_body" }
    Panel {
        anchors.horizontalCenter: parent.horizontalCenter
        width: balanceRow.width + 2 * Theme.margin
        height: 96
        radius: height / 2

        Row {
            id: balanceRow
            anchors.centerIn: parent
            spacing: 14

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 68; emoji: "⭐" }
            Label { id: starsAmountText; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading; color: Theme.gold }
        }
    }
    Row {
        id: cardStarsExchangePacks
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        AlbumExchangeOffer { id: offer0 }
        AlbumExchangeOffer { id: offer1 }
        AlbumExchangeOffer { id: offer2 }
    }
}
