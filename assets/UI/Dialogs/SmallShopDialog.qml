import Kit

DialogFrame {
    titleKey: "Shop/small_shop_title"
    ribbonColor: Theme.magic

    Script { name: "SmallShopDialog" }
    Column {
        id: embeddedShopDialog
        width: parent.width
        spacing: Theme.gap

        Script {
            name: "ShopDialog"

            property bool smallShop: true
            property Item smallShopContainer: embeddedShopDialog
        }
    }
    Button { id: showMoreButton; width: 600; glyph: "storefront"; key: "Shop/small_shop_more_offers" }
}
