import Kit

DialogFrame {
    titleKey: "General/subscription_terms_title"

    Script { name: "SubscriptionInformationDialog" }
    Panel {
        width: parent.width
        height: 1100

        ScrollView {
            anchors { fill: parent; margins: Theme.gap }
            scrollBar: true

            LinkText { id: mainTextLabel; width: parent.width; size: 30; horizontalAlignment: Text.AlignLeft }
        }
    }
}
