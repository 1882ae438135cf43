import Kit

// The shop's shelves, one `ShopTabButton` each, in rows of three. Its script is a `TabContainer`.
Item {
    property Item defaultTab
    property Item tabButtonPrefab

    width: parent.width
    implicitHeight: tabButtonContainer.height

    Script { name: "TabContainer" }
    Panel { anchors.fill: parent }
    Flow { id: tabButtonContainer; width: parent.width }
}
