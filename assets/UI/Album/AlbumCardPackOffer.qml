import Kit

// One card-pack product with its price. Its script is an `AlbumCardPackOfferUI`.
Item {
    id: container

    width: 250
    height: 340
    visible: false

    Script { name: "AlbumCardPackOfferUI" }
    Slab {
        anchors.fill: parent
        radius: Theme.corner
        color: Theme.sand

        Icon { id: productIcon; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 10 } size: 110 }
        // Between the icon and the button, with room for a name of two lines.
        Caption { id: productName; anchors { left: parent.left; right: parent.right; margins: 12; top: productIcon.bottom; topMargin: 6; bottom: purchaseButton.top; bottomMargin: 0 } horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; elide: Text.ElideNone }
        Button {
            id: purchaseButton
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 18 }
            width: parent.width - 36
            height: 96
            color: Theme.go

            Label { id: purchasePrice; anchors.centerIn: parent; width: parent.width - 24; horizontalAlignment: Text.AlignHCenter; size: 40 }
        }
    }
}
