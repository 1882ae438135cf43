import Kit

Item {
    anchors.fill: parent

    Script { name: "FlyUpText" }
    Slab {
        id: currencyDisplayGroup
        anchors.centerIn: parent
        width: currencyAmount.contentWidth + 3 * Theme.margin
        height: currencyAmount.height + 2 * Theme.margin + lip
        radius: Theme.largeCorner

        Body { id: currencyAmount; anchors.centerIn: parent; width: 840; size: Theme.title }
    }
}
