import Kit

// The shop's card that leads to the album's free packs. Its script is an `AlbumEventShopCardUI`.
Slab {
    width: 1008
    height: 260
    radius: Theme.corner
    color: Theme.magic

    Script { name: "AlbumEventShopCardUI" }
    Icon { id: packs; anchors { left: parent.left; leftMargin: Theme.gap; verticalCenter: parent.verticalCenter } size: 200; source: "UI/Album/Packs/Purple" }
    Column {
        anchors { left: packs.right; leftMargin: Theme.gap; right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter }
        spacing: Theme.gap

        Heading { width: parent.width; key: "General/album_shop_title" }
        Button { id: freePacksButton; width: parent.width; height: Theme.touch; color: Theme.go; emoji: "🎁"; key: "General/album_shop_free_packs" }
    }
}
