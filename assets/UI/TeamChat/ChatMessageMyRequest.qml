import Kit

// My own help request, as the team sees it, with how many have answered. Its script is a `ChatMessageMyRequest`.
Item {
    width: parent ? parent.width : 1008
    height: 330

    Script {
        name: "ChatMessageMyRequest"

        property real cellHeight: 330
        property Item profilePicture: card.profilePicture
        property Item screenNameLabel: card.screenNameLabel
        property Item requestTypeLabel: card.requestTypeLabel
        property Item requestDescLabel: card.requestDescLabel
        property Item progressLabel: card.progressLabel
        property Item fillBar: card.fillBar
    }
    RequestCard { id: card; color: Theme.sand }
}
