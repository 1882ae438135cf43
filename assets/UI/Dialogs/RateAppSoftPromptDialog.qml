import Kit

DialogFrame {
    id: frame

    component Star: Pressable {
        width: 152
        height: 152

        Picture { anchors.centerIn: parent; emoji: "⭐"; width: 132; height: 132 }
    }

    Script { name: "RateAppSoftPromptDialog" }
    Item {
        width: frame.contentWidth
        height: Math.max(rateGroup.height, feedbackGroup.height)

        Stack {
            id: rateGroup

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Theme.margin

            Body { id: rateBodyText }
            Row {
                id: stars

                Star { id: oneStar }
                Star { id: twoStars }
                Star { id: threeStars }
                Star { id: fourStars }
                Star { id: fiveStars }
            }
            Body { id: rateCtaText }
        }
        Stack {
            id: feedbackGroup

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Theme.margin

            Body { id: feedbackBodyText }
            Body { id: feedbackCtaText }
            Row {
                spacing: Theme.gap

                Button { id: cancelButton; width: 400; key: "General/rate_app_cancel_button" }
                PrimaryButton { id: feedbackButton; width: 400; height: cancelButton.height; key: "General/rate_app_feedback_button" }
            }
        }
    }
}
