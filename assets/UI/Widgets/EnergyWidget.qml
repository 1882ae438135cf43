import Kit

// Its caption hangs below it.
ResourceWidget {
    id: energy

    readonly property alias progressBar: bar
    readonly property alias progressBarText: caption
    readonly property alias unlimitedIcon: endless

    script: "ResourceEnergyWidget"
    implicitWidth: 260
    tappable: buttonPlus.visible

    Icon { id: bar; parent: energy.strip; anchors { fill: parent; margins: 6 } plain: true; radius: height / 2; color: Qt.alpha(Theme.warm, 0.85) }
    Glyph { id: endless; anchors.centerIn: energy.currencyLabel; visible: false; text: "all_inclusive" }
    Caption { id: caption; anchors { top: parent.bottom; horizontalCenter: parent.horizontalCenter } size: 30 }
}
