import Kit

Item {
    Script { name: "FlyingGift" }
    Item {
        id: giftIcon
        anchors.centerIn: parent
        width: 60
        height: 60

        // Drawn large and scaled down, so that it is still sharp when it has swollen.
        Icon { anchors.centerIn: parent; size: 600; scale: 0.1; source: "UI/Art/Gift" }
    }
}
