import Kit

// A cell of the shop's list; the entry's own view goes into it.
Item {
    width: parent ? parent.width : 0
    height: 300

    Script { name: "ShopListVerticalItemContainer" }
    Item { id: container; anchors.fill: parent }
}
