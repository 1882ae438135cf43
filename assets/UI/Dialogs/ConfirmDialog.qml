import Kit

DialogFrame {
    id: frame

    property bool warning: false

    closable: false
    ribbonColor: warning ? Theme.warm : Theme.magic

    Script { name: "ConfirmDialog" }
    Body { id: bodyText }
    // The buttons share the row half and half while both captions fit; a longer caption takes what the other leaves,
    // and only where both are long does either take a second line.
    Row {
        id: buttons

        readonly property real room: frame.contentWidth - spacing
        readonly property real cancelNeeds: cancelCaption.advanceWidth + 56
        readonly property real confirmNeeds: confirmCaption.advanceWidth + 56
        readonly property real cancelWidth: Math.max(cancelNeeds, confirmNeeds) <= room / 2 ? room / 2
            : cancelNeeds + confirmNeeds <= room ? (cancelNeeds > confirmNeeds ? cancelNeeds : room - confirmNeeds)
            : room * cancelNeeds / (cancelNeeds + confirmNeeds)

        spacing: Theme.gap

        Button { id: cancelButton; width: buttons.cancelWidth; lines: 2 }
        Button { id: confirmButton; width: buttons.room - buttons.cancelWidth; lines: 2; color: frame.warning ? Theme.alert : Theme.go }
        TextMetrics { id: cancelCaption; font { family: Theme.font; bold: true; pixelSize: Theme.heading } text: cancelButton.text }
        TextMetrics { id: confirmCaption; font { family: Theme.font; bold: true; pixelSize: Theme.heading } text: confirmButton.text }
    }
}
