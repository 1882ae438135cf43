import Kit

// The album's three card-pack offers. Its script is an `AlbumCardPackIapOffersUI`.
Item {
    width: cardPackOffers.width
    height: cardPackOffers.height

    Script { name: "AlbumCardPackIapOffersUI" }
    Row {
        id: cardPackOffers
        spacing: Theme.gap

        AlbumCardPackOffer {}
        AlbumCardPackOffer {}
        AlbumCardPackOffer {}
    }
}
