import Kit
import "../Prompts"
import "../Widgets"

DialogFrame {
    titleKey: "General/skip_its_shop_title"
    ribbonColor: Theme.magic

    Script {
        name: "SkipItsShopDialog"
        property list<Item> items: [small.cell, medium.cell, large.cell]
        property list<Item> itemPriceLabels: [small.priceLabel, medium.priceLabel, large.priceLabel]
        property Item buySmallButton: small.button
        property Item buyMediumButton: medium.button
        property Item buyLargeButton: large.button
    }
    Body { key: "General/skip_its_shop_body"; size: Theme.caption; soft: true }
    Row {
        spacing: Theme.gap

        TicketPack { id: small }
        TicketPack { id: medium }
        TicketPack { id: large; best: true }
    }
}
