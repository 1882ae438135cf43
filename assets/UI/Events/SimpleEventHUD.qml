import Kit

// The feature bar's place for timed events: a button for each event that matters now. It hides itself until the
// first button is built.
Item {
    width: eventLayoutGroup.width
    height: 166
    visible: false

    Script { name: "SimpleEventHUD"; property int maxEvents: 1 }
    Row { id: eventLayoutGroup; spacing: 18 }
}
