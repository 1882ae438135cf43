import Kit
import "../Rewards"
import "../Widgets"

DialogFrame {
    titleKey: "General/subscription_signup_title"
    ribbonColor: Theme.magic
    spacing: Theme.gap

    Script { name: "SubscriptionSignupSlimDialog" }
    Chest { type: "gold"; size: 200 }
    Heading { id: promotionDurationTextLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    GrantRow { id: bundleItems; anchors.horizontalCenter: parent.horizontalCenter; count: 3; size: 170 }
    PrimaryButton { id: subscribeButton; key: "General/subscription_continue" }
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
