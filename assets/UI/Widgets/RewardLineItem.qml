import Kit

Row {
    id: container

    property int size: 88

    spacing: 16

    Script { name: "RewardLineItem"; property Item discountLabel: discountContainer.label; property Item timerLabel: timerContainer.label }
    Item { id: iconContainer; width: container.size; height: width }
    Label { id: quantityLabel; height: container.size; size: container.size / 2 }
    Tag { id: discountContainer; anchors.verticalCenter: parent.verticalCenter; color: Theme.alert }
    Tag { id: timerContainer; anchors.verticalCenter: parent.verticalCenter; glyph: "schedule" }
}
