import Kit

// The VIP Club's banner among the shop's entries: what the club gives, and the button that begins the sign-up.
Slab {
    id: banner

    width: parent ? parent.width : 0
    height: 300
    color: Theme.magic

    Script { name: "SubscriptionUpsellShopItem" }
    Icon { id: crown; x: Theme.margin; anchors.verticalCenter: parent.verticalCenter; size: 110; emoji: "👑" }
    Column {
        anchors { left: crown.right; right: subscribeButton.left; leftMargin: Theme.gap; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: 8

        Label { id: smallText; width: parent.width; size: Theme.caption; color: Theme.gold }
        // The room that the caption beside it leaves, the banner's height less the line above.
        AnimatedLabel { id: bigText; width: parent.width; height: banner.height - Theme.lip - 2 * Theme.gap - smallText.height - parent.spacing; size: Theme.body; wrapMode: Text.WordWrap; fontSizeMode: Text.Fit; elide: Text.ElideNone }
    }
    ButtonFace {
        id: subscribeButton
        anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter }
        // As wide as its caption, in any language, with the usual room at its sides.
        width: Math.max(200, natural.advanceWidth + 2 * Theme.gap + 2)
        color: Theme.gold

        Label { id: subscribeButtonText; anchors.centerIn: parent; width: parent.width - 2 * Theme.gap; horizontalAlignment: Text.AlignHCenter; size: Theme.heading }
        TextMetrics { id: natural; font: subscribeButtonText.font; text: subscribeButtonText.text }
    }
}
