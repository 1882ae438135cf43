import QtQuick
import Kit

// A promotion of another of our apps: its picture, its pitch, the gift for trying it and the way there.
DialogFrame {
    id: frame

    Script { name: "XPromoDialog"; property Item titleText: frame.titleLabel }
    Item {
        width: frame.contentWidth
        height: splashImage.height + 24

        Icon { id: splashImage; anchors.horizontalCenter: parent.horizontalCenter; width: parent.width; height: 480 }
        RoundedRectangle {
            id: badge

            anchors { right: parent.right; top: parent.top; rightMargin: -36; topMargin: -20 }
            width: badgeRow.width + 2 * Theme.gap
            height: 96
            radius: height / 2
            color: Theme.gold
            rotation: 6

            Row {
                id: badgeRow
                anchors.centerIn: parent
                spacing: 10

                Item { id: badgeIconContainer; anchors.verticalCenter: parent.verticalCenter; width: 64; height: 64 }
                Label { id: badgeRewardAmount; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading; color: Theme.ink }
            }
        }
    }
    Heading { id: headerText1; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Body { id: headerText2; soft: true }
    RoundedRectangle {
        id: rewardGroup

        width: parent.width
        height: rewardStack.height + 2 * Theme.gap
        radius: Theme.smallCorner
        color: Theme.sand

        Stack {
            id: rewardStack

            anchors.centerIn: parent
            width: parent.width - 2 * Theme.gap
            spacing: 8

            Caption { id: rewardCta; width: parent.width; horizontalAlignment: Text.AlignHCenter }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 14

                // The words before the reward take whatever room the reward and the words after it leave.
                Label { id: rewardPrefix; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, rewardStack.width - inlineIconContainer.width - inlineRewardAmount.width - rewardSuffix.width - 3 * parent.spacing) }
                Item { id: inlineIconContainer; anchors.verticalCenter: parent.verticalCenter; width: 80; height: 80 }
                Heading { id: inlineRewardAmount; anchors.verticalCenter: parent.verticalCenter }
                Label { id: rewardSuffix; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, 300) }
            }
        }
    }
    PrimaryButton { id: okButton; width: parent.width; key: "General/xpromo_accept"; lines: 2 }
}
