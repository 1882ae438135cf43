import Kit

DialogFrame {
    titleKey: "General/bonus_words_title"

    Script { name: "BonusWordsDialog" }
    Heading { id: foundTotalText }
    ScrollingGridView {
        id: view
        width: parent.width
        height: okButton.visible ? 350 : 640
        rowHeight: 96
        cell: Panel {
            width: 256
            height: 96

            Script { name: "FoundBonusWord" }
            Label { id: wordLabel; anchors { fill: parent; margins: 16 } horizontalAlignment: Text.AlignHCenter }
        }
    }
    PrimaryButton { id: okButton; key: "General/ok" }
}
