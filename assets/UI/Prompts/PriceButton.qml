import Kit

// The buy button of an offer. Its view writes the price into `priceLabel`.
PrimaryButton {
    readonly property alias priceLabel: price

    width: 640
    text: price.text

    Label { id: price; visible: false }
}
