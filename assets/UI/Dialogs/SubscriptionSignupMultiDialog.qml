import Kit
import "../Rewards"
import "../Widgets"

DialogFrame {
    titleKey: "General/subscription_signup_title"
    ribbonColor: Theme.magic
    spacing: Theme.gap

    Script { name: "SubscriptionSignupMultiDialog" }
    Body { id: bannerTextLabel; size: Theme.heading }
    Caption { width: parent.width; horizontalAlignment: Text.AlignHCenter; key: "General/subscription_choose_plan" }
    Row {
        spacing: Theme.gap

        Card {
            id: weeklyButton
            width: (contentWidth - 2 * Theme.gap) / 3
            height: 300

            Stack {
                anchors.centerIn: parent
                width: parent.width - Theme.gap / 2
                spacing: 8

                Glyph { id: weeklySelected; anchors.horizontalCenter: parent.horizontalCenter; text: "check_circle"; color: Theme.go }
                Glyph { id: weeklyUnselected; anchors.horizontalCenter: parent.horizontalCenter; text: "radio_button_unchecked"; color: Theme.softInk }
                Label { id: weeklyPrice; width: parent.width; horizontalAlignment: Text.AlignHCenter }
                Caption { id: weeklyPromoPeriod; width: parent.width; horizontalAlignment: Text.AlignHCenter; color: Theme.warm; wrapMode: Text.Wrap; fontSizeMode: Text.FixedSize; elide: Text.ElideNone }
            }
        }
        Card {
            id: monthlyButton
            width: (contentWidth - 2 * Theme.gap) / 3
            height: 300

            Stack {
                anchors.centerIn: parent
                width: parent.width - Theme.gap / 2
                spacing: 8

                Glyph { id: monthlySelected; anchors.horizontalCenter: parent.horizontalCenter; text: "check_circle"; color: Theme.go }
                Glyph { id: monthlyUnselected; anchors.horizontalCenter: parent.horizontalCenter; text: "radio_button_unchecked"; color: Theme.softInk }
                Label { id: monthlyPrice; width: parent.width; horizontalAlignment: Text.AlignHCenter }
            }
        }
        Card {
            id: annualButton
            width: (contentWidth - 2 * Theme.gap) / 3
            height: 300

            Stack {
                anchors.centerIn: parent
                width: parent.width - Theme.gap / 2
                spacing: 8

                Glyph { id: annualSelected; anchors.horizontalCenter: parent.horizontalCenter; text: "check_circle"; color: Theme.go }
                Glyph { id: annualUnselected; anchors.horizontalCenter: parent.horizontalCenter; text: "radio_button_unchecked"; color: Theme.softInk }
                Label { id: annualPrice; width: parent.width; horizontalAlignment: Text.AlignHCenter }
            }
        }
    }
    Chest { type: "gold"; size: 170 }
    Heading { id: rewardsNameText; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    GrantRow { id: bundleItems; anchors.horizontalCenter: parent.horizontalCenter; count: 3; size: 170 }
    Caption { id: rewardsTimingText; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    PrimaryButton { id: continueButton; key: "General/subscription_continue" }
    Panel {
        id: disclaimerSection
        width: parent.width
        height: 300

        ScrollView {
            anchors { fill: parent; margins: Theme.gap }
            scrollBar: true

            LinkText { id: disclaimerText; width: parent.width; size: 28; horizontalAlignment: Text.AlignLeft; verticalAlignment: Text.AlignTop }
        }
    }
}
