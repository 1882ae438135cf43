import Kit

// The rewarded-play page: the wallet with the minimum cash-out and the cash-out button, then the offers or the
// progressive bar; the cash-out panel lies over them once the button is used. Its script is a `RewardedTabContent`.
Item {
    id: tab

    width: parent ? parent.width : 824
    // The offers' list takes the room below the buttons, and the cash-out panel covers it; without the list, the tab is
    // as tall as the progressive bar, or the cash-out panel once it opens.
    height: offersContainer.visible ? 1400
            : Math.max(progressiveLtvContainer.y + progressiveLtvContainer.height,
                       cashoutContainer.visible ? cashoutContainer.y + cashoutColumn.implicitHeight + 2 * Theme.gap : 0)

    Script { name: "RewardedTabContent" }
    Component { id: offerCellTemplate; RewardedTabContentOfferCellView {} }
    Component { id: nativeProductPrefab; RewardedAppCashOutProductView { emoji: "🎁" } }
    Component { id: multiProductPrefab; RewardedAppCashOutProductView { emoji: "🛍️"; captionKey: "General/rewarded_multi_product" } }
    Component { id: donationProductPrefab; RewardedAppCashOutProductView { emoji: "💝"; captionKey: "General/rewarded_donation" } }

    Item {
        id: header
        width: parent.width
        height: 250

        Caption { id: walletCaption; width: parent.width; horizontalAlignment: Text.AlignHCenter; key: "General/rewarded_wallet_caption" }
        RewardedAppWalletWidget { id: walletWidget; anchors { horizontalCenter: parent.horizontalCenter; top: walletCaption.bottom; topMargin: 8 } }
        Caption { id: minCashoutText; anchors { horizontalCenter: parent.horizontalCenter; top: walletWidget.bottom; topMargin: 12 } width: parent.width; horizontalAlignment: Text.AlignHCenter }
    }
    Item {
        id: actions
        anchors { top: header.bottom; left: parent.left; right: parent.right }
        height: 132

        // The button answers in both looks: below the minimum it says why.
        StateSwitch { id: cashOutButtonSwitch; cases: ({ enabled: [], disabled: [] }) }
        Button {
            id: cashOutButton
            anchors { left: parent.left; right: refreshButton.left; rightMargin: Theme.gap }
            height: parent.height
            color: cashOutButtonSwitch.current === "disabled" ? Theme.disabled : Theme.go
            glyph: "payments"
            key: "General/rewarded_cashout_button"
        }
        Button { id: refreshButton; anchors.right: parent.right; width: 132; height: parent.height; glyph: "refresh" }
    }
    Item {
        id: offersContainer
        anchors { top: actions.bottom; topMargin: Theme.gap; left: parent.left; right: parent.right; bottom: parent.bottom }

        Heading { id: offersHeading; width: parent.width; key: "General/rewarded_offers_heading" }
        RecyclingList { id: offerScroller; anchors { fill: parent; topMargin: offersHeading.height + Theme.gap / 2 } spacing: 0 }
        Body { id: offersEmpty; anchors { top: offersHeading.bottom; topMargin: Theme.margin } width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; key: "General/rewarded_offers_empty"; visible: false }
    }
    Column {
        id: progressiveLtvContainer
        anchors { top: actions.bottom; topMargin: Theme.margin; left: parent.left; right: parent.right }
        spacing: Theme.gap

        Heading { width: parent.width; horizontalAlignment: Text.AlignHCenter; key: "General/rewarded_progress_heading" }
        ProgressBar { id: progressiveLtvProgressBar; width: parent.width; height: 60; fillColor: Theme.go }
        Label { id: progressiveLtvProgressBarReward; width: parent.width; horizontalAlignment: Text.AlignHCenter; size: 64; color: Theme.go }
        Caption { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; key: "General/rewarded_progress_caption" }
    }
    RoundedRectangle {
        id: cashoutContainer
        anchors { top: actions.bottom; topMargin: Theme.gap; left: parent.left; right: parent.right; bottom: parent.bottom }
        radius: Theme.corner
        color: Theme.sand
        visible: false

        Column {
            id: cashoutColumn
            anchors { fill: parent; margins: Theme.gap }
            spacing: Theme.gap

            Item {
                width: parent.width
                height: Math.max(96, cashoutHeading.implicitHeight)

                Heading { id: cashoutHeading; anchors { left: parent.left; right: usdBalanceText.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; key: "General/rewarded_cashout_heading" }
                Label { id: usdBalanceText; anchors { right: closeCashoutButton.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } size: 52; color: Theme.go }
                RoundButton { id: closeCashoutButton; anchors { right: parent.right; verticalCenter: parent.verticalCenter } glyph: "close"; color: Theme.alert }
            }
            Column { id: nativeProductParent; width: parent.width; spacing: Theme.gap / 2 }
            Column { id: donationProductParent; width: parent.width }
        }
    }
}
