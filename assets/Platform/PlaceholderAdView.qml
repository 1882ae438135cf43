import Kit

// Stands in for a banner or a medium rectangle on the desktop.
Rectangle {
    readonly property bool solid: true

    color: Theme.night
    border { color: Theme.mist; width: 3 }

    Label { anchors.centerIn: parent; key: "System/placeholder_ad_title"; soft: true }
}
