import Kit

Item {
    anchors.fill: parent

    Script { name: "FlyUpText" }
    Slab {
        id: currencyDisplayGroup
        anchors.centerIn: parent
        width: row.width + 3 * Theme.margin
        height: 200
        radius: Theme.largeCorner

        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.gap

            Item { id: iconContainer; width: 130; height: 130 }
            Label { id: currencyAmount; height: 130; size: 96 }
        }
    }
}
