import Kit

// Stands in for the store's own purchase sheet on the desktop, where nothing is charged.
DialogFrame {
    titleKey: "System/store_sheet_title"
    closable: false

    Script { name: "StorePurchaseSheet" }
    Icon { emoji: "🛍️"; size: 150 }
    Body { id: questionLabel; size: Theme.heading }
    Body { id: termsLabel }
    Body { id: todayLabel; soft: true }
    Body { key: "System/store_sheet_free"; soft: true; size: Theme.caption }
    Row {
        spacing: Theme.gap

        Button { id: cancelButton; key: "System/store_sheet_cancel"; width: 400 }
        Button { id: buyButton; key: "System/store_sheet_buy"; width: 400; color: Theme.go }
    }
}
