import Kit

Slab {
    property alias key: label.key
    readonly property alias label: label

    visible: false
    implicitWidth: 920
    implicitHeight: label.height + 2 * Theme.gap + lip
    color: Theme.alert

    Script { name: "ErrorBanner" }
    Body { id: label; anchors.centerIn: parent; width: parent.width - 2 * Theme.margin }
}
