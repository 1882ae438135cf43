import Kit

// One card-pack product with its price. Its script is an `AlbumCardPackOfferUI`.
Item {
    id: container

    width: 250
    height: 360
    visible: false

    Script { name: "AlbumCardPackOfferUI" }
    Slab {
        anchors.fill: parent
        radius: Theme.corner
        color: Theme.sand

        Icon { id: productIcon; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 } size: 110 }
        // Between the icon and the button, with room for a name of two lines and the letters that reach below them,
        // such as the p and q of "paquets"; a name of one line stands in the middle.
        Caption { id: productName; anchors { left: parent.left; right: parent.right; margins: 12; top: productIcon.bottom; topMargin: 6; bottom: purchaseButton.top; bottomMargin: 4 } horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; elide: Text.ElideNone }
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
