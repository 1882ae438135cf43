import Kit
import "../Shop/Items"

DialogFrame {
    titleKey: "Shop/ticket_purchase_title"
    ribbonColor: Theme.warm

    Script { name: "TicketPurchaseDialog"; property list<Item> ticketBundles: [first, second, third] }
    Body { key: "Shop/ticket_purchase_body" }
    CurrencyItem { id: first; height: 220 }
    CurrencyItem { id: second; height: 220 }
    CurrencyItem { id: third; height: 220 }
}
