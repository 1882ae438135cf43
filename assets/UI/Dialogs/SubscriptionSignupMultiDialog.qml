import Kit
import "../Rewards"
import "../Widgets"

DialogFrame {
    titleKey: "General/subscription_signup_title"
    ribbonColor: Theme.magic
    spacing: Theme.gap

    // A plan's price, which puts its period on a line of its own ("2,99 €/" over "semaine") before it shrinks.
    component Price: Label {
        width: parent.width
        height: 2 * Theme.body + 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
    }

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
                Price { id: weeklyPrice }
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
                Price { id: monthlyPrice }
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
                Price { id: annualPrice }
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
