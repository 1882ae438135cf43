import Kit
import "../Lobby"

// The lobby's shop tab: the shop's balances and entries under its title, with a way back. Its script is a
// `ShopTabContent`.
TabPage {
    script: "ShopTabContent"
    readonly property alias shopBackButton: shopBackButton
    readonly property alias embeddedShopDialog: embeddedShopDialog

    Heading { anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: shopBackButton.verticalCenter } key: "Shop/shop_title" }
    ShopBody {
        id: embeddedShopDialog
        anchors { fill: parent; topMargin: shopBackButton.y + shopBackButton.height + Theme.gap; leftMargin: Theme.margin; rightMargin: Theme.margin }

        Script {
            name: "ShopDialog"

            property Item coinWidget: embeddedShopDialog.coinWidget
            property Item tileUpgradeWidget: embeddedShopDialog.tileUpgradeWidget
            property Item promoCodeButton: embeddedShopDialog.promoCodeButton
            property Item list: embeddedShopDialog.list
            property Item tabs: embeddedShopDialog.tabs
            property Item viewContainer: embeddedShopDialog.viewContainer
        }
    }
    GlyphButton { id: shopBackButton; x: Theme.gap; y: Theme.margin; glyph: "arrow_back_ios_new" }
}
