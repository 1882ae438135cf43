import Kit

// `letterState` is a `QuibboLetterState`: not used, in the word, correct, unknown.
Slab {
    id: face

    property int letterState: 3
    property alias letter: label.text
    property alias letterSize: label.size

    radius: 20
    lip: 9
    color: [Theme.ink, Theme.gold, Theme.go, Theme.cream][letterState]

    Label { id: label; anchors.centerIn: parent; size: Theme.heading; soft: face.letterState === 0 }
}
