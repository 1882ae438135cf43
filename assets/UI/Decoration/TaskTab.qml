import Kit

// One step of a chain under its row: full once that step is done.
StateSwitch {
    width: 46
    height: 18
    cases: ({ complete: full, empty: [] })

    RoundedRectangle { anchors.fill: parent; radius: height / 2; color: Qt.alpha(Theme.creamLip, 0.7) }
    RoundedRectangle { id: full; anchors.fill: parent; radius: height / 2; color: Theme.go; visible: false }
}
