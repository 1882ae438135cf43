import Kit
import "../Rewards"

// A prompt of the system canvas, not of the dialog stack: its script closes it.
DialogFrame {
    titleKey: "General/subscription_renew_title"
    ribbonColor: Theme.magic
    spacing: Theme.gap

    Script { name: "RenewSubscriptionDialog" }
    Chest { type: "gold"; size: 200 }
    Body { key: "General/subscription_renew_body"; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Heading { id: promotionDurationTextLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    PrimaryButton { id: subscribeButton; key: "General/subscription_renew_button" }
    Panel {
        id: disclaimerSection
        width: parent.width
        height: 300

        ScrollView {
            anchors { fill: parent; margins: Theme.gap }
            scrollBar: true

            LinkText { id: disclaimerTextLabel; width: parent.width; size: 28; horizontalAlignment: Text.AlignLeft; verticalAlignment: Text.AlignTop }
        }
    }
}
