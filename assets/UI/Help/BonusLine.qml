import Kit

Panel {
    property alias modifier: square.modifier
    property alias key: meaning.key
    readonly property alias label: square.label

    width: parent.width
    height: 152

    BonusSquare { id: square; x: 20; y: 16 }
    Label { id: meaning; x: 172; width: parent.width - x - Theme.gap; height: parent.height }
}
