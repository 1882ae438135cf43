import Kit

// Stands in on the desktop for the ad SDK's own debuggers, which a developer opens from the developer settings: it
// lists what they would show of the SDK's state. Developer tools speak English only.
DialogFrame {
    property string heading
    property string details

    closable: false

    Script { name: "PlaceholderForm" }
    Body { text: heading; size: Theme.title }
    Body { text: details; horizontalAlignment: Text.AlignLeft }
    Button { id: acceptButton; text: "Close"; width: 620 }
    Item { id: declineButton; visible: false }
}
