import Kit
import "../Shop"

DialogFrame {
    titleKey: "Shop/shop_title"
    ribbonColor: Theme.magic

    Script {
        name: "ShopDialog"

        property Item coinWidget: body.coinWidget
        property Item tileUpgradeWidget: body.tileUpgradeWidget
        property Item promoCodeButton: body.promoCodeButton
        property Item list: body.list
        property Item tabs: body.tabs
        property Item viewContainer: body.viewContainer
    }
    ShopBody { id: body; width: parent.width; height: 1440 }
}
